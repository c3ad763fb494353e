/*
 * Asks the host for an address; with no answer written, the zeroed record yields null.
 */
#include "libTitle/services/FindUrl.h"

#include "libTitle/services/HostRequest.h"

const char* FindUrl(const char* urlKey)
{
    HostRequest request(LIBPLATFORM_COMMAND_FIND_URL);
    request.key = urlKey;
    request.Send();
    return static_cast<const char*>(request.data);
}
