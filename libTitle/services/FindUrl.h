#pragma once
// The web-address lookup of the module: the host's answer to LIBPLATFORM_COMMAND_FIND_URL.

// The address the host holds for `urlKey` ("url:help", "url:product", ...), or null when it has none.
// The string is the host's: use it at once, never free it.
const char* FindUrl(const char* urlKey);
