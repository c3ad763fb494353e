// A C++ host of the plain C way: libTitle/libTitle.h alone, which holds no standard-library object, so
// the settings the C++ way refuses change nothing here.
#include "libTitle/libTitle.h"

int main()
{
    LibTitleCreateParams params = {{0, 0, 100, LIBTITLE_DESIGN_BAR_HEIGHT}, L"Host"};
    LibTitleHost host = {nullptr, nullptr, 0, nullptr};
    return host.imageTable == nullptr && params.title ? 0 : 1;
}
