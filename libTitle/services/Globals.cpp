/*
 * Start values: no host, no image table, scale 1.0, no options.
 */
#include "libTitle/services/Globals.h"

ModuleHost* g_host = nullptr;
ModuleImageTable* g_imageTable = nullptr;
float g_dpiScale = 1.0f;
uint32_t g_options = 0;
