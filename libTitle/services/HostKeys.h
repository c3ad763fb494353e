#pragma once
// The keys the module asks the host for: the user-defaults store and its colour keys, the font keys of
// the font requests, the web-address keys of LIBPLATFORM_COMMAND_FIND_URL and the translation domain.
// A host answers them; the reference host and the tests read them from here.
namespace HostKeys {

// The user-defaults store the module opens (BASUserDefaults::GetUserDefaults).
constexpr const char* kDefaultsStore = "url";
// The translation domain of every text the module shows (wxGetTranslation).
constexpr const wchar_t* kTranslationDomain = L"Title";

// Colour keys of the store.
constexpr const char* kTitleFontColor = "color:font:title";
// The title's colour while the window is not active (LIBTITLE_COMMAND_SET_ACTIVE).
constexpr const char* kTitleInactiveFontColor = "color:font:title:inactive";
constexpr const char* kBackgroundColor = "color:title:background";
constexpr const char* kPartColor = "color:title:background:part";
constexpr const char* kCategorySelectBackgroundColor = "color:title:category:select:background";
constexpr const char* kCategorySelectFontColor = "color:title:category:select:font";
constexpr const char* kCategoryUnselectFontColor = "color:title:category:unselect:font";
constexpr const char* kSeparatorLeftColor = "color:title:sep:left";
constexpr const char* kSeparatorRightColor = "color:title:sep:right";

// Font keys: the title's and the tabs' GDI+ font, the strip's and the menu's GDI font.
constexpr const char* kTitleFont = "font:gdiplus:16:bold";
constexpr const char* kStripFont = "font:15:normal";

// Web-address keys.
constexpr const char* kUrlHelp = "url:help";
constexpr const char* kUrlProduct = "url:product";
constexpr const char* kUrlQuestion = "url:question";
constexpr const char* kUrlSupport = "url:support";
constexpr const char* kUrlFacebook = "url:facebook";
constexpr const char* kUrlTwitter = "url:twitter";
constexpr const char* kUrlGoogle = "url:google";
constexpr const char* kUrlKeys[] = {kUrlHelp, kUrlProduct, kUrlQuestion, kUrlSupport,
                                    kUrlFacebook, kUrlTwitter, kUrlGoogle};

} // namespace HostKeys
