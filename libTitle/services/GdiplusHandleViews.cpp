#include "libTitle/services/GdiplusHandleViews.h"

#include <map>
#include <memory>

namespace {

// GDI+'s wrappers keep their handle in a private member and make one only from a handle they created.
// Naming a private member in an explicit instantiation is allowed, which gives the member pointers that
// let a wrapper borrow a handle instead.
template <typename Tag, typename Tag::Type Member>
struct PrivateMember {
    friend typename Tag::Type MemberOf(Tag) { return Member; }
};

struct ImageHandle {
    using Type = Gdiplus::GpImage* Gdiplus::Image::*;
    friend Type MemberOf(ImageHandle);
};
struct ImageStatus {
    using Type = Gdiplus::Status Gdiplus::Image::*;
    friend Type MemberOf(ImageStatus);
};
struct FontHandle {
    using Type = Gdiplus::GpFont* Gdiplus::Font::*;
    friend Type MemberOf(FontHandle);
};
struct FontStatus {
    using Type = Gdiplus::Status Gdiplus::Font::*;
    friend Type MemberOf(FontStatus);
};

template struct PrivateMember<ImageHandle, &Gdiplus::Image::nativeImage>;
template struct PrivateMember<ImageStatus, &Gdiplus::Image::lastStatus>;
template struct PrivateMember<FontHandle, &Gdiplus::Font::nativeFont>;
template struct PrivateMember<FontStatus, &Gdiplus::Font::lastStatus>;

// Made with an empty size, which GDI+ refuses without creating anything, then given the host's handle;
// handed back before the wrapper's own destructor would dispose of it.
class BorrowedBitmap : public Gdiplus::Bitmap {
public:
    explicit BorrowedBitmap(Gdiplus::GpBitmap* handle) : Gdiplus::Bitmap(0, 0, PixelFormat32bppARGB)
    {
        this->*MemberOf(ImageHandle()) = handle;
        this->*MemberOf(ImageStatus()) = Gdiplus::Ok;
    }
    ~BorrowedBitmap() override { this->*MemberOf(ImageHandle()) = nullptr; }
};

// Made without a family, which GDI+ refuses without creating anything, then given the host's handle.
class BorrowedFont : public Gdiplus::Font {
public:
    explicit BorrowedFont(Gdiplus::GpFont* handle)
        : Gdiplus::Font(static_cast<const Gdiplus::FontFamily*>(nullptr), 0.0f)
    {
        this->*MemberOf(FontHandle()) = handle;
        this->*MemberOf(FontStatus()) = Gdiplus::Ok;
    }
    ~BorrowedFont() { this->*MemberOf(FontHandle()) = nullptr; }
};

// One wrapper per handle, for the life of the process: never destroyed, so that nothing calls into GDI+
// while the process ends, after the host has shut it down.
template <typename Wrapper, typename Handle>
Wrapper* ViewOf(Handle* handle)
{
    static auto* views = new std::map<Handle*, std::unique_ptr<Wrapper>>();
    if (!handle)
        return nullptr;
    std::unique_ptr<Wrapper>& view = (*views)[handle];
    if (!view)
        view = std::make_unique<Wrapper>(handle);
    return view.get();
}

} // namespace

Gdiplus::Font* GdiplusHandleViews::Font(Gdiplus::GpFont* font) { return ViewOf<BorrowedFont>(font); }

Gdiplus::Bitmap* GdiplusHandleViews::Bitmap(Gdiplus::GpBitmap* bitmap) { return ViewOf<BorrowedBitmap>(bitmap); }
