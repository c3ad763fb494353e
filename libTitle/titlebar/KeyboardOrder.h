#pragma once
// The bar's keyboard order, as positions 0..count-1: the tab row (one stop), then the caption buttons
// that can take the focus, left to right. Tab goes to the next stop and Shift+Tab to the previous one,
// round from the last to the first; a position outside the order starts at the first (or, backwards,
// the last). -1 when there is no stop at all.
inline int NextKeyboardStop(int count, int current, bool backwards)
{
    if (count <= 0)
        return -1;
    if (current < 0 || current >= count)
        return backwards ? count - 1 : 0;
    return backwards ? (current + count - 1) % count : (current + 1) % count;
}
