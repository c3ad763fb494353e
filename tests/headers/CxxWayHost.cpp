// A C++ host's use of the C++ way's headers, compiled by check-refusals.sh under settings that change the
// layout of the objects that cross: the headers must stop the build with a message naming cause and fix.
#include "libTitle/module/ModuleHost.h"
#include "libTitle/module/TitlebarParams.h"

int main()
{
    ModuleImageTable images;
    ModuleHost host = {nullptr, nullptr, 0, &images};
    TitlebarParams params;
    params.title = L"Host";
    return host.imageTable == &images && !params.title.empty() ? 0 : 1;
}
