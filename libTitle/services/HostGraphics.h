#pragma once
// The host's fonts and images as the module draws with them, whichever way the host answers them: the
// C++ way's Gdiplus objects and image table, or the plain C way's flat GDI+ handles. Either way the
// host's, never freed here.
#include <windows.h>

#include <gdiplus.h>

// The GDI+ font a LIBPLATFORM_COMMAND_GET_GDIPLUS_FONT answer's `data` stands for.
Gdiplus::Font* GdiplusFontFromAnswer(void* data);

// The host's bitmap for an image key: looked up in the image table (operator[], so a missing key is
// added with a null bitmap), or in the plain C way asked for with LIBPLATFORM_COMMAND_GET_IMAGE.
Gdiplus::Bitmap* LookUpHostImage(const char* key);
