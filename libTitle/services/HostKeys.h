#pragma once
// The keys the module asks the host for: the user-defaults store and its colour keys, the font keys of
// the font requests, the web-address keys of LIBPLATFORM_COMMAND_FIND_URL and the translation domain.
// A host answers them; the reference host and the tests read them from here. Each is libTitle.h's, the
// C header that hosts see.
#include "libTitle/libTitle.h"

namespace HostKeys {

// The user-defaults store the module opens (BASUserDefaults::GetUserDefaults).
constexpr const char* kDefaultsStore = LIBTITLE_DEFAULTS_STORE;
// The translation domain of every text the module shows (wxGetTranslation).
constexpr const wchar_t* kTranslationDomain = L"Title";

// Colour keys of the store.
constexpr const char* kTitleFontColor = LIBTITLE_COLOR_TITLE_FONT;
// The title's colour while the window is not active (LIBTITLE_COMMAND_SET_ACTIVE).
constexpr const char* kTitleInactiveFontColor = LIBTITLE_COLOR_TITLE_FONT_INACTIVE;
constexpr const char* kBackgroundColor = LIBTITLE_COLOR_BACKGROUND;
constexpr const char* kPartColor = LIBTITLE_COLOR_PART;
constexpr const char* kCategorySelectBackgroundColor = LIBTITLE_COLOR_CATEGORY_SELECT_BACKGROUND;
constexpr const char* kCategorySelectFontColor = LIBTITLE_COLOR_CATEGORY_SELECT_FONT;
constexpr const char* kCategoryUnselectFontColor = LIBTITLE_COLOR_CATEGORY_UNSELECT_FONT;
constexpr const char* kSeparatorLeftColor = LIBTITLE_COLOR_SEPARATOR_LEFT;
constexpr const char* kSeparatorRightColor = LIBTITLE_COLOR_SEPARATOR_RIGHT;
// The close button's fill under the mouse and while pressed; its glyph takes white or black, whichever
// stands out more.
constexpr const char* kCloseHoverColor = LIBTITLE_COLOR_CLOSE_HOVER;
constexpr const char* kClosePressedColor = LIBTITLE_COLOR_CLOSE_PRESSED;

// Font keys: the title's and the tabs' GDI+ font, the strip's and the menu's GDI font.
constexpr const char* kTitleFont = LIBTITLE_FONT_TITLE;
constexpr const char* kStripFont = LIBTITLE_FONT_STRIP;

// Web-address keys.
constexpr const char* kUrlHelp = LIBTITLE_URL_HELP;
constexpr const char* kUrlProduct = LIBTITLE_URL_PRODUCT;
constexpr const char* kUrlQuestion = LIBTITLE_URL_QUESTION;
constexpr const char* kUrlSupport = LIBTITLE_URL_SUPPORT;
constexpr const char* kUrlFacebook = LIBTITLE_URL_FACEBOOK;
constexpr const char* kUrlTwitter = LIBTITLE_URL_TWITTER;
constexpr const char* kUrlGoogle = LIBTITLE_URL_GOOGLE;
constexpr const char* kUrlKeys[] = {kUrlHelp, kUrlProduct, kUrlQuestion, kUrlSupport,
                                    kUrlFacebook, kUrlTwitter, kUrlGoogle};

} // namespace HostKeys
