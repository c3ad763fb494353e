#pragma once
// The caption button strip's own window object, named and placed: a grouping of the window's controls,
// the buttons that the title bar lists too, so that a client walking the windows meets a named object
// where the strip shows, with the buttons inside, rather than the platform's unnamed default. Its
// keyboard shortcut is Alt+Space: the window menu holds the same window commands.
#include <windows.h>

#include <vector>

#include "libTitle/services/TranslationKeys.h"
#include "libTitle/titlebar/AccessibleElement.h"
#include "libTitle/titlebar/TitlebarAccessible.h"

class StripAccessible final : public AccessibleElement {
public:
    // Made with one reference, which the caller holds; `bar` is the parent it reports.
    StripAccessible(const TitlebarAccessible::Source& source, IAccessible& bar);

protected:
    long Role() const override { return ROLE_SYSTEM_GROUPING; }
    std::wstring Name() const override { return m_source.Translated(TranslationKeys::kWindowControls); }
    HRESULT Parent(IDispatch** parent) override;
    std::vector<std::vector<HWND>> ChildWindows() const override;
    HWND OwnWindow() const override { return m_source.StripWindow(); }
    std::wstring KeyboardShortcut() const override { return m_source.Translated(TranslationKeys::kWindowMenu); }

private:
    ~StripAccessible() override = default;

    const TitlebarAccessible::Source& m_source;
    IAccessible& m_bar; // not held: the bar holds this object and outlives it
};
