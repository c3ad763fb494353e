/*
 * Searches GDI+'s installed encoders for the MIME type image/png and leaves the caller's class ID
 * untouched on failure.
 */
#include "imaging/PngEncoder.h"

#include <gdiplus.h>

#include <cwchar>
#include <vector>

bool PngEncoder::Find(CLSID& clsid)
{
    UINT count = 0;
    UINT bytes = 0;
    if (Gdiplus::GetImageEncodersSize(&count, &bytes) != Gdiplus::Ok || bytes == 0)
        return false;
    // Sized by bytes, not by count: the strings the entries point to lie in the same block.
    std::vector<unsigned char> buffer(bytes);
    auto* encoders = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (Gdiplus::GetImageEncoders(count, bytes, encoders) != Gdiplus::Ok)
        return false;
    for (UINT i = 0; i < count; ++i) {
        if (encoders[i].MimeType && wcscmp(encoders[i].MimeType, L"image/png") == 0) {
            clsid = encoders[i].Clsid;
            return true;
        }
    }
    return false;
}
