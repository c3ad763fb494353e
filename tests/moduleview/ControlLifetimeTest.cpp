// A parent deletes a control from inside the WM_COMMAND that the control sent: neither the control nor
// the window base under it may touch the freed object afterwards. The freed block is read right after
// the deletion and again when the click has returned: nothing may have written it in between, and the
// heaps stay valid.
#include <windows.h>

#include <gdiplus.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "ViewTestKit.h"
#include "libTitle/host/DhImgButton.h"
#include "libTitle/host/DhSwitchButton.h"
#include "tests/support/HeapProbe.h"
#include "tests/support/TestWindow.h"

using testsupport::TestWindow;

namespace {

constexpr UINT kId = 5077;

// The control's one implementation block: each control object is its one Impl pointer.
template <class Control>
void* ImplementationOf(const Control& control)
{
    static_assert(sizeof(Control) == sizeof(void*), "the control is its one Impl pointer");
    void* impl = nullptr;
    std::memcpy(&impl, &control, sizeof(impl));
    return impl;
}

// The control that the parent deletes at the next WM_COMMAND, and the freed block read right after.
struct Doomed {
    std::function<void()> deleteIt;
    void* impl = nullptr;
    std::vector<unsigned char> afterDeletion;
    bool deleted = false;
};

// The parent's procedure handles WM_COMMAND as usual (it records it), then deletes the doomed control.
class CommandHook {
public:
    CommandHook(HWND parent, Doomed& doomed) : m_parent(parent)
    {
        s_doomed = &doomed;
        s_original = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(parent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
    }
    ~CommandHook()
    {
        ::SetWindowLongPtrW(m_parent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(s_original));
        s_doomed = nullptr;
    }

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        const LRESULT result = ::CallWindowProcW(s_original, window, message, wParam, lParam);
        if (message == WM_COMMAND && s_doomed && !s_doomed->deleted) {
            s_doomed->deleted = true;
            s_doomed->deleteIt();
            testsupport::PeekBytes(s_doomed->impl, s_doomed->afterDeletion);
        }
        return result;
    }
    static inline Doomed* s_doomed = nullptr;
    static inline WNDPROC s_original = nullptr;
    HWND m_parent;
};

// Makes a control of one kind, shown and sized, and says how the user clicks it.
struct DeletionCase {
    const char* name;
    // Makes the control under `parent`; returns its window; `deleteIt` deletes it, `impl` is its block.
    std::function<HWND(HWND parent, std::function<void()>& deleteIt, void*& impl)> make;
    std::function<void(HWND window)> click;
};

struct Resources {
    std::unique_ptr<Gdiplus::Bitmap> image = ViewTestKit::HalfBitmap(30, 24, RGB(0xE0, 0x20, 0x20));
    std::unique_ptr<Gdiplus::Font> font = ViewTestKit::TestFont(16.0f);
};

void Key(HWND window, WPARAM key)
{
    ::SendMessageW(window, WM_KEYDOWN, key, 1);
    ::SendMessageW(window, WM_KEYUP, key, 0xC0000001);
}

std::vector<DeletionCase> Cases(Resources& resources)
{
    const auto imageButton = [&resources](HWND parent, std::function<void()>& deleteIt, void*& impl) {
        auto* button = new DhImgButton();
        const HWND window = button->CreateButton(parent, kId, true);
        button->Init(resources.image.get(), 0, 0, resources.image.get(), nullptr, 0, 0, 0, 0);
        button->SetTooltip(L"x");
        impl = ImplementationOf(*button);
        deleteIt = [button] { delete button; };
        return window;
    };
    const auto tab = [&resources](HWND parent, std::function<void()>& deleteIt, void*& impl) {
        auto* tab = new DhSwitchButton();
        const HWND window = tab->CreateButton(parent, resources.font.get(), kId);
        tab->SetHMargin(10).SetVMargin(4);
        tab->Init(0, 0, L"My Device", RGB(0x40, 0x40, 0x40), RGB(0xC0, 0xC0, 0xC0), RGB(0x20, 0x90, 0x60),
                  RGB(0xFF, 0xFF, 0xFF));
        impl = ImplementationOf(*tab);
        deleteIt = [tab] { delete tab; };
        return window;
    };
    const auto mouse = [](HWND window) { ViewTestKit::Click(window, 3, 3); };
    return {
        {"image button, mouse", imageButton, mouse},
        {"image button, Enter", imageButton, [](HWND window) { Key(window, VK_RETURN); }},
        {"image button, Space released", imageButton, [](HWND window) { Key(window, VK_SPACE); }},
        {"tab, mouse", tab, mouse},
        {"tab, Space", tab, [](HWND window) { Key(window, VK_SPACE); }},
    };
}

} // namespace

TEST(ControlLifetime, ParentDeletingTheControlInItsCommandLeavesTheFreedObjectUntouched)
{
    Resources resources;
    for (const DeletionCase& c : Cases(resources)) {
        SCOPED_TRACE(c.name);
        TestWindow parent;
        parent.Record(WM_COMMAND);
        Doomed doomed;
        const HWND window = c.make(parent, doomed.deleteIt, doomed.impl);
        ASSERT_TRUE(window);
        ASSERT_NE(doomed.impl, nullptr);
        doomed.afterDeletion.assign(_msize(doomed.impl), 0);
        std::vector<unsigned char> afterClick(doomed.afterDeletion.size(), 0);
        ASSERT_GT(afterClick.size(), 3 * sizeof(void*));
        {
            CommandHook hook(parent, doomed);
            c.click(window);
            testsupport::PeekBytes(doomed.impl, afterClick);
        }

        ASSERT_TRUE(doomed.deleted);
        EXPECT_EQ(parent.Recorded(WM_COMMAND).size(), 1u);
        EXPECT_FALSE(::IsWindow(window));
        // The heap keeps its links to a free block in its first two and its last pointer-sized slots.
        const size_t first = 2 * sizeof(void*);
        const size_t last = afterClick.size() - sizeof(void*);
        for (size_t i = first; i < last; ++i)
            ASSERT_EQ(afterClick[i], doomed.afterDeletion[i]) << "the freed object was written at offset " << i;
        EXPECT_TRUE(testsupport::AllHeapsValid());
    }
}
