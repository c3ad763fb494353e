#pragma once
// The title bar's accessible object, handed out for its client object: a title bar named by the title,
// whose children are, in visual order, the tab list (TabListAccessible) and then the caption buttons
// of the strip, each answering for itself. The platform here has no standard title bar object to stand
// in, so the bar makes its own.
#include <windows.h>

#include <string>
#include <vector>

#include "libTitle/titlebar/AccessibleElement.h"
#include "winframe/ComRef.h"

class StripAccessible;
class TabListAccessible;

class TitlebarAccessible final : public AccessibleElement {
public:
    // What the objects read from the bar, afresh at every call.
    class Source {
    public:
        virtual HWND BarWindow() const = 0;
        virtual std::wstring Title() const = 0;
        virtual std::vector<HWND> Tabs() const = 0;          // left to right
        virtual std::vector<HWND> StripButtons() const = 0;  // left to right, hidden ones too
        virtual const wchar_t* TabListName() const = 0;
        virtual HWND StripWindow() const = 0;
        // The host's translation of `key`, in the bar's domain.
        virtual const wchar_t* Translated(const wchar_t* key) const = 0;

    protected:
        ~Source() = default;
    };

    // Made with one reference, which the caller holds.
    static TitlebarAccessible* Create(const Source& source);

    // Answers WM_GETOBJECT for the bar's client object with `kept`, made on the first request. False
    // for other objects or when it cannot be handed out.
    static bool AnswerGetObject(WTL::ComRef<TitlebarAccessible>& kept, const Source& source, WPARAM wParam, LPARAM lParam,
                                LRESULT& result);
    // Answers the strip's WM_GETOBJECT for its client object with the strip's object (StripAccessible),
    // a part of the kept object made on the first request. False as AnswerGetObject.
    static bool AnswerStripGetObject(WTL::ComRef<TitlebarAccessible>& kept, const Source& source, WPARAM wParam,
                                     LPARAM lParam, LRESULT& result);
    // Disconnects the kept object, its tab list and the strip's object, and drops the reference.
    static void DisconnectKept(WTL::ComRef<TitlebarAccessible>& kept);

    // The tab list, with a reference for the caller: the parent a tab reports.
    IDispatch* TabList();
    // The bar itself, with a reference for the caller: the parent a caption button reports.
    IDispatch* AsParent();

protected:
    long Role() const override { return ROLE_SYSTEM_TITLEBAR; }
    std::wstring Name() const override { return m_source.Title(); }
    HRESULT Parent(IDispatch** parent) override;
    std::vector<std::vector<HWND>> ChildWindows() const override;
    HRESULT ChildObject(size_t index, const std::vector<HWND>& windows, IDispatch** object) override;
    HWND OwnWindow() const override { return m_source.BarWindow(); }
    // F6, which brings the keyboard into the bar.
    std::wstring KeyboardShortcut() const override;

private:
    explicit TitlebarAccessible(const Source& source);
    ~TitlebarAccessible() override;

    const Source& m_source;
    WTL::ComRef<TabListAccessible> m_tabList;
    WTL::ComRef<StripAccessible> m_strip;
};
