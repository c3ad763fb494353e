#pragma once
// The floor of a title bar's creation: what any bar of this shape costs to make here, built without
// the module. The host's fonts (made before, as a host makes them) asked for through a recording host, the
// window classes and common controls registered, as many windows nested as the bar's (a bar, two tabs and a
// strip in it, seven buttons in the strip, one of them hidden as the bar hides maximise or restore), one
// tooltip window with three tools, one GDI+ measurement of a label, and a first paint: the bar a fill and
// one line of text, each visible child one block copy. Timed like the bar's creation: from the first
// request to the end of the first paint.
#include <windows.h>

class CreateFloor {
public:
    // Builds the floor in a shown top-level window of `width` x `barHeight` at `scale`; one per process.
    CreateFloor(int width, int barHeight, float scale);
    ~CreateFloor();
    CreateFloor(const CreateFloor&) = delete;
    CreateFloor& operator=(const CreateFloor&) = delete;

    double CreationMicroseconds() const { return m_creationMicroseconds; }
    int Windows() const { return m_windows; }

private:
    HWND m_parent = nullptr;
    int m_windows = 0;
    double m_creationMicroseconds = 0.0;
};
