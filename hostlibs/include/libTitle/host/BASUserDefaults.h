#pragma once
// The host's user-defaults store (libBasic.dll).
//
// Colours come from one settings file of the host (BASUserDefaults::SetSettingsFile), UTF-8 text, an
// optional BOM, LF or CRLF line ends:
//
//     # comment            (a line whose first non-blank character is '#' or ';')
//     [url]                (a store: GetUserDefaults("url") reads the lines up to the next [name])
//     color:title:background = #2B2F36
//
// Section names and keys are compared exactly (case-sensitive), blanks around names, keys and values
// are ignored, a value is exactly '#' and six hex digits RRGGBB (either case), no trailing comment.
// A key given twice keeps the last value. A line that is none of the above (no '=', empty key, bad
// value, key before any section, bad section header, control characters or invalid UTF-8) is skipped;
// all problems of one load are reported as ONE line on the host's log (BASUtilityApp::SetLogSink), and
// a file that cannot be read (missing, over 1 MiB, a device, pipe or folder rather than a regular file)
// is reported the same way. The file is read whole and parsed from that one snapshot; a file that
// another program rewrites while it is read is read again (four reads in all), and if it changed during
// each of them the colours stay as they were, reported in one line. Whatever is missing or bad
// answers the default colour of the key (DefaultRGB): a dark title bar for the module's keys, black
// for any other key. Without a settings file every store answers the defaults.
//
// High contrast: while it is on (read at each GetRGB: the system's SPI_GETHIGHCONTRAST, or
// LIBTITLE_HIGH_CONTRAST=1/0 in the environment where the system cannot switch it, as under Wine), the keys
// of the title bar answer the user's system colours of now instead of the settings file or the defaults,
// in every store (the bar reads them again when its host passes on the system's change messages):
//   color:font:title                        COLOR_WINDOWTEXT
//   color:title:background                  COLOR_WINDOW
//   color:title:background:part             COLOR_WINDOW
//   color:title:category:select:background  COLOR_HIGHLIGHT
//   color:title:category:select:font        COLOR_HIGHLIGHTTEXT
//   color:title:category:unselect:font      COLOR_WINDOWTEXT
//   color:title:sep:left                    COLOR_GRAYTEXT
//   color:title:sep:right                   COLOR_GRAYTEXT
//   color:font:title:inactive               COLOR_WINDOWTEXT (not dimmed: readable on the window colour)
//   color:title:close:hover                 COLOR_HIGHLIGHT
//   color:title:close:pressed               COLOR_HIGHLIGHT
// Any other key answers as without high contrast. Off, nothing of this applies.
#include <string>

#include "libTitle/host/LibBasicApi.h"

class LIBBASIC_API BASUserDefaults {
public:
    // The store of that name; never null (a name without a section, or null, gives a store of
    // defaults). The store lives until the library is unloaded.
    static BASUserDefaults* GetUserDefaults(const char* name);
    // The colour under `key` as a COLORREF (0x00BBGGRR); the default for a missing key.
    unsigned long GetRGB(const char* key);

    // Host side. Reads the settings file at `path` now (again, when called again: call it after the
    // file changed); null drops the file and leaves only the defaults. The stores are not replaced,
    // so pointers from GetUserDefaults stay valid.
    static void SetSettingsFile(const wchar_t* path);
    // Host side, for its log: which sections of the settings file have been read through
    // GetUserDefaults, which have not, and which names were asked for but are not in the file (a
    // section "[URL]" where the module asks for "url"):
    //   settings file "C:\app\theme.ini": sections read: [url]; not read: [URL]; missing: [url]
    // Without a settings file: "no settings file: default colours".
    static std::string SettingsReport();
    // The title's colour while its window is not active, "color:font:title:inactive", that the settings file
// does not give is derived from the store's own "color:font:title" and "color:title:background": 60 % of
// the title colour and 40 % of the background, channel by channel, rounded.
// The colour a key answers when the settings do not give one:
    //   color:font:title                        #E8EAED
    //   color:title:background                  #2B2F36
    //   color:title:background:part             #2F80ED
    //   color:title:category:select:background  #3C424C
    //   color:title:category:select:font        #FFFFFF
    //   color:title:category:unselect:font      #A0A6B0
    //   color:title:sep:left                    #1F2227
    //   color:title:sep:right                   #454B55
    //   color:font:title:inactive               #9C9FA4 (60 % of the title colour over the background)
    //   color:title:close:hover                 #E81123 (the close button under the mouse)
    //   color:title:close:pressed               #F1707A (the close button held down)
    //   any other key (or null)                 #000000
    static unsigned long DefaultRGB(const char* key);

    BASUserDefaults(const BASUserDefaults&) = delete;
    BASUserDefaults& operator=(const BASUserDefaults&) = delete;
    ~BASUserDefaults();

private:
    explicit BASUserDefaults(const std::string& name);

    std::string m_name;
};
