#pragma once
// The caption buttons as the strip's table (kCaptionButtons) makes them, for tests that walk or count
// them: their number and order come from the table, never written down again.
#include <cstddef>
#include <vector>

#include "libTitle/geometry/CaptionButtons.h"

namespace testsupport {

// Every button's control ID, left to right (restore before maximise, whose place it shares).
inline std::vector<int> CaptionButtonIds()
{
    std::vector<int> ids;
    for (const CaptionButton& row : kCaptionButtons)
        ids.push_back(row.id);
    return ids;
}

// The buttons a new strip shows, left to right: a button that shares its place with the next one
// (restore, until the window is maximised) is hidden.
inline std::vector<int> ShownCaptionButtonIds()
{
    std::vector<int> ids;
    for (int i = 0; i < kCaptionButtonCount; ++i)
        if (!SharesItsSlot(i))
            ids.push_back(kCaptionButtons[i].id);
    return ids;
}

// The shown button after `id`, left to right; 0 after the last one.
inline int NextShownCaptionButton(int id)
{
    const std::vector<int> shown = ShownCaptionButtonIds();
    for (size_t i = 0; i + 1 < shown.size(); ++i)
        if (shown[i] == id)
            return shown[i + 1];
    return 0;
}

// The 0-based place of `id` among the shown buttons, left to right: from the tab row, the Tab key reaches
// it after place + 1 presses. -1 for a button not shown.
inline int ShownCaptionButtonPlace(int id)
{
    const std::vector<int> shown = ShownCaptionButtonIds();
    for (size_t i = 0; i < shown.size(); ++i)
        if (shown[i] == id)
            return static_cast<int>(i);
    return -1;
}

// The 0-based row of the button with control ID `id`; -1 for none.
inline int CaptionButtonRow(int id)
{
    for (int i = 0; i < kCaptionButtonCount; ++i)
        if (kCaptionButtons[i].id == id)
            return i;
    return -1;
}

} // namespace testsupport
