/*
 * Turns the host's answers into GDI+ objects; PlainCProfile is read at each call, so the options
 * must be settled before the first one.
 */
#include "libTitle/services/HostGraphics.h"

#include "libTitle/services/GdiplusHandleViews.h"
#include "libTitle/services/Globals.h"
#include "libTitle/services/HostRequest.h"

Gdiplus::Font* GdiplusFontFromAnswer(void* data)
{
    if (PlainCProfile())
        return GdiplusHandleViews::Font(static_cast<Gdiplus::GpFont*>(data));
    // Nothing checks this cast: the answer must already be a Gdiplus::Font.
    return static_cast<Gdiplus::Font*>(data);
}

Gdiplus::Bitmap* LookUpHostImage(const char* key)
{
    if (PlainCProfile()) {
        HostRequest request(LIBPLATFORM_COMMAND_GET_IMAGE);
        request.key = key;
        request.Send();
        return GdiplusHandleViews::Bitmap(static_cast<Gdiplus::GpBitmap*>(request.data));
    }
    // Until a table is set, a key gives null.
    return g_imageTable ? (*g_imageTable)[key] : nullptr;
}
