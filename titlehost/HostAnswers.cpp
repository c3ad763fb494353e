/*
 * Compares a record's command with the five requests the host can serve and writes the result into
 * that same record: pointers go into `data`, the loaded flag into `value`. The return value tells
 * the caller whether the record was answered or has to be handled elsewhere.
 */
#include "titlehost/HostAnswers.h"

#include <cstdio>
#include <cstring>

HostAnswers::HostAnswers(float scale, bool secondModuleLoaded, FontTable& fonts, const UrlTable& urls)
    : m_scale(scale), m_secondModuleLoaded(secondModuleLoaded), m_fonts(fonts), m_urls(urls)
{
}

bool HostAnswers::Answer(ModuleCommand& record, std::string& note)
{
    if (!record.command)
        return false;
    const char* command = record.command;
    if (IsCommand(command, LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT)) {
        // The module deletes it: allocated with the runtime's new that host and module share.
        record.data = new float(m_scale);
        char text[32];
        std::snprintf(text, sizeof(text), "float %.3g", static_cast<double>(m_scale));
        note = text;
    } else if (IsCommand(command, LIBPLATFORM_COMMAND_GET_GDIPLUS_FONT)) {
        record.data = m_fonts.GdiplusFont(record.key);
        note = record.data ? "Gdiplus::Font, " + std::string(m_fonts.Family().begin(), m_fonts.Family().end())
                           : "no such font";
    } else if (IsCommand(command, LIBPLATFORM_COMMAND_GET_FONT)) {
        record.data = m_fonts.GdiFont(record.key);
        note = record.data ? "HFONT" : "no such font";
    } else if (IsCommand(command, LIBPLATFORM_COMMAND_FIND_URL)) {
        const char* address = m_urls.Find(record.key);
        // The field is not const although the table is; a failed lookup stores null over whatever
        // the field held.
        record.data = const_cast<char*>(address);
        note = address ? address : "no such address";
    } else if (IsCommand(command, LIBTITLE_COMMAND_MODULE_LOADED)) {
        // With the second module loaded, `arg` 1 gives 1 and `arg` 0 or 2 gives 0.
        record.value = (record.arg == kSecondCategory && m_secondModuleLoaded) ? 1 : 0;
        note = record.value ? "loaded" : "not loaded";
    } else {
        return false;
    }
    return true;
}
