// PLACEHOLDER: replaced by the settings and web services implementation.
#include "libTitle/host/BASUserDefaults.h"
#include "libTitle/host/BASUtilityApp.h"

BASUserDefaults* BASUserDefaults::GetUserDefaults(const char*) { static BASUserDefaults store; return &store; }
unsigned long BASUserDefaults::GetRGB(const char*) { return 0; }
void BASUtilityApp::OpenUrl(const char*) {}
