// Message map dispatch: entry order, first handled entry wins, the handled flag around nested
// dispatch, map IDs, and what reaches the default window procedure.
#include "tests/support/HeapProbe.h"
#include "tests/support/TestWindow.h"

#include "winframe/CWindowImpl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::TestWindow;

namespace {

constexpr wchar_t kText[] = L"abcd"; // WM_GETTEXTLENGTH's default answer is then 4
// Differs from the handlers' 10, 20 and 30, so the result alone tells who answered.
constexpr LRESULT kDefaultTextLength = 4;

// Three entries for WM_GETTEXTLENGTH; each either keeps the message or passes it on.
class OrderWindow : public ATL::CWindowImpl<OrderWindow> {
public:
    // Indexed by entry; true makes that handler clear the flag so that the search goes on.
    bool passOn[3] = {false, false, false};
    std::string log;

    // The last entry also takes WM_APP, which the first two do not list, so that message skips
    // them.
    BEGIN_MSG_MAP_EX(OrderWindow)
        MESSAGE_HANDLER(WM_GETTEXTLENGTH, OnFirst)
        MESSAGE_HANDLER(WM_GETTEXTLENGTH, OnSecond)
        MESSAGE_HANDLER2(WM_APP, WM_GETTEXTLENGTH, OnThird)
    END_MSG_MAP()

private:
    // Shared body of the three handlers. Index 0 logs '1' and returns 10, index 2 logs '3' and
    // returns 30, so the log shows which entries ran and the result shows whose answer was used.
    LRESULT Run(int index, BOOL& handled)
    {
        log += static_cast<char>('1' + index);
        EXPECT_TRUE(handled) << "the flag is set before each handler runs";
        // The flag is written just to pass the message on; keeping it relies on the TRUE set
        // before the call.
        if (passOn[index])
            handled = FALSE;
        return 10 * (index + 1);
    }
    LRESULT OnFirst(UINT, WPARAM, LPARAM, BOOL& handled) { return Run(0, handled); }
    LRESULT OnSecond(UINT, WPARAM, LPARAM, BOOL& handled) { return Run(1, handled); }
    LRESULT OnThird(UINT, WPARAM, LPARAM, BOOL& handled) { return Run(2, handled); }
};

// log lists the entries that ran, including those that passed the message on.
struct OrderCase {
    const char* name;
    bool passOn[3];
    LRESULT result;
    const char* log;
};

} // namespace

TEST(MessageMap, EntriesRunInOrderAndTheFirstHandledOneWins)
{
    // In the third case entries 1 and 2 clear the flag, their 10 and 20 are dropped, and entry 3
    // keeps the message: result 30, log "123". When the last one clears it too, 30 is dropped and
    // the default procedure answers 4.
    const OrderCase cases[] = {
        {"first keeps it", {false, false, false}, 10, "1"},
        {"first passes", {true, false, false}, 20, "12"},
        {"first two pass", {true, true, false}, 30, "123"},
        {"all pass: default procedure", {true, true, true}, kDefaultTextLength, "123"},
    };
    TestWindow host;
    OrderWindow window;
    ASSERT_TRUE(window.Create(host, nullptr, kText));
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::copy(std::begin(c.passOn), std::end(c.passOn), std::begin(window.passOn));
        // One window serves all cases, so digits from earlier messages must go first.
        window.log.clear();
        EXPECT_EQ(window.SendMessage(WM_GETTEXTLENGTH), c.result);
        EXPECT_EQ(window.log, c.log);
    }
}

TEST(MessageMap, SecondMessageOfAPairReachesOnlyItsEntry)
{
    TestWindow host;
    OrderWindow window;
    ASSERT_TRUE(window.Create(host, nullptr, kText));
    // Index 2 returns 10 * 3 = 30, and the log shows that the two earlier entries were not tried.
    EXPECT_EQ(window.SendMessage(WM_APP), 30);
    EXPECT_EQ(window.log, "3");
}

TEST(MessageMap, OtherMapIdsHandleNothing)
{
    TestWindow host;
    OrderWindow window;
    ASSERT_TRUE(window.Create(host, nullptr, kText));
    for (DWORD mapId : {1u, 2u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(mapId);
        // An arbitrary start value: finding it unchanged shows that an unhandled message leaves
        // the result alone.
        LRESULT result = 12345;
        // Called directly instead of through SendMessage, because the window procedure would hide
        // the FALSE behind the default answer.
        EXPECT_FALSE(window.ProcessWindowMessage(window, WM_GETTEXTLENGTH, 0, 0, result, mapId));
        EXPECT_EQ(result, 12345);
        EXPECT_EQ(window.log, "");
    }
    LRESULT result = 0;
    // The same call with map 0 is handled, so the failures above come from the ID and not from the
    // way of calling.
    EXPECT_TRUE(window.ProcessWindowMessage(window, WM_GETTEXTLENGTH, 0, 0, result, 0));
    EXPECT_EQ(result, 10);
}

namespace {

// The outer handler sends a second message to its own window while it runs, as a modal loop
// inside a handler does.
class NestingWindow : public ATL::CWindowImpl<NestingWindow> {
public:
    bool outerPassesOn = false;
    bool innerHandles = false;
    LRESULT innerResult = -1;
    // Neither TRUE nor FALSE, so a first run that never stored the flag is noticed.
    BOOL flagAfterNested = -1;

    BEGIN_MSG_MAP_EX(NestingWindow)
        MESSAGE_HANDLER(WM_GETTEXTLENGTH, OnOuter)
        MESSAGE_HANDLER(WM_APP, OnInner)
    END_MSG_MAP()

private:
    LRESULT OnOuter(UINT, WPARAM, LPARAM, BOOL& handled)
    {
        // The flag is cleared before the nested send, so that the inner dispatch has a value it
        // could overwrite.
        if (outerPassesOn)
            handled = FALSE;
        innerResult = SendMessage(WM_APP);
        // Reads the handler's own flag after the inner dispatch has set and restored its state; it
        // must still be what the outer handler left.
        flagAfterNested = handled;
        return 77;
    }
    LRESULT OnInner(UINT, WPARAM, LPARAM, BOOL& handled)
    {
        // Writes the flag in both cases, opposite to the outer choice in two of the four test
        // rows.
        handled = innerHandles ? TRUE : FALSE;
        // Reaches the sender only if the flag is TRUE; otherwise the default procedure's 0 for
        // WM_APP does.
        return 5;
    }
};

struct NestingCase {
    const char* name;
    bool outerPassesOn;
    bool innerHandles;
    LRESULT outerResult;
    LRESULT innerResult;
    BOOL flagAfterNested;
};

} // namespace

TEST(MessageMap, NestedDispatchLeavesTheOuterHandledFlagAlone)
{
    // In the second row the outer handler clears its flag, then the inner one sets TRUE and
    // returns 5. If that TRUE leaked out, the outer 77 would be the answer; the flag stays FALSE,
    // so the default procedure gives 4.
    const NestingCase cases[] = {
        {"inner clears, outer still handled", false, false, 77, 0, TRUE},
        {"inner handles, outer still passed on", true, true, kDefaultTextLength, 5, FALSE},
        {"both handle", false, true, 77, 5, TRUE},
        {"both pass on", true, false, kDefaultTextLength, 0, FALSE},
    };
    TestWindow host;
    NestingWindow window;
    ASSERT_TRUE(window.Create(host, nullptr, kText));
    for (const NestingCase& c : cases) {
        SCOPED_TRACE(c.name);
        window.outerPassesOn = c.outerPassesOn;
        window.innerHandles = c.innerHandles;
        // Must come before the two field checks, since this send fills them.
        EXPECT_EQ(window.SendMessage(WM_GETTEXTLENGTH), c.outerResult);
        EXPECT_EQ(window.innerResult, c.innerResult);
        EXPECT_EQ(window.flagAfterNested, c.flagAfterNested);
    }
}

TEST(MessageMap, FlagIsRestoredAfterEachDispatch)
{
    TestWindow host;
    OrderWindow window;
    ASSERT_TRUE(window.Create(host, nullptr, kText));
    // Both ways out of a dispatch are covered: handled by the first entry, and passed on by all
    // three.
    for (bool passOn : {false, true}) {
        SCOPED_TRACE(passOn);
        window.passOn[0] = window.passOn[1] = window.passOn[2] = passOn;
        // The member must return to the value it had before the dispatch, not to a fixed TRUE or
        // FALSE. Nested dispatch depends on this, because inner and outer messages share the
        // member.
        window.m_bMsgHandled = 7; // a value no dispatch writes
        window.SendMessage(WM_GETTEXTLENGTH);
        EXPECT_EQ(window.m_bMsgHandled, 7);
    }
}

namespace {

class PlainWindow : public ATL::CWindowImpl<PlainWindow> {
public:
    int finalMessages = 0;
    HWND finalWindow = nullptr;
    BEGIN_MSG_MAP_EX(PlainWindow)
        MESSAGE_HANDLER(WM_APP, OnApp)
    END_MSG_MAP()
    void OnFinalMessage(HWND window) override
    {
        ++finalMessages;
        finalWindow = window;
    }

private:
    // The default procedure answers WM_APP with 0, so 1 proves that the map is still attached.
    LRESULT OnApp(UINT, WPARAM, LPARAM, BOOL&) { return 1; }
};

} // namespace

TEST(MessageMap, UnhandledMessagesReachTheDefaultProcedure)
{
    TestWindow host;
    PlainWindow window;
    RECT rect = {10, 20, 110, 70};
    ASSERT_TRUE(window.Create(host, rect, L"created"));

    wchar_t text[32] = {};
    ::GetWindowTextW(window, text, 32); // the name went through WM_NCCREATE's default handling
    EXPECT_STREQ(text, L"created");
    ASSERT_TRUE(::SetWindowTextW(window, L"round trip"));
    // WM_GETTEXT returns the characters copied without the terminator, and "round trip" has 10.
    EXPECT_EQ(window.SendMessage(WM_GETTEXT, 32, reinterpret_cast<LPARAM>(text)), 10);
    EXPECT_STREQ(text, L"round trip");

    POINT inside = {50, 25};
    // WM_NCHITTEST carries screen coordinates, hence the conversion.
    window.ClientToScreen(&inside);
    EXPECT_EQ(window.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(inside.x, inside.y)), HTCLIENT);
    // The window is 110 - 10 = 100 wide, so client x 150 lies 50 beyond its right edge.
    POINT outside = {150, 25};
    window.ClientToScreen(&outside);
    EXPECT_EQ(window.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(outside.x, outside.y)), HTNOWHERE);
}

TEST(MessageMap, FinalMessageComesWithTheLastMessageAndUnbinds)
{
    TestWindow host;
    PlainWindow window;
    // Kept separately because m_hWnd is null once the window is destroyed.
    const HWND handle = window.Create(host);
    ASSERT_TRUE(handle);
    EXPECT_EQ(window.m_hWnd, handle);
    // Destruction is synchronous: the last message has been handled when the call returns, so the
    // checks need no message loop.
    ASSERT_TRUE(window.DestroyWindow());
    EXPECT_EQ(window.finalMessages, 1);
    EXPECT_EQ(window.finalWindow, handle);
    EXPECT_EQ(window.m_hWnd, nullptr);
}

TEST(MessageMap, WindowOutlivingItsObjectFallsBackToTheDefaultProcedure)
{
    TestWindow host;
    // Declared outside the scope so that the handle outlives the C++ object bound to it.
    HWND handle;
    {
        PlainWindow window;
        handle = window.Create(host, nullptr, L"orphan");
        ASSERT_TRUE(handle);
        // Shows that the map answers while the object lives; without it the 0 below would prove
        // little.
        EXPECT_EQ(::SendMessageW(handle, WM_APP, 0, 0), 1);
    }
    EXPECT_EQ(::SendMessageW(handle, WM_APP, 0, 0), 0); // no map any more, and no crash
    ASSERT_TRUE(::SetWindowTextW(handle, L"still works"));
    wchar_t text[32] = {};
    ::GetWindowTextW(handle, text, 32);
    EXPECT_STREQ(text, L"still works");
    // No object owns the window any more, so it is destroyed through the raw handle.
    EXPECT_TRUE(::DestroyWindow(handle));
}

namespace {

// Records what the handlers see while Create is still running, since the caller cannot observe
// that stage from outside.
class CreateWindowProbe : public ATL::CWindowImpl<CreateWindowProbe> {
public:
    // Returned from WM_CREATE: 0 lets creation go on, -1 makes Windows destroy the window and
    // creation fail.
    LRESULT createResult = 0;
    HWND boundInCreate = nullptr;
    HWND handleInCreate = nullptr;
    void* createParam = nullptr;
    std::wstring nameInCreate;
    bool sawNcCreate = false;

    BEGIN_MSG_MAP_EX(CreateWindowProbe)
        MESSAGE_HANDLER(WM_NCCREATE, OnNcCreate)
        MSG_WM_CREATE(OnCreate)
        COMMAND_ID_HANDLER(5001, OnCommand)
    END_MSG_MAP()

    WORD code = 0;
    WORD id = 0;
    HWND control = nullptr;

private:
    LRESULT OnNcCreate(UINT, WPARAM, LPARAM, BOOL& handled)
    {
        sawNcCreate = true; // the very first messages already run the map
        // The default procedure must see WM_NCCREATE: it stores the window text and returns TRUE.
        // Keeping the message with result 0 would abort the creation.
        handled = FALSE;
        return 0;
    }
    LRESULT OnCreate(const CREATESTRUCTW* create)
    {
        // The handle is already bound here, before Create has returned it, so handlers can use the
        // window's methods.
        boundInCreate = m_hWnd;
        createParam = create->lpCreateParams;
        // The text is copied because the structure belongs to the running message, and a null name
        // becomes an empty string since std::wstring must not be built from a null pointer.
        nameInCreate = create->lpszName ? create->lpszName : L"";
        return createResult;
    }
    LRESULT OnCommand(WORD notifyCode, WORD commandId, HWND from, BOOL&)
    {
        code = notifyCode;
        id = commandId;
        control = from;
        return 99;
    }
};

} // namespace

TEST(MessageMap, CreateMessageIsCrackedAndItsResultDecides)
{
    TestWindow host;
    int param = 0;
    CreateWindowProbe window;
    // Just the address of param matters: it must arrive unchanged in lpCreateParams.
    const HWND handle = window.Create(host, nullptr, L"probe", 0, 0, 0U, &param);
    ASSERT_TRUE(handle);
    EXPECT_TRUE(window.sawNcCreate);
    EXPECT_EQ(window.boundInCreate, handle);
    EXPECT_EQ(window.createParam, &param);
    EXPECT_EQ(window.nameInCreate, L"probe");

    CreateWindowProbe refused;
    refused.createResult = -1;
    // The refusal comes after WM_NCCREATE has been seen, so the object was bound by then; the null
    // m_hWnd below shows that a failed creation unbinds it again.
    EXPECT_EQ(refused.Create(host), nullptr);
    EXPECT_TRUE(refused.sawNcCreate);
    EXPECT_EQ(refused.m_hWnd, nullptr);
}

TEST(MessageMap, CommandEntryMatchesItsIdAndCracksTheArguments)
{
    TestWindow host;
    CreateWindowProbe window;
    ASSERT_TRUE(window.Create(host));
    const HWND from = host; // any window handle serves as the control argument
    // The low word of wParam is the ID and the high word the notification code. Both are nonzero
    // and different, so swapped or dropped halves would show.
    EXPECT_EQ(window.SendMessage(WM_COMMAND, MAKEWPARAM(5001, BN_DOUBLECLICKED), reinterpret_cast<LPARAM>(from)),
              99);
    EXPECT_EQ(window.code, BN_DOUBLECLICKED);
    EXPECT_EQ(window.id, 5001);
    EXPECT_EQ(window.control, from);

    // The first command left 5001 here; after the reset, a 0 proves that 5002 did not reach the
    // handler. The result 0 is the default procedure's.
    window.id = 0;
    EXPECT_EQ(window.SendMessage(WM_COMMAND, MAKEWPARAM(5002, 0), 0), 0);
    EXPECT_EQ(window.id, 0);
}

namespace {

// Its handler deletes the object (as a parent may delete a control inside the control's own
// notification), in the message itself or in one its handler sends on to the window; the destructor
// destroys the window or leaves it alive. The block is read right after the deletion.
class SelfDeletingWindow : public ATL::CWindowImpl<SelfDeletingWindow> {
public:
    bool destroyWindowToo = true;
    // Deletes the window's object and reads its block, as the one who owns it would: from outside.
    static inline void (*s_delete)(SelfDeletingWindow* window) = nullptr;

    BEGIN_MSG_MAP_EX(SelfDeletingWindow)
        MESSAGE_HANDLER(WM_APP, OnDelete)
        MESSAGE_HANDLER(WM_APP + 1, OnSendDelete)
        MESSAGE_HANDLER2(WM_APP, WM_APP + 1, OnNeverAfterDeletion)
    END_MSG_MAP()

    ~SelfDeletingWindow() override
    {
        if (destroyWindowToo && m_hWnd)
            DestroyWindow();
    }

private:
    LRESULT OnDelete(UINT, WPARAM, LPARAM, BOOL& handled)
    {
        handled = FALSE; // even an entry that passes the message on ends the search once the object is gone
        s_delete(this);
        return 42;
    }
    LRESULT OnSendDelete(UINT, WPARAM, LPARAM, BOOL&)
    {
        const HWND window = m_hWnd;
        return ::SendMessageW(window, WM_APP, 0, 0) + 1;
    }
    LRESULT OnNeverAfterDeletion(UINT, WPARAM, LPARAM, BOOL&)
    {
        ADD_FAILURE() << "an entry ran on the deleted object";
        return 0;
    }
};

} // namespace

TEST(MessageMap, AHandlerThatDeletesItsObjectLeavesTheFreedBlockUntouched)
{
    struct Case {
        const char* name;
        bool destroyWindowToo;
        UINT message;
        LRESULT result;
    };
    const Case cases[] = {
        {"window destroyed with it", true, WM_APP, 42},
        {"window left alive", false, WM_APP, 42},
        {"deleted in a nested message", true, WM_APP + 1, 43},
        {"deleted in a nested message, window left alive", false, WM_APP + 1, 43},
    };
    static std::vector<unsigned char> afterDeletion;
    static const void* block = nullptr;
    SelfDeletingWindow::s_delete = [](SelfDeletingWindow* window) {
        delete window;
        testsupport::PeekBytes(block, afterDeletion);
    };
    TestWindow host;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* window = new SelfDeletingWindow();
        afterDeletion.assign(sizeof(SelfDeletingWindow), 0);
        std::vector<unsigned char> afterReturn(sizeof(SelfDeletingWindow), 0);
        window->destroyWindowToo = c.destroyWindowToo;
        block = window;
        const HWND handle = window->Create(host);
        ASSERT_TRUE(handle);

        EXPECT_EQ(::SendMessageW(handle, c.message, 0, 0), c.result);
        testsupport::PeekBytes(block, afterReturn);

        // The heap keeps its links to a free block in its first two and its last pointer-sized slots.
        for (size_t i = 2 * sizeof(void*); i < afterReturn.size() - sizeof(void*); ++i)
            ASSERT_EQ(afterReturn[i], afterDeletion[i]) << "the freed object was written at offset " << i;
        EXPECT_TRUE(testsupport::AllHeapsValid());
        EXPECT_EQ(::IsWindow(handle) != FALSE, !c.destroyWindowToo);
        if (::IsWindow(handle)) {
            EXPECT_EQ(::SendMessageW(handle, WM_APP, 0, 0), 0); // the default procedure now
            ::DestroyWindow(handle);
        }
    }
}
