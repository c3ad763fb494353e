/*
 * Sets up a shown title bar for tests and finds or focuses its controls by id; bar and strip must
 * both be set before Control or Focus is called.
 */
#include "tests/accessibility/TitlebarControlsFixture.h"

#include "libTitle/geometry/CaptionButtons.h"

namespace testsupport {

const NamedControl kNamedControls[9] = {
    {5054, true, L"Product", L"Produkt"},
    {5055, true, L"Tutorial", L"Anleitung"},
    {5052, true, L"Settings", L"Einstellungen"},
    {5050, true, L"Minimize", L"Minimieren"},
    {5059, true, L"Restore", L"Wiederherstellen"},
    {5058, true, L"Maximize", L"Maximieren"},
    {5051, true, L"Close", L"Schlie\u00dfen"},
    {5000, false, L"My Device", L"Mein Ger\u00e4t"},
    {5001, false, L"Gearloft", L"Gearloft"},
};

void TitlebarControlsFixture::CreateShownBar()
{
    ShowParent();
    bar = CreateBar();
    ASSERT_NE(bar, nullptr);
    // The strip is recognised by what it holds: the bar's child that has button 5050 in it.
    for (HWND child : Children(bar))
        if (ChildWithId(child, 5050))
            strip = child;
    ASSERT_NE(strip, nullptr);
    // Drops what the host received during creation, so a test counts only its own commands.
    host.ClearReceived();
}

HWND TitlebarControlsFixture::Control(int id) const
{
    // A caption button of the strip's table, else a tab of the bar.
    return ChildWithId(FindCaptionButton(static_cast<WORD>(id)) ? strip : bar, id);
}

void TitlebarControlsFixture::Focus(int id)
{
    ::SetFocus(Control(id));
    MessagePump::PumpPending();
    ASSERT_EQ(Control(id), ::GetFocus());
}

// Cuts each wchar_t to one char, so ASCII stays as it is but U+05D4 ends as the byte 0xD4.
std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

} // namespace testsupport
