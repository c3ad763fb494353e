/*
 * Turns the program's arguments into a HostOptions value. Parse walks them once: it splits off an
 * attached value or takes the next argument, checks the text with the small parsers of the unnamed
 * namespace, and stores the result in the matching field. The first bad argument ends the walk
 * with one line of error text. The other methods stand apart from the walk: one derives the
 * reading direction from the stored language, the other returns the help text, which has to be
 * kept in step with the options by hand.
 */
#include "titlehost/HostOptions.h"

#include <cmath>
#include <cstdlib>
#include <cwchar>

namespace {

// The scale range is repeated as text in an error message and in Usage, the smallest size in an
// error message; a change here must be carried over there.
constexpr float kMinScale = 0.5f;
constexpr float kMaxScale = 4.0f;
constexpr int kMinWidth = 320;
constexpr int kMinHeight = 120;
constexpr int kMaxSide = 8000;
constexpr size_t kMaxLanguageLength = 16;

bool ParseFloat(const std::wstring& text, float& value)
{
    if (text.empty())
        return false;
    wchar_t* end = nullptr;
    // wcstod stops at the first character it cannot use, so `end` must have reached the
    // terminator: "1.5x" leaves it on the 'x' and fails. It also accepts "nan" and "inf", which
    // isfinite turns away; a NaN would slip through the range test in Parse, since both
    // comparisons with it are false.
    const double parsed = std::wcstod(text.c_str(), &end);
    if (*end != L'\0' || !std::isfinite(parsed))
        return false;
    value = static_cast<float>(parsed);
    return true;
}

bool ParseInt(const std::wstring& text, int& value)
{
    // Nine digits at most keep the result inside an int: 999999999 is below 2147483647. The digit
    // test below also refuses signs and blanks, so a parsed value is never negative.
    if (text.empty() || text.size() > 9)
        return false;
    for (wchar_t c : text)
        if (c < L'0' || c > L'9')
            return false;
    value = std::wcstol(text.c_str(), nullptr, 10);
    return true;
}

bool ParseSize(const std::wstring& text, int& width, int& height)
{
    // Splits at the first x: "800x480" gives 800 and 480. "800x480x2" leaves "480x2" for the
    // height, which ParseInt refuses, as it refuses the empty width of "x480".
    const size_t x = text.find_first_of(L"xX");
    if (x == std::wstring::npos)
        return false;
    return ParseInt(text.substr(0, x), width) && ParseInt(text.substr(x + 1), height);
}

// Letters, digits and '_' only: the name becomes part of a catalogue path.
bool IsLanguageName(const std::wstring& text)
{
    if (text.empty() || text.size() > kMaxLanguageLength)
        return false;
    for (wchar_t c : text)
        if (!((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'_'))
            return false;
    return true;
}

// Maps one character to one byte, with '?' for anything beyond ASCII. Parse checks its texts
// first, so nothing is replaced there.
std::string Narrow(const std::wstring& text)
{
    std::string out;
    for (wchar_t c : text)
        out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

// Printable ASCII: a space passes; tabs, line breaks and DEL do not.
bool IsAscii(const std::wstring& text)
{
    for (wchar_t c : text)
        if (c < 0x20 || c >= 0x7F)
            return false;
    return true;
}

} // namespace

bool HostOptions::RightToLeft() const
{
    // The base language, as libI18n falls back to it: "he_IL" is "he".
    const std::string base = language.substr(0, language.find_first_of("_-.@"));
    for (const char* name : {"ar", "dv", "fa", "he", "ps", "ur", "yi"})
        if (base == name)
            return true;
    return false;
}

bool HostOptions::Parse(const std::vector<std::wstring>& args, HostOptions& options, std::wstring& error)
{
    // Starts from the defaults, so nothing is left over from an earlier call. After a failure
    // `options` holds whatever was parsed up to the error and should not be used.
    options = HostOptions();
    for (size_t i = 0; i < args.size(); ++i) {
        std::wstring name = args[i];
        std::wstring value;
        bool hasValue = false;
        // Only the first '=' separates name from value, so values may contain more of them:
        // "--url=help=ADDRESS" becomes the name "--url" and the value "help=ADDRESS", which is
        // split again further down.
        const size_t equals = name.find(L'=');
        if (name.rfind(L"--", 0) == 0 && equals != std::wstring::npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
            hasValue = true;
        }
        // Switches without a value.
        if (name == L"--tour" || name == L"--no-browser" || name == L"--quiet" || name == L"--help" || name == L"-h") {
            if (hasValue) {
                error = name + L" takes no value";
                return false;
            }
            if (name == L"--tour")
                options.tour = true;
            else if (name == L"--no-browser")
                options.noBrowser = true;
            else if (name == L"--quiet")
                options.quietTrace = true;
            else
                options.help = true;
            // Help is only a flag here: the arguments after it are still parsed, and a bad one
            // still makes the call fail.
            continue;
        }
        // An option with a value needs both an entry here and a branch below. Without the entry it
        // is reported as unknown; without the branch it would be accepted and ignored.
        static const wchar_t* const kWithValue[] = {L"--scale", L"--lang",  L"--theme",      L"--title",
                                                    L"--size",  L"--second-tab", L"--screenshot", L"--out",
                                                    L"--trace", L"--exit-after", L"--urls", L"--url",
                                                    L"--images"};
        bool known = false;
        for (const wchar_t* option : kWithValue)
            known = known || name == option;
        if (!known) {
            error = L"unknown option " + name;
            return false;
        }
        if (!hasValue) {
            if (i + 1 >= args.size()) {
                error = name + L" needs a value";
                return false;
            }
            // Takes the next argument whatever it looks like and steps past it: "--title --tour"
            // sets the title to "--tour" and starts no tour.
            value = args[++i];
        }
        if (name == L"--scale") {
            // Zero lies outside the range, so it cannot be given and keeps its meaning of "use the
            // monitor's DPI".
            if (!ParseFloat(value, options.scale) || options.scale < kMinScale || options.scale > kMaxScale) {
                error = L"--scale needs a number from 0.5 to 4: " + value;
                return false;
            }
        } else if (name == L"--lang") {
            if (!IsLanguageName(value)) {
                error = L"--lang needs a language name such as en or de: " + value;
                return false;
            }
            options.language = Narrow(value);
        } else if (name == L"--theme") {
            options.themeFile = value;
        } else if (name == L"--title") {
            options.title = value;
        } else if (name == L"--size") {
            // Parsed into locals, so that the size in `options` changes only when both sides are
            // valid.
            int width = 0;
            int height = 0;
            if (!ParseSize(value, width, height) || width < kMinWidth || height < kMinHeight || width > kMaxSide ||
                height > kMaxSide) {
                error = L"--size needs WIDTHxHEIGHT, at least 320x120: " + value;
                return false;
            }
            options.width = width;
            options.height = height;
        } else if (name == L"--second-tab") {
            if (value != L"on" && value != L"off") {
                error = L"--second-tab needs on or off: " + value;
                return false;
            }
            options.secondTab = value == L"on";
        } else if (name == L"--images") {
            if (value != L"sharp" && value != L"design") {
                error = L"--images needs sharp or design: " + value;
                return false;
            }
            options.sharpImages = value == L"sharp";
        } else if (name == L"--screenshot") {
            options.screenshot = value;
        } else if (name == L"--out") {
            options.outDir = value;
        } else if (name == L"--trace") {
            options.traceFile = value;
        } else if (name == L"--exit-after") {
            // Zero is refused because in this field it stands for running until closed.
            if (!ParseInt(value, options.exitAfterMs) || options.exitAfterMs <= 0) {
                error = L"--exit-after needs a positive number of milliseconds: " + value;
                return false;
            }
        } else if (name == L"--urls") {
            options.urlFile = value;
        } else if (name == L"--url") {
            const size_t split = value.find(L'=');
            // The key must not be empty, but the address may be: "help=" passes.
            if (split == std::wstring::npos || split == 0 || !IsAscii(value)) {
                error = L"--url needs KEY=ADDRESS: " + value;
                return false;
            }
            // Repeated keys are all kept, in the order given.
            options.urls.emplace_back(Narrow(value.substr(0, split)), Narrow(value.substr(split + 1)));
        }
        // Catches an empty value given as "--out=" or as an empty argument. An empty --title is
        // allowed; the options missing from this test have refused an empty value in their own
        // branch.
        if (value.empty() && (name == L"--theme" || name == L"--screenshot" || name == L"--out" ||
                              name == L"--trace" || name == L"--urls")) {
            error = name + L" needs a file name";
            return false;
        }
    }
    return true;
}

const wchar_t* HostOptions::Usage()
{
    return L"Usage: TitleHost.exe [options]\n"
           L"  --scale F          DPI scale (0.5 to 4; default: the monitor's DPI / 96)\n"
           L"  --lang NAME        language of the title bar's texts (en, de)\n"
           L"  --theme FILE       colour settings file (default: themes\\default.ini beside the exe)\n"
           L"  --title TEXT       title shown in the bar\n"
           L"  --size WxH         client size at 100 % (default 800x480), scaled by the DPI scale\n"
           L"  --second-tab on|off  whether the Gearloft tab is offered (default on)\n"
           L"  --images sharp|design  caption icons drawn for the scale (default), or the 100 % PNG set\n"
           L"                     stretched by the buttons with the fonts as they were\n"
           L"  --screenshot FILE  save the window as PNG once the bar has painted, then exit\n"
           L"  --tour             scripted tour with screenshots into --out, then exit\n"
           L"  --out DIR          folder of the tour's screenshots (default out)\n"
           L"  --trace FILE       also write the protocol trace to FILE\n"
           L"  --quiet            no protocol trace on standard output\n"
           L"  --exit-after MS    close after MS milliseconds\n"
           L"  --urls FILE        web addresses, lines \"url:help = https://...\"\n"
           L"  --url KEY=ADDRESS  one web address (repeatable)\n"
           L"  --no-browser       log web addresses instead of opening them\n";
}
