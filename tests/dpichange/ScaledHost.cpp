/*
 * Answers a host's requests for scale and fonts, fills its image table, and owns those fonts and
 * images until they are freed. The constructor installs the answers but draws no images, so
 * SetScale has to run before a bar is created. Each later SetScale moves the current objects to
 * the retired set, SendDpiChanged tells the module, and FreeRetired then empties that set.
 */
#include "tests/dpichange/ScaledHost.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "tests/support/ButtonImages.h"
#include "winframe/DpiScale.h"

namespace {
constexpr int kDesignImage = 24;
constexpr float kDesignBarHeight = 40.0f;
constexpr float kGdiplusFontPixels = 16.0f;
constexpr float kFontPixels = 15.0f;
} // namespace

ScaledHost::ScaledHost(RecordingHost& host) : m_host(host)
{
    // The answers read m_scale when a request arrives, so SetScale need not install them again.
    // The float is handed over: no pointer to it is kept here.
    m_host.SetAnswer(LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT,
                     [this](ModuleCommand& record) { record.data = new float(m_scale); });
    m_host.SetAnswer(LIBPLATFORM_COMMAND_GET_GDIPLUS_FONT, [this](ModuleCommand& record) {
        m_current.gdiplusFonts.push_back(std::make_unique<Gdiplus::Font>(
            L"Tahoma", kGdiplusFontPixels * m_scale, Gdiplus::FontStyleBold, Gdiplus::UnitPixel));
        record.data = m_current.gdiplusFonts.back().get();
    });
    m_host.SetAnswer(LIBPLATFORM_COMMAND_GET_FONT, [this](ModuleCommand& record) {
        // A negative height asks for character height rather than cell height; at 1.25 it is -18,
        // from 18.75 truncated.
        const HFONT font = ::CreateFontW(-Scaled(kFontPixels), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                         OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                                         L"Tahoma");
        m_current.fonts.push_back(font);
        record.data = font;
    });
}

ScaledHost::~ScaledHost()
{
    // The table holds raw pointers to the bitmaps, so it is emptied before they are freed.
    m_host.Images().clear();
    Free(m_current);
    Free(m_retired);
    for (void* memory : m_quarantine)
        Gdiplus::DllExports::GdipFree(memory);
}

template <typename T>
void ScaledHost::Quarantine(std::vector<std::unique_ptr<T>>& objects)
{
    constexpr uint32_t kFreed = 0xFEEEFEEEu;
    for (std::unique_ptr<T>& object : objects) {
        // GDI+ objects come from GdipAlloc (their operator new); destroyed here, their memory kept.
        T* dead = object.release();
        dead->~T();
        uint32_t* words = reinterpret_cast<uint32_t*>(dead);
        for (size_t i = 0; i < sizeof(T) / sizeof(uint32_t); ++i)
            words[i] = kFreed;
        m_quarantine.push_back(dead);
    }
    objects.clear();
}

void ScaledHost::Free(Answered& answered)
{
    answered.gdiplusFonts.clear();
    for (HFONT font : answered.fonts)
        ::DeleteObject(font);
    answered.fonts.clear();
    answered.images.clear();
}

std::unique_ptr<Gdiplus::Bitmap> ScaledHost::DrawImage(int keyIndex, float scale)
{
    auto image = std::make_unique<Gdiplus::Bitmap>(kDesignImage, kDesignImage, PixelFormat32bppARGB);
    const int tone = static_cast<int>(scale * 100.0f);
    Gdiplus::Graphics graphics(image.get());
    graphics.Clear(Gdiplus::Color(0, 0, 0, 0));
    // The casts to BYTE wrap: key 3 at scale 2 has tone 200, so red is 287 - 256 = 31, against 187
    // at scale 1.
    Gdiplus::SolidBrush body(Gdiplus::Color(255, static_cast<BYTE>(keyIndex * 29 + tone), static_cast<BYTE>(200 - keyIndex * 11),
                                            static_cast<BYTE>(60 + tone / 2)));
    graphics.FillRectangle(&body, 3, 3, 18, 18);
    Gdiplus::SolidBrush mark(Gdiplus::Color(255, 250, static_cast<BYTE>(tone), 20));
    graphics.FillRectangle(&mark, 6 + keyIndex % 8, 6, 4, 12);
    return image;
}

void ScaledHost::SetScale(float scale)
{
    for (auto& font : m_current.gdiplusFonts)
        m_retired.gdiplusFonts.push_back(std::move(font));
    m_retired.fonts.insert(m_retired.fonts.end(), m_current.fonts.begin(), m_current.fonts.end());
    for (auto& image : m_current.images)
        m_retired.images.push_back(std::move(image));
    // The reset is needed because the HFONTs were copied, not moved: left in both sets, they would
    // be deleted twice.
    m_current = Answered();
    m_scale = scale;
    const std::vector<std::string>& keys = testsupport::ButtonImages::Keys();
    for (size_t i = 0; i < keys.size(); ++i) {
        m_current.images.push_back(DrawImage(static_cast<int>(i), scale));
        // The same keys are overwritten, so the table no longer points at retired images.
        m_host.Images()[keys[i]] = m_current.images.back().get();
    }
}

void ScaledHost::FreeRetired(Freeing how)
{
    if (how == Freeing::Quarantine) {
        Quarantine(m_retired.gdiplusFonts);
        Quarantine(m_retired.images);
    }
    Free(m_retired);
}

int64_t ScaledHost::SendDpiChanged(const RECT* place) const
{
    ModuleCommand record;
    // Zeroed so that value reads 0 if nothing writes an answer.
    std::memset(&record, 0, sizeof(record));
    record.command = LIBTITLE_COMMAND_DPI_CHANGED;
    record.data = const_cast<RECT*>(place);
    m_host.SendToModule(record);
    return record.value;
}

int ScaledHost::BarHeight() const { return Scaled(kDesignBarHeight); }

int ScaledHost::Scaled(float design) const { return WTL::DpiScale(m_scale).Scaled(design); }
