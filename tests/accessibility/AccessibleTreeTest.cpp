// The bar as a screen reader walks it: from the host's top-level window down through the accessible
// tree (AccessibleObjectFromWindow, then AccessibleChildren at each level), in English and German. The
// title bar object is named by the title, lists the tab list and then the caption buttons in visual
// order; the tabs have their place in the tab list, the buttons that open something say what.
#include <windows.h>

#include <oleacc.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "libTitle/host/I18n.h"
#include "libTitle/module/ModuleCommand.h"
#include "tests/accessibility/AccessibleProbe.h"
#include "tests/accessibility/TitlebarControlsFixture.h"
#include "tests/support/ButtonImages.h"
#include "tests/support/CaptionButtonRows.h"
#include "tests/support/ImportSpy.h"

namespace {

using testsupport::MessagePump;
using testsupport::Narrow;
using testsupport::Self;

// One object of the tree, read as a screen reader reads it.
struct Node {
    IAccessible* object = nullptr; // one reference held
    std::wstring name;
    long role = -1;
    long state = -1;
    std::wstring description;
    std::wstring action;
    RECT place = {};

    Node() = default;
    explicit Node(IAccessible* from) : object(from) { Read(); }
    Node(const Node& other) : object(other.object), name(other.name), role(other.role), state(other.state),
        description(other.description), action(other.action), place(other.place)
    {
        if (object)
            object->AddRef();
    }
    Node& operator=(const Node&) = delete;
    ~Node()
    {
        if (object)
            object->Release();
    }

    // A text the object answers for itself, empty when it has none.
    std::wstring Text(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*)) const
    {
        BSTR text = nullptr;
        const HRESULT result = (object->*get)(Self(), &text);
        std::wstring copy = SUCCEEDED(result) && text ? std::wstring(text) : std::wstring();
        ::SysFreeString(text);
        return copy;
    }

    void Read()
    {
        const VARIANT self = Self();
        name = Text(&IAccessible::get_accName);
        description = Text(&IAccessible::get_accDescription);
        action = Text(&IAccessible::get_accDefaultAction);
        VARIANT value;
        ::VariantInit(&value);
        if (SUCCEEDED(object->get_accRole(self, &value)) && value.vt == VT_I4)
            role = value.lVal;
        ::VariantInit(&value);
        if (SUCCEEDED(object->get_accState(self, &value)) && value.vt == VT_I4)
            state = value.lVal;
        long x = 0, y = 0, w = 0, h = 0;
        if (SUCCEEDED(object->accLocation(&x, &y, &w, &h, self)))
            place = RECT{x, y, x + w, y + h};
    }

    // The children that are objects of their own, in the order the object gives them.
    std::vector<Node> Children() const
    {
        std::vector<Node> children;
        long count = 0;
        if (FAILED(object->get_accChildCount(&count)) || count <= 0)
            return children;
        std::vector<VARIANT> array(static_cast<size_t>(count));
        long got = 0;
        if (FAILED(::AccessibleChildren(object, 0, count, array.data(), &got)))
            return children;
        for (long i = 0; i < got; ++i) {
            VARIANT& child = array[static_cast<size_t>(i)];
            if (child.vt == VT_DISPATCH && child.pdispVal) {
                IAccessible* accessible = nullptr;
                if (SUCCEEDED(child.pdispVal->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&accessible))))
                    children.emplace_back(accessible);
            }
            ::VariantClear(&child);
        }
        return children;
    }
};

RECT WindowPlace(HWND window)
{
    RECT rect = {};
    ::GetWindowRect(window, &rect);
    return rect;
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// A window's object stands for the window and has the window's client object as its child. The platform
// here hands out window objects that answer nothing (it has no proxy for windows), so that one step is
// taken as the proxy would take it: from the window object's window to its client object.
Node ThroughWindowObject(const Node& child)
{
    if (child.role != -1 && child.role != ROLE_SYSTEM_WINDOW)
        return child;
    HWND window = nullptr;
    IAccessible* client = nullptr;
    if (SUCCEEDED(::WindowFromAccessibleObject(child.object, &window)) && window &&
        SUCCEEDED(::AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                               reinterpret_cast<void**>(&client))))
        return Node(client);
    return child;
}

// The first object with `role` at most `depth` levels below `node`.
bool FindRole(const Node& node, long role, int depth, Node*& found, std::vector<Node>& keep)
{
    for (const Node& listed : node.Children()) {
        const Node child = ThroughWindowObject(listed);
        keep.push_back(child);
        if (child.role == role) {
            found = &keep.back();
            return true;
        }
        if (depth > 1 && FindRole(keep.back(), role, depth - 1, found, keep))
            return true;
    }
    return false;
}

struct LanguageCase {
    const char* language;
    const wchar_t* tabList;
    const wchar_t* press;
    const wchar_t* switchTab;
    const wchar_t* homeDescription;
    const wchar_t* helpDescription;
    const wchar_t* settingsDescription;
};

const LanguageCase kLanguages[] = {
    {"en", L"Categories", L"Press", L"Switch", L"Opens the product page in your web browser",
     L"Opens the tutorial in your web browser", L"Opens the help and settings menu"},
    {"de", L"Kategorien", L"Dr\u00fccken", L"Wechseln", L"\u00d6ffnet die Produktseite im Webbrowser",
     L"\u00d6ffnet die Anleitung im Webbrowser", L"\u00d6ffnet das Hilfe- und Einstellungsmen\u00fc"},
};

class AccessibleTreeTest : public testsupport::TitlebarControlsFixture,
                           public ::testing::WithParamInterface<LanguageCase> {
protected:
    void SetUp() override
    {
        TitlebarControlsFixture::SetUp();
        I18nSetLanguage(nullptr, GetParam().language);
        images.AddAll(host.Images(), 24, 24); // buttons of a size, so that places mean something
        CreateShownBar();
        host.ChangeSize(kBarWidth);
        MessagePump::PumpPending();
    }
    void TearDown() override { I18nSetLanguage(nullptr, nullptr); }

    // The title bar object, found from the top-level window as a screen reader finds it.
    void FindTitlebar()
    {
        IAccessible* top = nullptr;
        ASSERT_EQ(S_OK, ::AccessibleObjectFromWindow(parent, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                                     reinterpret_cast<void**>(&top)));
        root.emplace_back(top);
        Node* found = nullptr;
        ASSERT_TRUE(FindRole(root.front(), ROLE_SYSTEM_TITLEBAR, 3, found, walked)) << "no title bar below the window";
        titlebar = found;
    }

    testsupport::ButtonImages images;
    testsupport::ComApartment com;
    std::vector<Node> root;
    std::vector<Node> walked; // reserve: pointers into it stay valid
    Node* titlebar = nullptr;

public:
    AccessibleTreeTest() { walked.reserve(64); }
};

TEST_P(AccessibleTreeTest, TheTitlebarIsNamedByTheTitleAndListsItsChildrenInVisualOrder)
{
    const LanguageCase& c = GetParam();
    FindTitlebar();
    ASSERT_NE(titlebar, nullptr);
    EXPECT_EQ(L"Gearloft Studio", titlebar->name);
    EXPECT_TRUE(SameRect(WindowPlace(bar), titlebar->place));

    const std::vector<Node> children = titlebar->Children();
    const std::vector<int> buttonOrder = testsupport::CaptionButtonIds();
    ASSERT_EQ(1 + buttonOrder.size(), children.size()) << "the tab list and every caption button";
    EXPECT_EQ(ROLE_SYSTEM_PAGETABLIST, children[0].role);
    EXPECT_EQ(std::wstring(c.tabList), children[0].name);
    for (size_t i = 0; i < buttonOrder.size(); ++i) {
        SCOPED_TRACE(buttonOrder[i]);
        const Node& button = children[i + 1];
        const testsupport::NamedControl* named = nullptr;
        for (const testsupport::NamedControl& n : testsupport::kNamedControls)
            if (n.id == buttonOrder[i])
                named = &n;
        ASSERT_NE(named, nullptr);
        EXPECT_EQ(ROLE_SYSTEM_PUSHBUTTON, button.role);
        EXPECT_EQ(std::wstring(GetParam().language == std::string("de") ? named->german : named->english), button.name);
        EXPECT_EQ(std::wstring(c.press), button.action);
        EXPECT_EQ(SharesItsSlot(static_cast<int>(i)), (button.state & STATE_SYSTEM_INVISIBLE) != 0);
        const RECT window = WindowPlace(Control(buttonOrder[i]));
        EXPECT_TRUE(SameRect(window, button.place));
        EXPECT_FALSE(::IsRectEmpty(&window)) << "a button of a size";
        // Each button names the bar as its parent.
        IDispatch* up = nullptr;
        ASSERT_EQ(S_OK, button.object->get_accParent(&up));
        IAccessible* upObject = nullptr;
        ASSERT_EQ(S_OK, up->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&upObject)));
        up->Release();
        EXPECT_EQ(ROLE_SYSTEM_TITLEBAR, Node(upObject).role);
    }
    // The buttons that open something say what; the others add nothing.
    EXPECT_EQ(std::wstring(c.homeDescription), children[1].description);
    EXPECT_EQ(std::wstring(c.helpDescription), children[2].description);
    EXPECT_EQ(std::wstring(c.settingsDescription), children[3].description);
    for (size_t i = 4; i < 8; ++i)
        EXPECT_EQ(L"", children[i].description);
}

TEST_P(AccessibleTreeTest, EachTabHasItsPlaceInTheTabList)
{
    const LanguageCase& c = GetParam();
    FindTitlebar();
    ASSERT_NE(titlebar, nullptr);
    const std::vector<Node> children = titlebar->Children();
    ASSERT_FALSE(children.empty());
    const Node& list = children[0];
    const std::vector<Node> tabs = list.Children();
    ASSERT_EQ(2u, tabs.size());
    const int tabOrder[] = {5000, 5001};
    RECT bounds = {};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(tabOrder[i]);
        EXPECT_EQ(ROLE_SYSTEM_PAGETAB, tabs[i].role);
        EXPECT_EQ(std::wstring(c.switchTab), tabs[i].action);
        wchar_t text[64] = {};
        ::GetWindowTextW(Control(tabOrder[i]), text, 64);
        EXPECT_EQ(std::wstring(text), tabs[i].name);
        EXPECT_TRUE(SameRect(WindowPlace(Control(tabOrder[i])), tabs[i].place));
        ::UnionRect(&bounds, &bounds, &tabs[i].place);
        // Read from the tab itself, as after a focus event: its parent is the list, which holds it here.
        testsupport::AccessibleProbe tab(Control(tabOrder[i]));
        ASSERT_TRUE(tab.Valid());
        IDispatch* up = nullptr;
        ASSERT_EQ(S_OK, tab.Object()->get_accParent(&up));
        IAccessible* upObject = nullptr;
        ASSERT_EQ(S_OK, up->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&upObject)));
        up->Release();
        const Node parentNode(upObject);
        EXPECT_EQ(ROLE_SYSTEM_PAGETABLIST, parentNode.role);
        const std::vector<Node> siblings = parentNode.Children();
        ASSERT_EQ(2u, siblings.size());
        EXPECT_EQ(tabs[i].name, siblings[i].name) << "its place: " << i + 1 << " of 2";
    }
    EXPECT_TRUE(SameRect(bounds, list.place)) << "the list covers its tabs";
}

TEST_P(AccessibleTreeTest, HitTestAndFocusNameTheChildThere)
{
    FindTitlebar();
    ASSERT_NE(titlebar, nullptr);
    struct Probe {
        int id;
        long role; // of the child the bar names there
    };
    for (const Probe p : {Probe{5052, ROLE_SYSTEM_PUSHBUTTON}, Probe{5001, ROLE_SYSTEM_PAGETABLIST}}) {
        SCOPED_TRACE(p.id);
        const RECT place = WindowPlace(Control(p.id));
        VARIANT hit;
        ::VariantInit(&hit);
        ASSERT_EQ(S_OK, titlebar->object->accHitTest((place.left + place.right) / 2, (place.top + place.bottom) / 2, &hit));
        ASSERT_EQ(VT_DISPATCH, hit.vt) << hit.lVal;
        IAccessible* object = nullptr;
        ASSERT_EQ(S_OK, hit.pdispVal->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&object)));
        ::VariantClear(&hit);
        EXPECT_EQ(p.role, Node(object).role);

        ::SetFocus(Control(p.id));
        MessagePump::PumpPending();
        VARIANT focus;
        ::VariantInit(&focus);
        ASSERT_EQ(S_OK, titlebar->object->get_accFocus(&focus));
        ASSERT_EQ(VT_DISPATCH, focus.vt);
        object = nullptr;
        ASSERT_EQ(S_OK, focus.pdispVal->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&object)));
        ::VariantClear(&focus);
        EXPECT_EQ(p.role, Node(object).role);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, AccessibleTreeTest, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<LanguageCase>& info) {
                             return std::string(info.param.language);
                         });

// This platform raises no name-change events, so the call that raises it is what is checked: the
// module's own NotifyWinEvent for the bar's client object, after the title has changed.
struct NameEvent {
    DWORD event;
    HWND window;
    LONG object;
    LONG child;
    std::wstring nameThen;
};
std::vector<NameEvent> g_notified;
testsupport::ImportSpy* g_notifySpy = nullptr;

void WINAPI SpyNotifyWinEvent(DWORD event, HWND window, LONG object, LONG child)
{
    std::wstring name;
    if (event == EVENT_OBJECT_NAMECHANGE) {
        IAccessible* accessible = nullptr;
        const HRESULT got = ::AccessibleObjectFromWindow(window, static_cast<DWORD>(object), IID_IAccessible,
                                                   reinterpret_cast<void**>(&accessible));
        if (SUCCEEDED(got)) {
            name = Node(accessible).name; // takes over the reference
        }
    }
    g_notified.push_back(NameEvent{event, window, object, child, name});
    g_notifySpy->Original<decltype(&::NotifyWinEvent)>()(event, window, object, child);
}

class TitleNameTest : public testsupport::TitlebarControlsFixture {
protected:
    testsupport::ComApartment com;
};

TEST_F(TitleNameTest, ANewTitleRenamesTheBarAndAnnouncesIt)
{
    CreateShownBar();
    host.ChangeSize(kBarWidth);
    testsupport::ImportSpy spy(::GetModuleHandleW(L"libTitle.dll"), "user32.dll", "NotifyWinEvent",
                               reinterpret_cast<void*>(&SpyNotifyWinEvent));
    ASSERT_TRUE(spy.Installed());
    g_notifySpy = &spy;
    g_notified.clear();
    const std::wstring title = L"Report.txt \u2014 edited";
    ModuleCommand record;
    std::memset(&record, 0, sizeof(record));
    record.command = LIBTITLE_COMMAND_SET_TITLE;
    record.data = const_cast<wchar_t*>(title.c_str());
    host.SendToModule(record);
    g_notifySpy = nullptr;
    EXPECT_EQ(1, record.value);
    int nameChanges = 0;
    for (const NameEvent& e : g_notified) {
        if (e.event != EVENT_OBJECT_NAMECHANGE)
            continue;
        ++nameChanges;
        EXPECT_EQ(bar, e.window);
        EXPECT_EQ(OBJID_CLIENT, e.object);
        EXPECT_EQ(CHILDID_SELF, e.child);
        EXPECT_EQ(title, e.nameThen) << "the object already has the new name when the event goes out";
    }
    EXPECT_EQ(1, nameChanges);
    testsupport::AccessibleProbe titlebar(bar);
    ASSERT_TRUE(titlebar.Valid());
    EXPECT_EQ(title, titlebar.Name());
    // The name is the bar's window text, which the platform's default proxy reads too.
    wchar_t text[64] = {};
    ::GetWindowTextW(bar, text, 64);
    EXPECT_EQ(title, std::wstring(text));
    EXPECT_EQ(ROLE_SYSTEM_TITLEBAR, titlebar.Role());
}

} // namespace
