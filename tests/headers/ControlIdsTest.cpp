// The control IDs libTitle/libTitle.h gives hosts and tests are those of the windows the module makes:
// the tabs are children of the bar, the caption buttons of its strip, each ID on exactly one window.
#include <gtest/gtest.h>

#include "libTitle/libTitle.h"
#include "tests/support/TitlebarFixture.h"

namespace {

// The windows under `window`, at any depth, with control ID `id`.
int DescendantsWithId(HWND window, int id)
{
    int count = 0;
    for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        count += (::GetWindowLongW(child, GWL_ID) == id ? 1 : 0) + DescendantsWithId(child, id);
    return count;
}

} // namespace

TEST_F(TitlebarFixture, EveryControlIdOfTheCHeaderNamesOneWindowOfTheBar)
{
    struct Case {
        const char* name;
        int id;
        bool inStrip; // a caption button, in the strip; else a tab, in the bar itself
    };
    const Case cases[] = {
        {"My Device tab", LIBTITLE_ID_TAB_MY_DEVICE, false}, {"Gearloft tab", LIBTITLE_ID_TAB_GEARLOFT, false},
        {"minimise", LIBTITLE_ID_BUTTON_MIN, true},           {"close", LIBTITLE_ID_BUTTON_CLOSE, true},
        {"settings", LIBTITLE_ID_BUTTON_SETTING, true},       {"home", LIBTITLE_ID_BUTTON_HOME, true},
        {"help", LIBTITLE_ID_BUTTON_HELP, true},              {"maximise", LIBTITLE_ID_BUTTON_MAX, true},
        {"restore", LIBTITLE_ID_BUTTON_RESTORE, true},
    };
    host.SetModuleLoaded(1); // the second tab is made
    HWND bar = CreateBar();
    ASSERT_NE(bar, nullptr);
    HWND strip = ChildWithId(bar, 0);
    ASSERT_NE(strip, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(ChildWithId(c.inStrip ? strip : bar, c.id), nullptr);
        EXPECT_EQ(DescendantsWithId(bar, c.id), 1);
    }
    // Maximise and restore share their place; the one for the window's state shows.
    const auto shown = [&](int id) { return (::GetWindowLongW(ChildWithId(strip, id), GWL_STYLE) & WS_VISIBLE) != 0; };
    EXPECT_TRUE(shown(LIBTITLE_ID_BUTTON_MAX));
    EXPECT_FALSE(shown(LIBTITLE_ID_BUTTON_RESTORE));
}
