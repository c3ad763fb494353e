// PLACEHOLDER: replaced by the reference host.
#include <windows.h>
int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) { return 0; }
