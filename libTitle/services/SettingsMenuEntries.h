#pragma once
// The help and settings menu that the strip's settings button opens: its items from top to bottom, each
// with its translation key and what choosing it does (open a web address the host finds, or send a command).
#include <windows.h>

#include "libTitle/libTitle.h"
#include "libTitle/services/HostKeys.h"

// Menu command IDs: only TrackPopupMenu's return value, never a WM_COMMAND.
enum : UINT {
    ID_MENU_TUTORIAL = 1,
    ID_MENU_SETTINGS = 2,
    ID_MENU_PRODUCT = 4,
    ID_MENU_SUPPORT = 6,
    ID_MENU_FEEDBACK = 7,
    ID_MENU_FAQ = 8,
    ID_MENU_CHECK_UPDATE = 9,
    ID_MENU_ABOUT = 10,
    ID_MENU_FACEBOOK = 11,
    ID_MENU_TWITTER = 12,
    ID_MENU_YOUTUBE = 13,
};

struct MenuEntry {
    UINT id;               // 0: separator
    const wchar_t* text;   // translation key
    const char* urlKey;    // URL entries: the address to open
    const char* command;   // command entries: what to send
};

constexpr MenuEntry kMenuEntries[] = {
    {ID_MENU_TUTORIAL, L"Tutorial", HostKeys::kUrlHelp, nullptr},
    {ID_MENU_FAQ, L"Frequently Asked Questions", HostKeys::kUrlQuestion, nullptr},
    {0, nullptr, nullptr, nullptr},
    {ID_MENU_SETTINGS, L"settings", nullptr, LIBPLATFORM_COMMAND_OPEN_SETTING},
    {ID_MENU_CHECK_UPDATE, L"check-for-updates", nullptr, LIBTITLE_COMMAND_CHECK_FOR_UPDATE},
    {ID_MENU_ABOUT, L"About", nullptr, LIBTITLE_COMMAND_OPEN_ABOUT},
    {0, nullptr, nullptr, nullptr},
    {ID_MENU_PRODUCT, L"Product", HostKeys::kUrlProduct, nullptr},
    {ID_MENU_FEEDBACK, L"Send Us Feedback", nullptr, LIBTITLE_COMMAND_OPEN_FEEDBACK},
    {ID_MENU_SUPPORT, L"support-center", HostKeys::kUrlSupport, nullptr},
    {0, nullptr, nullptr, nullptr},
    {ID_MENU_FACEBOOK, L"facebook-user", HostKeys::kUrlFacebook, nullptr},
    {ID_MENU_TWITTER, L"twitter-user", HostKeys::kUrlTwitter, nullptr},
    {ID_MENU_YOUTUBE, L"youtube-user", HostKeys::kUrlGoogle, nullptr},
};
