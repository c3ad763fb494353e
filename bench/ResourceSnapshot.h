#pragma once
// What the process holds at one moment: GDI objects, windows (USER objects we can count) and private bytes.
#include <cstddef>

struct ResourceSnapshot {
    int gdiObjects = -1;
    int userObjects = -1; // windows of this thread, children included
    size_t privateBytes = 0;

    static ResourceSnapshot Take();
};
