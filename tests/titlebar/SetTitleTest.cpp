// LIBTITLE_COMMAND_SET_TITLE through the DLL boundary: after it the bar is pixel for pixel a bar made with
// that title, compared with fresh bars of further copies of the module in the same process and parent.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/ModuleCopy.h"
#include "tests/support/TitlebarFixture.h"
#include "tests/support/WindowCapture.h"

namespace {

using testsupport::MessagePump;
using testsupport::WindowCapture;

constexpr int kWidth = 1000;
constexpr int kRowHeight = 50; // the bars sit one under another in one parent, none covering another

ModuleCommand TitleRecord(const wchar_t* title)
{
    ModuleCommand record;
    std::memset(&record, 0, sizeof(record));
    record.command = LIBTITLE_COMMAND_SET_TITLE;
    record.data = const_cast<wchar_t*>(title);
    return record;
}

WindowCapture Capture(HWND bar)
{
    MessagePump::PumpPending();
    ::UpdateWindow(bar);
    MessagePump::PumpPending();
    return WindowCapture(bar);
}

class SetTitleTest : public TitlebarFixture {
protected:
    SetTitleTest() : tall(testsupport::TestWindow::Options{1200, 8 * kRowHeight}) {}

    // A bar of a new copy of the module, made with `title` in row `row` and laid out at `width`.
    HWND FreshBar(int row, const std::wstring& title, int width = kWidth)
    {
        copies.push_back(std::make_unique<ModuleCopy>(host));
        const ModuleCopy& copy = *copies.back();
        EXPECT_TRUE(copy.IsLoaded());
        HWND bar = copy.CreateTitlebar(tall, RECT{0, row * kRowHeight, kWidth, row * kRowHeight + kBarHeight}, title);
        copy.ChangeSize(width);
        return bar;
    }

    testsupport::TestWindow tall;
    std::vector<std::unique_ptr<ModuleCopy>> copies;
};

} // namespace

TEST_F(SetTitleTest, TheBarLooksExactlyLikeABarMadeWithTheNewTitle)
{
    const std::wstring longTitle(400, L'W');
    const std::wstring veryLong = std::wstring(L"Report ") + std::wstring(100000, L'x');
    struct Case {
        const char* name;
        const wchar_t* sent;   // what SET_TITLE carries
        std::wstring made;     // the title a fresh bar is made with
    };
    const Case cases[] = {
        {"edited document", L"Report.txt \u2014 edited", L"Report.txt \u2014 edited"},
        {"umlauts", L"MyHost \u2013 Ger\u00e4teverwaltung", L"MyHost \u2013 Ger\u00e4teverwaltung"},
        {"empty", L"", L""},
        {"null is empty", nullptr, L""},
        {"longer than the bar", longTitle.c_str(), longTitle},
        {"very long", veryLong.c_str(), veryLong},
        {"back to the first", L"Gearloft Studio", L"Gearloft Studio"},
    };
    tall.Show();
    HWND bar = host.CreateTitlebar(tall, RECT{0, 0, kWidth, kBarHeight}, L"Gearloft Studio");
    ASSERT_NE(bar, nullptr);
    host.ChangeSize(kWidth);
    const WindowCapture first = Capture(bar);
    int row = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.ClearReceived();
        ModuleCommand record = TitleRecord(c.sent);
        ModuleCommand expected = record;
        expected.value = 1;
        host.SendToModule(record);
        EXPECT_EQ(std::memcmp(&record, &expected, sizeof(record)), 0) << "only value = 1 is answered";
        EXPECT_TRUE(host.Received().empty()) << "the host is asked nothing";
        const WindowCapture changed = Capture(bar);
        // Rows 1 to 6 hold one fresh bar each; the last case is compared with the bar's own first look.
        HWND fresh = row < 7 ? FreshBar(row++, c.made) : nullptr;
        const WindowCapture wanted = fresh ? Capture(fresh) : first;
        ASSERT_TRUE(changed.Valid());
        ASSERT_TRUE(wanted.Valid());
        EXPECT_EQ(WindowCapture::DifferentPixels(changed, wanted), 0);
        if (HasFailure()) {
            changed.SavePng(WindowCapture::DiagnosticPath(L"changed"));
            wanted.SavePng(WindowCapture::DiagnosticPath(L"wanted"));
            return;
        }
    }
}

TEST_F(SetTitleTest, ATitleSetBeforeTheFirstResizeShowsWithIt)
{
    tall.Show();
    HWND bar = host.CreateTitlebar(tall, RECT{0, 0, kWidth, kBarHeight}, L"Gearloft Studio");
    ASSERT_NE(bar, nullptr);
    ModuleCommand record = TitleRecord(L"Report.txt");
    host.SendToModule(record);
    EXPECT_EQ(record.value, 1);
    host.ChangeSize(kWidth);
    HWND fresh = FreshBar(1, L"Report.txt");
    EXPECT_EQ(WindowCapture::DifferentPixels(Capture(bar), Capture(fresh)), 0);

    // And a title set after it follows a later resize as a bar made with it does.
    ModuleCommand again = TitleRecord(L"Report.txt \u2014 edited");
    host.SendToModule(again);
    host.ChangeSize(700);
    HWND narrow = FreshBar(2, L"Report.txt \u2014 edited", 700);
    EXPECT_EQ(WindowCapture::DifferentPixels(Capture(bar), Capture(narrow)), 0);
}

TEST_F(SetTitleTest, BeforeTheBarExistsNothingIsCarriedOut)
{
    ModuleCommand record = TitleRecord(L"Report.txt");
    const ModuleCommand before = record;
    host.SendToModule(record);
    EXPECT_EQ(std::memcmp(&record, &before, sizeof(record)), 0) << "value stays 0: not carried out";
    EXPECT_TRUE(host.Received().empty());
    // The create brings its own title.
    tall.Show();
    HWND bar = host.CreateTitlebar(tall, RECT{0, 0, kWidth, kBarHeight}, L"Gearloft Studio");
    ASSERT_NE(bar, nullptr);
    host.ChangeSize(kWidth);
    HWND fresh = FreshBar(1, L"Gearloft Studio");
    EXPECT_EQ(WindowCapture::DifferentPixels(Capture(bar), Capture(fresh)), 0);
}

TEST_F(SetTitleTest, TheTitleIsCopiedDuringTheCall)
{
    tall.Show();
    HWND bar = host.CreateTitlebar(tall, RECT{0, 0, kWidth, kBarHeight}, L"Gearloft Studio");
    ASSERT_NE(bar, nullptr);
    host.ChangeSize(kWidth);
    {
        std::wstring buffer = L"Report.txt";
        ModuleCommand record = TitleRecord(buffer.c_str());
        host.SendToModule(record);
        // The host reuses its buffer at once; the bar keeps what it was given.
        buffer.assign(buffer.size(), L'#');
    }
    HWND fresh = FreshBar(1, L"Report.txt");
    EXPECT_EQ(WindowCapture::DifferentPixels(Capture(bar), Capture(fresh)), 0);
}

// A title is kept to LIBTITLE_MAX_TITLE_LENGTH units, cut when copied and never inside a surrogate pair: a
// 64 MiB title, at the create and by SET_TITLE, leaves 4096 units in the bar, and of a title without its NUL
// the module reads no further than one unit past the cut (the page after it cannot be read).
TEST_F(SetTitleTest, ATitleIsKeptToTheMaximumLengthAndReadNoFurther)
{
    const auto keptLength = [](HWND bar) { return ::GetWindowTextLengthW(bar); };
    const std::wstring huge(32u << 20, L'H');
    const HWND bar = CreateBar(kWidth, kBarHeight, huge);
    ASSERT_TRUE(bar);
    host.ChangeSize(kWidth);
    EXPECT_EQ(LIBTITLE_MAX_TITLE_LENGTH, keptLength(bar));

    std::wstring straddling(LIBTITLE_MAX_TITLE_LENGTH + 10, L'S');
    straddling[LIBTITLE_MAX_TITLE_LENGTH - 1] = static_cast<wchar_t>(0xD83D); // U+1F600 across the cut
    straddling[LIBTITLE_MAX_TITLE_LENGTH] = static_cast<wchar_t>(0xDE00);
    ModuleCommand pair = TitleRecord(straddling.c_str());
    host.SendToModule(pair);
    EXPECT_EQ(1, pair.value);
    EXPECT_EQ(LIBTITLE_MAX_TITLE_LENGTH - 1, keptLength(bar)) << "the pair is left out whole";

    // 4097 units at the end of a readable page, no NUL, then a page that cannot be read.
    SYSTEM_INFO system = {};
    ::GetSystemInfo(&system);
    const size_t page = system.dwPageSize;
    const size_t units = LIBTITLE_MAX_TITLE_LENGTH + 1;
    const size_t readable = (units * sizeof(wchar_t) + page - 1) / page * page;
    auto* block = static_cast<unsigned char*>(::VirtualAlloc(nullptr, readable + page, MEM_RESERVE | MEM_COMMIT,
                                                             PAGE_READWRITE));
    ASSERT_TRUE(block);
    DWORD old = 0;
    ASSERT_TRUE(::VirtualProtect(block + readable, page, PAGE_NOACCESS, &old));
    auto* text = reinterpret_cast<wchar_t*>(block + readable - units * sizeof(wchar_t));
    for (size_t i = 0; i < units; ++i)
        text[i] = L'P';
    ModuleCommand unterminated = TitleRecord(text);
    host.SendToModule(unterminated);
    EXPECT_EQ(1, unterminated.value);
    EXPECT_EQ(LIBTITLE_MAX_TITLE_LENGTH, keptLength(bar));
    ::VirtualFree(block, 0, MEM_RELEASE);
    EXPECT_TRUE(::IsWindow(bar));
}
