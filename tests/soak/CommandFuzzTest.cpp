// A seeded random driver of the module's command handler within the host contract: known names, their
// near misses, long, empty and missing names, random fields, valid or null data (DPI changes with null,
// inverted, empty and absurd places, before the create too), commands re-entered from inside the host's
// answers and sent from inside the open settings menu. Every record must come back as it went in (only a create that makes the
// bar answers its hwnd), an unknown name must send nothing, and afterwards the bar must still paint and
// answer.
#include <windows.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "libTitle/host/BASUserDefaults.h"
#include "libTitle/rightwindow/DhTitlebarRightWindow.h"
#include "tests/rightwindow/MenuDriver.h"
#include "tests/support/SoakFixture.h"
#include "tests/support/CoutCapture.h"
#include "winframe/GdiHandle.h"

namespace {

using testsupport::MessagePump;
using testsupport::WindowCapture;

constexpr int kRecordsPerRun = 3000;
constexpr int kMaxNesting = 3;        // host answers that call the handler, one inside the other
constexpr int kLongNameBytes = 64 * 1024;

// The link's commands, from its one table: those the handler acts on, those it does not (the module
// only sends them), and the requests the module sends, whose answers may re-enter the handler.
std::vector<const char*> CommandsWhere(bool (*pick)(const ModuleCommandInfo&))
{
    std::vector<const char*> names;
    for (const ModuleCommandInfo& info : kModuleCommands)
        if (pick(info))
            names.push_back(info.name);
    return names;
}
const std::vector<const char*> kHandled =
    CommandsWhere([](const ModuleCommandInfo& info) { return (info.direction & kToModule) != 0; });
const std::vector<const char*> kNotHandled =
    CommandsWhere([](const ModuleCommandInfo& info) { return (info.direction & kToModule) == 0; });
const std::vector<const char*> kRequests =
    CommandsWhere([](const ModuleCommandInfo& info) { return (info.direction & kToHost) != 0; });

bool IsHandled(const char* name)
{
    const ModuleCommandInfo* info = FindModuleCommand(name);
    return info && (info->direction & kToModule) != 0;
}

// The fields of a record that the handler may write for `name`: its answer; none for anything else.
unsigned AnswerFields(const char* name)
{
    const ModuleCommandInfo* info = FindModuleCommand(name);
    return info && (info->direction & kToModule) ? info->answers : kFieldNone;
}

// The names of the fields in which two records differ, leaving out `allowed`.
std::string ChangedFields(const ModuleCommand& before, const ModuleCommand& after, unsigned allowed)
{
    std::string changed;
    const unsigned char* a = reinterpret_cast<const unsigned char*>(&before);
    const unsigned char* b = reinterpret_cast<const unsigned char*>(&after);
    for (const ModuleCommandFieldInfo& part : kModuleCommandFields) {
        if (!(part.field & allowed) && std::memcmp(a + part.offset, b + part.offset, part.size) != 0)
            changed += (changed.empty() ? "" : ", ") + std::string(part.name);
    }
    return changed;
}

template <typename List>
int LastIndex(const List& list)
{
    return static_cast<int>(list.size()) - 1;
}

// One record with whatever it points to; lives on the stack for one call, as a host's would.
struct FuzzRecord {
    ModuleCommand record;
    std::string name; // storage for a made-up name
    int32_t width = 0;
    TitlebarParams params;
    std::wstring text; // storage for a title that SET_TITLE points to
    RECT place = {};   // the bar's new place that DPI_CHANGED points to
};

class CommandFuzzTest : public SoakFixture, public ::testing::WithParamInterface<uint32_t> {
protected:
    void SetUp() override
    {
        SoakFixture::SetUp();
        rng.seed(GetParam());
        longName.assign(kLongNameBytes, 'A');
        longKnownName = std::string(LIBTITLE_COMMAND_CHANGE_SIZE) + std::string(kLongNameBytes, ' ');
        font.reset(::CreateFontW(-15, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Tahoma"));
        gdiplusFont = host.MakeGdiplusFont();
        InstallNestingAnswers();
        ShowParent();
    }

    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }
    bool Chance(int percent) { return Uniform(0, 99) < percent; }

    // Every request the module sends is answered as a host would, after maybe calling the handler.
    void InstallNestingAnswers()
    {
        for (const char* request : kRequests) {
            const std::string name = request;
            host.SetAnswer(name, [this, name](ModuleCommand& record) {
                if (nesting && depth < kMaxNesting && Chance(50)) {
                    ++depth;
                    ++nestedCalls;
                    SendRandomRecord();
                    --depth;
                }
                if (name == LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT)
                    record.data = new float(1.0f); // the module deletes it
                else if (name == LIBPLATFORM_COMMAND_GET_GDIPLUS_FONT)
                    record.data = gdiplusFont;
                else if (name == LIBPLATFORM_COMMAND_GET_FONT)
                    record.data = font.get();
                else if (name == LIBPLATFORM_COMMAND_FIND_URL)
                    record.data = nullptr;
                else if (name == LIBTITLE_COMMAND_MODULE_LOADED)
                    record.value = Chance(50) ? 1 : (int64_t{1} << 40);
            });
        }
    }

    const char* RandomName(std::string& storage)
    {
        const int pick = Uniform(0, 99);
        if (pick < 40)
            return kHandled[Uniform(0, LastIndex(kHandled))];
        if (pick < 50)
            return kNotHandled[Uniform(0, LastIndex(kNotHandled))];
        if (pick < 75) {
            storage = kHandled[Uniform(0, LastIndex(kHandled))];
            switch (Uniform(0, 6)) {
            case 0:
                for (char& c : storage)
                    c = static_cast<char>(::tolower(static_cast<unsigned char>(c)));
                break;
            case 1: { // one letter in lower case (the names are upper case and underscores)
                size_t at = 0;
                do
                    at = static_cast<size_t>(Uniform(0, static_cast<int>(storage.size()) - 1));
                while (!::isupper(static_cast<unsigned char>(storage[at])));
                storage[at] = static_cast<char>(::tolower(static_cast<unsigned char>(storage[at])));
                break;
            }
            case 2:
                storage += ' ';
                break;
            case 3:
                storage.insert(storage.begin(), ' ');
                break;
            case 4:
                storage += '\t';
                break;
            case 5:
                storage.pop_back();
                break;
            default:
                storage += 'S';
                break;
            }
            return storage.c_str();
        }
        if (pick < 80)
            return Chance(50) ? longName.c_str() : longKnownName.c_str();
        if (pick < 85)
            return "";
        if (pick < 90)
            return nullptr;
        storage.clear();
        const int length = Uniform(1, 40);
        for (int i = 0; i < length; ++i)
            storage += static_cast<char>(Uniform(1, 255));
        return storage.c_str();
    }

    int32_t RandomWidth()
    {
        switch (Uniform(0, 9)) {
        case 0:
            return 0;
        case 1:
            return -Uniform(1, 5000);
        case 2:
            return INT_MIN;
        case 3:
            return INT_MAX;
        case 4:
            return Uniform(100000, 50000000);
        default:
            return Uniform(100, 1600);
        }
    }

    std::wstring RandomTitle()
    {
        switch (Uniform(0, 3)) {
        case 0:
            return L"";
        case 1:
            return std::wstring(1000, L'W');
        case 2:
            return std::wstring(L"Gear\0loft", 9);
        default:
            return L"Gearloft Studio";
        }
    }

    // What a host's SET_TITLE may point to: null, nothing, a title far longer than any bar that runs on
    // as if it had no end, odd characters (lone surrogates, controls, a NUL inside), or a plain title.
    const wchar_t* RandomTitleText(std::wstring& storage)
    {
        switch (Uniform(0, 5)) {
        case 0:
            return nullptr;
        case 1:
            storage.clear();
            break;
        case 2:
            storage.assign(kLongNameBytes, L'W');
            break;
        case 3:
            storage.clear();
            for (int i = Uniform(1, 60); i > 0; --i)
                storage += static_cast<wchar_t>(Uniform(1, 0xFFFF));
            break;
        case 4:
            storage = std::wstring(L"Report\0.txt \xD800 \x0007", 15);
            break;
        default:
            storage = L"Report.txt \u2014 edited";
            break;
        }
        return storage.c_str();
    }

    // Where a DPI change may put the bar: somewhere sensible, nowhere (inverted, empty), at the ends of the
    // coordinate range, or far outside the parent.
    RECT RandomPlace()
    {
        switch (Uniform(0, 5)) {
        case 0:
            return RECT{300, 50, 100, 20};
        case 1:
            return RECT{10, 10, 10, 10};
        case 2:
            return RECT{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
        case 3:
            return RECT{INT_MAX - 5, INT_MAX - 5, INT_MIN, INT_MIN};
        case 4:
            return RECT{-50000, 70000, -49000, 70040};
        default: {
            const int left = Uniform(0, 20);
            const int top = Uniform(0, 20);
            return RECT{left, top, left + Uniform(300, 1100), top + Uniform(30, 60)};
        }
        }
    }

    void Fill(FuzzRecord& fuzz)
    {
        unsigned char* bytes = reinterpret_cast<unsigned char*>(&fuzz.record);
        for (size_t i = 0; i < sizeof(ModuleCommand); ++i)
            bytes[i] = static_cast<unsigned char>(Uniform(0, 255));
        // Pointers are valid or null, as the host's are.
        fuzz.record.command = RandomName(fuzz.name);
        fuzz.record.key = Chance(50) ? nullptr : "font:15:normal";
        fuzz.width = RandomWidth();
        fuzz.params.rect = RECT{Uniform(0, 20), Uniform(0, 20), 0, 0};
        fuzz.params.rect.right = fuzz.params.rect.left + Uniform(300, 1100);
        fuzz.params.rect.bottom = fuzz.params.rect.top + Uniform(30, 60);
        fuzz.params.title = RandomTitle();
        // A host that chose the plain C way (a random SET_OPTIONS may) has its title pointer where these
        // bytes are: a host's record holds a valid pointer or null there, never stack garbage.
        std::memset(fuzz.params.reserved10, 0, sizeof(fuzz.params.reserved10));
        const bool isCreate = IsCommand(fuzz.record.command, LIBTITLE_COMMAND_CREATE_TITLEBAR);
        const bool isResize = IsCommand(fuzz.record.command, LIBTITLE_COMMAND_CHANGE_SIZE);
        if (isCreate) {
            fuzz.record.data = Chance(20) ? nullptr : &fuzz.params;
            fuzz.record.hwnd = parent;
        } else if (isResize) {
            fuzz.record.data = Chance(15) ? nullptr : &fuzz.width;
        } else if (IsCommand(fuzz.record.command, LIBTITLE_COMMAND_SET_TITLE)) {
            fuzz.record.data = const_cast<wchar_t*>(RandomTitleText(fuzz.text));
        } else if (IsCommand(fuzz.record.command, LIBTITLE_COMMAND_DPI_CHANGED)) {
            fuzz.place = RandomPlace();
            fuzz.record.data = Chance(25) ? nullptr : &fuzz.place;
        } else if (IsCommand(fuzz.record.command, LIBTITLE_COMMAND_SET_OPTIONS)) {
            // This host is of the C++ way: with the plain C way's option its create's parameters would have
            // to be another structure, which no pointer of it is.
            fuzz.record.arg &= ~static_cast<int64_t>(LIBTITLE_OPTION_PLAIN_C);
            const int pick = Uniform(0, 2);
            fuzz.record.data = pick == 0 ? nullptr : pick == 1 ? static_cast<void*>(&fuzz.width) : &fuzz.params;
        } else {
            const int pick = Uniform(0, 2);
            fuzz.record.data = pick == 0 ? nullptr : pick == 1 ? static_cast<void*>(&fuzz.width) : &fuzz.params;
        }
    }

    // Sends one random record and checks that it came back as it went in.
    void SendRandomRecord()
    {
        FuzzRecord fuzz;
        Fill(fuzz);
        const ModuleCommand before = fuzz.record;
        const int32_t widthBefore = fuzz.width;
        const RECT rectBefore = fuzz.params.rect;
        const RECT placeBefore = fuzz.place;
        const std::wstring titleBefore = fuzz.params.title;
        const size_t sentBefore = host.Received().size();
        const bool handled = IsHandled(fuzz.record.command);
        const bool hadBar = bar != nullptr;
        const SIZE barSizeBefore = hadBar ? ClientSize(bar) : SIZE{};
        const RECT stripBefore = hadBar ? RectInParent(Strip(bar)) : RECT{};
        ++records;

        host.SendToModule(fuzz.record);

        // Only the fields of a command's answer may change.
        EXPECT_EQ(ChangedFields(before, fuzz.record, AnswerFields(before.command)), "")
            << "record " << records << " (" << (before.command ? std::string(before.command, 0, 60) : "<null>")
            << ") was changed outside its answer";
        const bool created = !hadBar && fuzz.record.hwnd != before.hwnd;
        if (created) {
            // Only the create that makes the bar answers its hwnd.
            EXPECT_STREQ(before.command, LIBTITLE_COMMAND_CREATE_TITLEBAR);
            bar = fuzz.record.hwnd;
            barRect = fuzz.params.rect;
        } else {
            EXPECT_EQ(fuzz.record.hwnd, before.hwnd) << "a create that made nothing answered a window";
        }
        EXPECT_EQ(fuzz.width, widthBefore);
        EXPECT_EQ(std::memcmp(&fuzz.params.rect, &rectBefore, sizeof(RECT)), 0);
        EXPECT_EQ(std::memcmp(&fuzz.place, &placeBefore, sizeof(RECT)), 0);
        // A DPI change is carried out only once the bar exists; it may move the bar.
        if (IsCommand(before.command, LIBTITLE_COMMAND_DPI_CHANGED) && !hadBar) {
            EXPECT_EQ(fuzz.record.value, 0) << "a DPI change before the create was carried out";
        }
        EXPECT_EQ(fuzz.params.title, titleBefore);
        if (!handled) {
            EXPECT_EQ(host.Received().size(), sentBefore) << "an unknown command sent something";
            if (hadBar) {
                const SIZE barSize = ClientSize(bar);
                const RECT stripAfter = RectInParent(Strip(bar));
                EXPECT_TRUE(barSize.cx == barSizeBefore.cx && barSize.cy == barSizeBefore.cy);
                EXPECT_TRUE(::EqualRect(&stripAfter, &stripBefore)) << "an unknown command moved the strip";
            }
        }
    }

    // The settings menu opened, and random records (DPI changes among them) sent from inside its loop
    // before it is dismissed.
    void RecordsDuringTheMenu()
    {
        HWND strip = Strip(bar);
        HWND setting = ChildWithId(strip, ID_BTN_SETTING);
        if (!setting)
            return;
        MenuDriver menu(strip, MenuDriver::Dismiss(), [this](HWND) {
            for (int i = Uniform(1, 4); i > 0; --i) {
                if (Chance(50)) {
                    FuzzRecord fuzz;
                    fuzz.place = RandomPlace();
                    ModuleCommand& record = fuzz.record;
                    std::memset(&record, 0, sizeof(record));
                    record.command = LIBTITLE_COMMAND_DPI_CHANGED;
                    record.data = Chance(30) ? nullptr : &fuzz.place;
                    host.SendToModule(record);
                } else {
                    SendRandomRecord();
                }
            }
        });
        // As the button sends it: this host's buttons have no images, and so no size to click in.
        ::SendMessageW(strip, WM_COMMAND, MAKEWPARAM(ID_BTN_SETTING, BN_CLICKED), reinterpret_cast<LPARAM>(setting));
        EXPECT_TRUE(menu.Idled());
    }

    // A click on a tab or on the maximise/restore toggle: what they send may re-enter the handler too.
    void ClickRandomControl()
    {
        if (!bar)
            return;
        if (Chance(5)) {
            RecordsDuringTheMenu();
            return;
        }
        HWND strip = Strip(bar);
        HWND toggle = ChildWithId(strip, ::IsWindowVisible(ChildWithId(strip, ID_BTN_MAX)) ? ID_BTN_MAX : ID_BTN_RESET);
        const HWND controls[] = {ChildWithId(bar, 5000), ChildWithId(bar, 5001), toggle};
        if (HWND control = controls[Uniform(0, 2)])
            Click(control);
    }

    std::mt19937 rng;
    std::string longName;
    std::string longKnownName;
    WTL::CFont font; // the host's answer to LIBPLATFORM_COMMAND_GET_FONT
    Gdiplus::Font* gdiplusFont = nullptr;
    bool nesting = true;
    int depth = 0;
    int records = 0;
    int nestedCalls = 0;
    HWND bar = nullptr;
    RECT barRect = {};
};

} // namespace

TEST_P(CommandFuzzTest, RandomRecordsChangeNothingAndTheBarStillWorks)
{
    CoutCapture out; // "Pressed One" on every change of category
    for (int i = 0; i < kRecordsPerRun; ++i) {
        if (Chance(10))
            ClickRandomControl();
        else
            SendRandomRecord();
        if (HasFailure())
            break; // the first broken record says enough
    }
    ASSERT_FALSE(HasFailure());
    EXPECT_GT(nestedCalls, 50) << "the answers re-entered the handler";

    // Afterwards, without nesting: the bar exists (made now if no random create did it), resizes, moves
    // its strip, paints and answers a tab click.
    nesting = false;
    if (!bar) {
        bar = host.CreateTitlebar(parent, RECT{0, 0, kBarWidth, kBarHeight}, L"Gearloft Studio");
        barRect = RECT{0, 0, kBarWidth, kBarHeight};
    }
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(::IsWindow(bar));
    EXPECT_EQ(Children(parent).size(), 1u) << "one title bar";
    // Random DPI changes may have put the bar anywhere: back where it was made, with one more.
    ModuleCommand back;
    std::memset(&back, 0, sizeof(back));
    back.command = LIBTITLE_COMMAND_DPI_CHANGED;
    back.data = &barRect;
    host.SendToModule(back);
    EXPECT_EQ(back.value, 1);
    host.ChangeSize(kBarWidth);
    EXPECT_EQ(ClientSize(bar).cx, kBarWidth);
    EXPECT_EQ(ClientSize(bar).cy, barRect.bottom - barRect.top);
    HWND strip = Strip(bar);
    ASSERT_NE(strip, nullptr);
    const RECT stripRect = RectInParent(strip);
    EXPECT_EQ(stripRect.right, kBarWidth - 10);
    EXPECT_EQ(stripRect.top, 0);
    EXPECT_EQ(stripRect.bottom, 40);

    const WindowCapture shot = Capture(bar);
    ASSERT_TRUE(shot.Valid());
    // The bottom row right of the tabs and left of the strip lies below the part area and the title
    // band, whatever the title.
    const int height = barRect.bottom - barRect.top;
    const RECT bottomRow = {300, height - 1, 700, height};
    EXPECT_EQ(shot.CountPixels(BASUserDefaults::DefaultRGB("color:title:background"), &bottomRow), 400);
    EXPECT_EQ(shot.Pixel(0, 0), BASUserDefaults::DefaultRGB("color:title:background:part"));
    if (HasFailure())
        shot.SavePng(WindowCapture::DiagnosticPath());

    HWND myDevice = ChildWithId(bar, 5000);
    HWND gearloft = ChildWithId(bar, 5001);
    ASSERT_NE(myDevice, nullptr);
    ASSERT_NE(gearloft, nullptr);
    host.ClearReceived();
    Click(gearloft);
    Click(myDevice);
    const std::vector<ReceivedRecord> changes = host.RecordsOf(LIBTITLE_COMMAND_CHANGE_TYPE);
    ASSERT_FALSE(changes.empty());
    EXPECT_LE(changes.size(), 2u);
    EXPECT_EQ(changes.back().Record().value, 0);
    if (changes.size() == 2) {
        EXPECT_EQ(changes.front().Record().value, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, CommandFuzzTest, ::testing::Values(1u, 20261222u, 0xC0FFEEu));
