/* libTitle.h: everything that crosses between a host and libTitle.dll, in plain C.
 *
 * Compiles as C99 and as C++. Hosts built with another compiler, another C++ library or in another
 * language use this header with LIBTITLE_OPTION_PLAIN_C: then only the types below cross (integers,
 * pointers, RECT, wide strings and the GDI+ flat API's handles), and neither side frees what the other
 * allocated. The C++ headers (libTitle/module/ModuleHost.h, TitlebarParams.h) describe the C++ way,
 * which shares std::map and std::wstring objects and needs the module's own toolchain.
 *
 * The record and the command names are the same in both ways; this header is their one definition. */
#ifndef LIBTITLE_LIBTITLE_H
#define LIBTITLE_LIBTITLE_H

#include <limits.h>
#include <stddef.h>
#include <stdint.h>
#include <string.h>
#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__cplusplus) && __cplusplus >= 201103L
#define LIBTITLE_STATIC_ASSERT(condition, name) static_assert(condition, #name)
#elif defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L
#define LIBTITLE_STATIC_ASSERT(condition, name) _Static_assert(condition, #name)
#else
/* C99: an array of negative size stops the build. */
#define LIBTITLE_STATIC_ASSERT(condition, name) typedef char libtitle_layout_##name[(condition) ? 1 : -1]
#endif

/* The command record: carries every request between host and module, in both directions. 104 bytes,
 * little-endian, in one of two fixed layouts: the 32-bit one (32-bit pointers and handles) in 32-bit
 * processes and the 64-bit one (64-bit pointers and handles, the same fields in the same order) in 64-bit
 * processes; a 64-bit host loads the 64-bit libTitle.dll. The sender zeroes all 104 bytes, sets `command`
 * and the fields of its command, calls the peer synchronously and reads the answer back from the same
 * record. Strings are NUL-terminated narrow strings owned by the sender, valid for the call.
 *
 *   field     32-bit           64-bit
 *   arg       0x00  8 bytes    0x00  8 bytes
 *   kind      0x0C  4 bytes    0x0C  4 bytes
 *   command   0x10  4 bytes    0x10  8 bytes
 *   key       0x14  4 bytes    0x18  8 bytes
 *   value     0x20  8 bytes    0x20  8 bytes
 *   data      0x28  4 bytes    0x28  8 bytes
 *   hwnd      0x48  4 bytes    0x48  8 bytes
 *   context   0x4C  4 bytes    0x50  8 bytes
 * Every other byte is unused and stays zero. */
typedef struct ModuleCommand {
    int64_t arg;         /* 0x00 integer argument (LIBTITLE_COMMAND_MODULE_LOADED: the category, 1) */
    uint8_t reserved08[4];
    uint32_t kind;       /* 0x0C 1 in registration records, 0 otherwise */
    const char* command; /* 0x10 command name, compared byte for byte, case-sensitive */
#if defined(_WIN64)
    const char* key;     /* 0x18 string argument: a font key, a URL key or an image key */
#else
    const char* key;     /* 0x14 string argument: a font key, a URL key or an image key */
    uint8_t reserved18[8];
#endif
    int64_t value;       /* 0x20 integer argument or answer */
    void* data;          /* 0x28 pointer argument or answer */
#if defined(_WIN64)
    uint8_t reserved30[24];
#else
    uint8_t reserved2C[28];
#endif
    HWND hwnd;           /* 0x48 window argument and answer of LIBTITLE_COMMAND_CREATE_TITLEBAR */
#if defined(_WIN64)
    uintptr_t context;   /* 0x50 the host structure's context, in registration records */
    uint8_t reserved58[16];
#else
    uint32_t context;    /* 0x4C the host structure's context, in registration records */
    uint8_t reserved50[24];
#endif
} ModuleCommand;

/* A compiler that lays the record out otherwise (packing, another pointer size) stops here: the module
 * would read every field from the wrong bytes. */
LIBTITLE_STATIC_ASSERT(sizeof(ModuleCommand) == 0x68, record_is_104_bytes);
LIBTITLE_STATIC_ASSERT(offsetof(ModuleCommand, arg) == 0x00, arg_at_0x00);
LIBTITLE_STATIC_ASSERT(offsetof(ModuleCommand, kind) == 0x0C, kind_at_0x0C);
LIBTITLE_STATIC_ASSERT(offsetof(ModuleCommand, command) == 0x10, command_at_0x10);
LIBTITLE_STATIC_ASSERT(offsetof(ModuleCommand, value) == 0x20, value_at_0x20);
LIBTITLE_STATIC_ASSERT(offsetof(ModuleCommand, data) == 0x28, data_at_0x28);
LIBTITLE_STATIC_ASSERT(offsetof(ModuleCommand, hwnd) == 0x48, hwnd_at_0x48);
#if defined(_WIN64)
LIBTITLE_STATIC_ASSERT(sizeof(void*) == 8, pointers_are_64_bit);
LIBTITLE_STATIC_ASSERT(sizeof(HWND) == 8, handles_are_64_bit);
LIBTITLE_STATIC_ASSERT(offsetof(ModuleCommand, key) == 0x18, key_at_0x18);
LIBTITLE_STATIC_ASSERT(offsetof(ModuleCommand, context) == 0x50, context_at_0x50);
LIBTITLE_STATIC_ASSERT(sizeof(((ModuleCommand*)0)->context) == 8, context_is_64_bit);
#else
LIBTITLE_STATIC_ASSERT(sizeof(void*) == 4, pointers_are_32_bit);
LIBTITLE_STATIC_ASSERT(sizeof(HWND) == 4, handles_are_32_bit);
LIBTITLE_STATIC_ASSERT(offsetof(ModuleCommand, key) == 0x14, key_at_0x14);
LIBTITLE_STATIC_ASSERT(offsetof(ModuleCommand, context) == 0x4C, context_at_0x4C);
LIBTITLE_STATIC_ASSERT(sizeof(((ModuleCommand*)0)->context) == 4, context_is_32_bit);
#endif

/* The host's send entry and the module's handler: cdecl, the caller pops the argument (64-bit Windows has
 * one calling convention, which the keyword names there too). */
typedef void(__cdecl* ModuleSendFunction)(ModuleCommand* record);

/* The host structure of the plain C way: the same four pointer-sized words as the C++ way's ModuleHost
 * (16 bytes in 32-bit processes, 32 in 64-bit ones), with the image table left null (the module asks for
 * each image with LIBPLATFORM_COMMAND_GET_IMAGE). Owned by the host and kept valid while the module is
 * loaded. */
typedef struct LibTitleHost {
    ModuleSendFunction send;    /* word 0: the host's send entry, read afresh for every send */
    ModuleSendFunction handler; /* word 1: written by RegisterModule with the module's command handler */
#if defined(_WIN64)
    uintptr_t context;          /* word 2: opaque; copied into each registration record */
#else
    uint32_t context;           /* word 2: opaque; copied into each registration record */
#endif
    void* imageTable;           /* word 3: null in the plain C way */
} LibTitleHost;

LIBTITLE_STATIC_ASSERT(sizeof(LibTitleHost) == 4 * sizeof(void*), host_is_four_words);
LIBTITLE_STATIC_ASSERT(offsetof(LibTitleHost, handler) == 1 * sizeof(void*), handler_is_word_1);
LIBTITLE_STATIC_ASSERT(offsetof(LibTitleHost, context) == 2 * sizeof(void*), context_is_word_2);
LIBTITLE_STATIC_ASSERT(offsetof(LibTitleHost, imageTable) == 3 * sizeof(void*), image_table_is_word_3);

/* The module's only export, looked up as "RegisterModule". The host calls it once, before anything else. */
typedef void(__cdecl* LibTitleRegisterFunction)(LibTitleHost* host);

/* What `data` points to in LIBTITLE_COMMAND_CREATE_TITLEBAR in the plain C way. Owned by the host; the
 * module reads it during the call only and copies the title (null: no title). 20 bytes in 32-bit
 * processes, 24 in 64-bit ones. */
typedef struct LibTitleCreateParams {
    RECT rect;            /* 0x00 the bar's place in the parent's client coordinates */
    const wchar_t* title; /* 0x10 NUL-terminated */
} LibTitleCreateParams;

LIBTITLE_STATIC_ASSERT(sizeof(RECT) == 16, rect_is_16_bytes);
LIBTITLE_STATIC_ASSERT(sizeof(wchar_t) == 2, wchar_is_utf16);
LIBTITLE_STATIC_ASSERT(offsetof(LibTitleCreateParams, title) == 0x10, title_at_0x10);
#if defined(_WIN64)
LIBTITLE_STATIC_ASSERT(sizeof(LibTitleCreateParams) == 0x18, create_params_are_24_bytes);
#else
LIBTITLE_STATIC_ASSERT(sizeof(LibTitleCreateParams) == 0x14, create_params_are_20_bytes);
#endif

/* Commands of this module. "in": the host sends it to the module's handler; "out": the module sends it. */
#define LIBTITLE_COMMAND_CREATE_TITLEBAR "LIBTITLE_COMMAND_CREATE_TITLEBAR"       /* in: hwnd = parent, data = create parameters; answer hwnd */
#define LIBTITLE_COMMAND_CHANGE_SIZE "LIBTITLE_COMMAND_CHANGE_SIZE"               /* in: data = int32_t* new width */
#define LIBTITLE_COMMAND_CHECK_FOR_UPDATE "LIBTITLE_COMMAND_CHECK_FOR_UPDATE"     /* in: re-enable the check; out: user asked */
#define LIBTITLE_COMMAND_CHANGE_TO_MYDEVICE "LIBTITLE_COMMAND_CHANGE_TO_MYDEVICE" /* in: select "My Device" */
#define LIBTITLE_COMMAND_CHANGE_TYPE "LIBTITLE_COMMAND_CHANGE_TYPE"               /* out: value = category 0, 1 or 2 */
#define LIBTITLE_COMMAND_PRESS_MAX_OR_RESET "LIBTITLE_COMMAND_PRESS_MAX_OR_RESET" /* out: maximise/restore asked */
#define LIBTITLE_COMMAND_OPEN_ABOUT "LIBTITLE_COMMAND_OPEN_ABOUT"                 /* out */
#define LIBTITLE_COMMAND_OPEN_FEEDBACK "LIBTITLE_COMMAND_OPEN_FEEDBACK"           /* out */
#define LIBTITLE_COMMAND_MODULE_LOADED "LIBTITLE_COMMAND_MODULE_LOADED"           /* out: arg = 1; answer value != 0: loaded */

/* Commands added since the first release. The module answers each in `value`, so a host can tell whether
 * the module it loaded knows it: an older module leaves the zero of the zeroed record. */
#define LIBTITLE_COMMAND_SET_OPTIONS "LIBTITLE_COMMAND_SET_OPTIONS" /* in, before the create: arg = option bits; answer value = every bit known */
#define LIBTITLE_COMMAND_SET_TITLE "LIBTITLE_COMMAND_SET_TITLE"     /* in: data = const wchar_t* new title (copied); answer value = 1 */
#define LIBTITLE_COMMAND_SET_ACTIVE "LIBTITLE_COMMAND_SET_ACTIVE"   /* in: arg = 1 active, 0 inactive; answer value = 1 */
#define LIBTITLE_COMMAND_FOCUS "LIBTITLE_COMMAND_FOCUS"             /* in: the keyboard focus into the bar, or back out; answer value = 1 when it moved */
#define LIBTITLE_COMMAND_DPI_CHANGED "LIBTITLE_COMMAND_DPI_CHANGED" /* in: data = const RECT* the bar's new place (null: kept); the scale, fonts and images asked again; answer value = 1: the old ones may be freed */
#define LIBTITLE_COMMAND_GET_VERSION "LIBTITLE_COMMAND_GET_VERSION" /* in, at any time after RegisterModule: answer value = the loaded module's LIBTITLE_VERSION, 0xMMmmpp */
#define LIBTITLE_COMMAND_GET_MIN_WIDTH "LIBTITLE_COMMAND_GET_MIN_WIDTH" /* in: answer value = the narrowest bar width at which the tabs and the caption buttons show whole (0: no bar yet) */
#define LIBTITLE_COMMAND_UPDATE_CHECKED "LIBTITLE_COMMAND_UPDATE_CHECKED" /* in: arg = LIBTITLE_UPDATE_...; the outcome told to assistive technology; answer value = 1 */

/* Outcomes of the host's update check, the `arg` of LIBTITLE_COMMAND_UPDATE_CHECKED. */
#define LIBTITLE_UPDATE_UP_TO_DATE 1 /* no newer version */
#define LIBTITLE_UPDATE_FAILED 2     /* the check could not be made */

/* The longest title the bar keeps, in UTF-16 code units: a longer one (at the create or with
 * LIBTITLE_COMMAND_SET_TITLE) is cut to it when copied, never inside a surrogate pair. The bar shows at most
 * its width of a title, so the cut never shows; the module reads no character beyond it. */
#define LIBTITLE_MAX_TITLE_LENGTH 4096

/* Answers in `value` besides the ones each command gives. 0 always means "not known or not carried out":
 * an older module, no bar (yet, or any more), or nothing to do. */
#define LIBTITLE_VALUE_OTHER_THREAD (-1) /* refused: sent from a thread other than the bar's; nothing done */
#define LIBTITLE_VALUE_FAILED (-2) /* not carried out for want of memory or room (the queue full, a system call
                                    * failing); the bar goes on as it was, and the same command may be sent again */

/* Option bits of LIBTITLE_COMMAND_SET_OPTIONS. */
#define LIBTITLE_OPTION_IMAGES_BY_RESOLUTION 0x1 /* an image button's design size is its bitmap's pixel size at the bitmap's resolution */
#define LIBTITLE_OPTION_PLAIN_C 0x2 /* the plain C way: LibTitleCreateParams, LIBPLATFORM_COMMAND_GET_IMAGE, flat GDI+ handles, DPI in percent */
#define LIBTITLE_OPTION_WINDOW_MENU 0x4 /* a right-click on the free bar opens the window menu; without it WM_CONTEXTMENU reaches the host */
#define LIBTITLE_OPTION_CAPTION_HIT_TEST 0x8 /* the top-level window's WM_NCHITTEST answers HTCAPTION, HTMINBUTTON, HTMAXBUTTON, HTCLOSE over the bar */
#define LIBTITLE_OPTION_CLIP_CHILDREN 0x10 /* the bar clips its children: its own redraws leave them alone (a faster resize) */

/* Platform requests the module sends to the host. */
#define LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT "LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT" /* C++: data = new float (module deletes); plain C: value = percent, data null */
#define LIBPLATFORM_COMMAND_GET_GDIPLUS_FONT "LIBPLATFORM_COMMAND_GET_GDIPLUS_FONT"           /* key; C++: data = Gdiplus::Font*; plain C: data = GpFont* (host's) */
#define LIBPLATFORM_COMMAND_GET_FONT "LIBPLATFORM_COMMAND_GET_FONT"                           /* key; answer data = HFONT (host's) */
#define LIBPLATFORM_COMMAND_GET_IMAGE "LIBPLATFORM_COMMAND_GET_IMAGE"                         /* plain C: key = image key; answer data = GpBitmap* (host's) or null */
#define LIBPLATFORM_COMMAND_FIND_URL "LIBPLATFORM_COMMAND_FIND_URL"                           /* key; answer data = const char* (host's) */
#define LIBPLATFORM_COMMAND_OPEN_SETTING "LIBPLATFORM_COMMAND_OPEN_SETTING"                   /* out */

/* The keys the module asks the host for. The user-defaults store it opens and its colour keys: */
#define LIBTITLE_DEFAULTS_STORE "url"
#define LIBTITLE_COLOR_TITLE_FONT "color:font:title"
#define LIBTITLE_COLOR_TITLE_FONT_INACTIVE "color:font:title:inactive" /* while the window is not active */
#define LIBTITLE_COLOR_BACKGROUND "color:title:background"
#define LIBTITLE_COLOR_PART "color:title:background:part"
#define LIBTITLE_COLOR_CATEGORY_SELECT_BACKGROUND "color:title:category:select:background"
#define LIBTITLE_COLOR_CATEGORY_SELECT_FONT "color:title:category:select:font"
#define LIBTITLE_COLOR_CATEGORY_UNSELECT_FONT "color:title:category:unselect:font"
#define LIBTITLE_COLOR_SEPARATOR_LEFT "color:title:sep:left"
#define LIBTITLE_COLOR_SEPARATOR_RIGHT "color:title:sep:right"
#define LIBTITLE_COLOR_CLOSE_HOVER "color:title:close:hover"     /* the close button under the mouse */
#define LIBTITLE_COLOR_CLOSE_PRESSED "color:title:close:pressed" /* the close button held down */
/* The font keys: the title's and the tabs' GDI+ font, the strip's and the menu's GDI font. */
#define LIBTITLE_FONT_TITLE "font:gdiplus:16:bold"
#define LIBTITLE_FONT_STRIP "font:15:normal"
/* The web-address keys of LIBPLATFORM_COMMAND_FIND_URL. */
#define LIBTITLE_URL_HELP "url:help"
#define LIBTITLE_URL_PRODUCT "url:product"
#define LIBTITLE_URL_QUESTION "url:question"
#define LIBTITLE_URL_SUPPORT "url:support"
#define LIBTITLE_URL_FACEBOOK "url:facebook"
#define LIBTITLE_URL_TWITTER "url:twitter"
#define LIBTITLE_URL_GOOGLE "url:google"
/* The image keys, normal and pressed for each caption button, in the strip's order from left to right. */
#define LIBTITLE_IMAGE_HOME_NORMAL "common\\main-home-normal.png"
#define LIBTITLE_IMAGE_HOME_PRESSED "common\\main-home-pressed.png"
#define LIBTITLE_IMAGE_HELP_NORMAL "common\\main-help-normal.png"
#define LIBTITLE_IMAGE_HELP_PRESSED "common\\main-help-pressed.png"
#define LIBTITLE_IMAGE_SETTING_NORMAL "common\\main-setting-normal.png"
#define LIBTITLE_IMAGE_SETTING_PRESSED "common\\main-setting-pressed.png"
#define LIBTITLE_IMAGE_MIN_NORMAL "common\\min-normal.png"
#define LIBTITLE_IMAGE_MIN_PRESSED "common\\min-pressed.png"
#define LIBTITLE_IMAGE_RESET_NORMAL "common\\main-reset-normal.png"
#define LIBTITLE_IMAGE_RESET_PRESSED "common\\main-reset-pressed.png"
#define LIBTITLE_IMAGE_MAXIMIZE_NORMAL "common\\main-maximize-normal.png"
#define LIBTITLE_IMAGE_MAXIMIZE_PRESSED "common\\main-maximize-pressed.png"
#define LIBTITLE_IMAGE_CLOSE_NORMAL "common\\close-normal.png"
#define LIBTITLE_IMAGE_CLOSE_PRESSED "common\\close-pressed.png"
/* Every image key, for an initializer: const char* const keys[] = LIBTITLE_IMAGE_KEYS; */
#define LIBTITLE_IMAGE_KEYS                                                                                   \
    {                                                                                                         \
        LIBTITLE_IMAGE_HOME_NORMAL, LIBTITLE_IMAGE_HOME_PRESSED, LIBTITLE_IMAGE_HELP_NORMAL,                  \
            LIBTITLE_IMAGE_HELP_PRESSED, LIBTITLE_IMAGE_SETTING_NORMAL, LIBTITLE_IMAGE_SETTING_PRESSED,       \
            LIBTITLE_IMAGE_MIN_NORMAL, LIBTITLE_IMAGE_MIN_PRESSED, LIBTITLE_IMAGE_RESET_NORMAL,               \
            LIBTITLE_IMAGE_RESET_PRESSED, LIBTITLE_IMAGE_MAXIMIZE_NORMAL, LIBTITLE_IMAGE_MAXIMIZE_PRESSED,    \
            LIBTITLE_IMAGE_CLOSE_NORMAL, LIBTITLE_IMAGE_CLOSE_PRESSED                                         \
    }
#define LIBTITLE_IMAGE_COUNT 14

/* The index-th image key (0 to LIBTITLE_IMAGE_COUNT - 1) of LIBTITLE_IMAGE_KEYS; null outside. */
static inline const char* LibTitleImageKey(int index)
{
    static const char* const keys[LIBTITLE_IMAGE_COUNT] = LIBTITLE_IMAGE_KEYS;
    return index >= 0 && index < LIBTITLE_IMAGE_COUNT ? keys[index] : NULL;
}

/* Control IDs of the bar's child windows (GetDlgCtrlID, GetWindowLong GWL_ID), for hosts, tests and
 * automation that look for them. A click sends WM_COMMAND with the ID to the control's parent. */
#define LIBTITLE_ID_TAB_MY_DEVICE 5000   /* the "My Device" tab, category 0 */
#define LIBTITLE_ID_TAB_GEARLOFT 5001    /* the "Gearloft" tab, category 1 (when the host answers it loaded) */
#define LIBTITLE_ID_BUTTON_MIN 5050      /* minimise */
#define LIBTITLE_ID_BUTTON_CLOSE 5051    /* close */
#define LIBTITLE_ID_BUTTON_SETTING 5052  /* settings: opens the help and settings menu */
#define LIBTITLE_ID_BUTTON_HOME 5054     /* home: opens "url:product" */
#define LIBTITLE_ID_BUTTON_HELP 5055     /* help: opens "url:help" */
#define LIBTITLE_ID_BUTTON_MAX 5058      /* maximise, shown while the window is not maximised */
#define LIBTITLE_ID_BUTTON_RESTORE 5059  /* restore, shown while it is */

/* Design sizes at 100 % that a host scales for its answers. */
#define LIBTITLE_DESIGN_BAR_HEIGHT 40  /* the height of the create's rectangle */
#define LIBTITLE_DESIGN_TITLE_FONT 16  /* "font:gdiplus:16:bold", in pixels */
#define LIBTITLE_DESIGN_STRIP_FONT 15  /* "font:15:normal", character height in pixels */
#define LIBTITLE_DESIGN_IMAGE_SIZE 24  /* every button image, width and height */

/* The module's one size rule: trunc(design x scale) with the product rounded to single precision,
 * saturated to the int range. Computed here in integers from the float's bits, so that a host gets the
 * module's result under any compiler and floating-point mode (an x87 build multiplies in 80 bits and
 * gets trunc(40 x 1.15) = 45 where the module lays out 46). */

/* p x 2^e, p > 0, rounded to 24 significant bits (ties to even), as a float rounds it. */
static inline void LibTitleRoundToFloat(uint64_t* p, int* e)
{
    int length = 0;
    uint64_t rest = *p;
    while (rest) {
        ++length;
        rest >>= 1;
    }
    if (length > 24) {
        const int shift = length - 24;
        const uint64_t dropped = *p & ((((uint64_t)1) << shift) - 1);
        const uint64_t half = ((uint64_t)1) << (shift - 1);
        *p >>= shift;
        *e += shift;
        if (dropped > half || (dropped == half && (*p & 1))) {
            ++*p;
            if (*p == (((uint64_t)1) << 24)) {
                *p >>= 1;
                ++*e;
            }
        }
    }
}

/* trunc(+-p x 2^e) saturated to the int range. */
static inline int LibTitleTruncate(int negative, uint64_t p, int e)
{
    uint64_t magnitude;
    if (p == 0)
        return 0;
    if (e >= 0) {
        if (e >= 40 || (p << e) >= (((uint64_t)1) << 31))
            return negative ? INT_MIN : INT_MAX;
        magnitude = p << e;
    } else {
        magnitude = -e >= 64 ? 0 : p >> -e;
    }
    return negative ? (int)(-(int64_t)magnitude) : (int)magnitude;
}

/* The design size as the float the module converts it to. */
static inline void LibTitleDesignAsFloat(int design, uint64_t* p, int* e)
{
    *p = design < 0 ? (uint64_t)(-(int64_t)design) : (uint64_t)design;
    *e = 0;
    if (*p)
        LibTitleRoundToFloat(p, e);
}

/* trunc(design x scale) for a scale factor (1.0 = 100 %), as the C++ way answers it. */
static inline int LibTitleScaled(int design, float scale)
{
    uint32_t bits;
    uint64_t p, m;
    int e, exponent, negative;
    memcpy(&bits, &scale, sizeof(bits));
    exponent = (int)((bits >> 23) & 0xFF);
    negative = (design < 0) != ((bits >> 31) != 0);
    if (exponent == 0xFF) {
        if ((bits & 0x7FFFFF) != 0 || design == 0)
            return 0; /* NaN, or 0 x infinity */
        return negative ? INT_MIN : INT_MAX;
    }
    m = exponent ? ((bits & 0x7FFFFF) | 0x800000) : (bits & 0x7FFFFF);
    LibTitleDesignAsFloat(design, &p, &e);
    p *= m;
    e += (exponent ? exponent : 1) - 150;
    if (p == 0)
        return 0;
    LibTitleRoundToFloat(&p, &e);
    return LibTitleTruncate(negative, p, e);
}

/* The scale factor the module makes of a percent answer: (float)percent / 100 in single precision, as
 * mantissa q x 2^e; 0 when the module would not take the answer (0 or less: it stays at 100 %). */
static inline int LibTitlePercentToScale(int percent, uint64_t* q, int* e)
{
    uint64_t n, numerator;
    int shift = 0, ne;
    if (percent <= 0)
        return 0;
    n = (uint64_t)percent;
    ne = 0;
    LibTitleRoundToFloat(&n, &ne);
    while ((n << shift) / 100 < (((uint64_t)1) << 23))
        ++shift;
    numerator = n << shift;
    *q = numerator / 100;
    {
        const uint64_t remainder = numerator % 100;
        if (remainder * 2 > 100 || (remainder * 2 == 100 && (*q & 1)))
            ++*q;
    }
    *e = ne - shift;
    if (*q == (((uint64_t)1) << 24)) {
        *q >>= 1;
        ++*e;
    }
    return 1;
}

/* trunc(design x percent / 100), as the module scales once a plain C host answered `percent` (150 for
 * 150 %). A percent the module does not take (0 or less) gives the 100 % size, as the module keeps 100 %. */
static inline int LibTitleScaledPercent(int design, int percent)
{
    uint64_t q, p;
    int e, scaleExponent;
    if (!LibTitlePercentToScale(percent, &q, &scaleExponent))
        return LibTitleScaled(design, 1.0f);
    LibTitleDesignAsFloat(design, &p, &e);
    if (p == 0)
        return 0;
    p *= q;
    e += scaleExponent;
    LibTitleRoundToFloat(&p, &e);
    return LibTitleTruncate(design < 0, p, e);
}

/* The fonts a host answers, as functions of the scale. The module scales no font: it draws with what it
 * is answered. */

/* The em size in pixels (GDI+ UnitPixel) of the font "font:gdiplus:16:bold", the title's and the tabs':
 * 16 x scale in single precision, not truncated (GDI+ takes a fractional size). */
static inline float LibTitleTitleFontSize(float scale)
{
    return (float)((float)LIBTITLE_DESIGN_TITLE_FONT * scale);
}

/* The same for a plain C host's percent: 16 x the scale the module makes of the percent. */
static inline float LibTitleTitleFontSizePercent(int percent)
{
    return LibTitleTitleFontSize(percent > 0 ? (float)((float)percent / 100.0f) : 1.0f);
}

/* The character height in pixels (a negative lfHeight) of the GDI font "font:15:normal", the caption
 * buttons' and the menu's: trunc(15 x scale), the module's size rule. */
static inline int LibTitleStripFontHeight(float scale)
{
    return LibTitleScaled(LIBTITLE_DESIGN_STRIP_FONT, scale);
}

static inline int LibTitleStripFontHeightPercent(int percent)
{
    return LibTitleScaledPercent(LIBTITLE_DESIGN_STRIP_FONT, percent);
}

#ifdef __cplusplus
}
#endif

#endif /* LIBTITLE_LIBTITLE_H */
