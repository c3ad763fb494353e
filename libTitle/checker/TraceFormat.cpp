/*
 * Renders host/module records as trace text, one line per request and one per answer. Request and
 * Answer share a running number and a nesting depth and pass both to FormatLine, which adds the
 * label and the record's fields. Answers must come in reverse order of their requests, each with
 * the number Request gave out, or numbers and indentation no longer pair up.
 */
#include "libTitle/checker/TraceFormat.h"

#include <cinttypes>
#include <cstdio>

namespace {

constexpr size_t kMaxKeyShown = 80;

std::string Pointer(const void* pointer)
{
    if (!pointer)
        return "null";
    char text[16];
    std::snprintf(text, sizeof(text), "0x%08" PRIxPTR, reinterpret_cast<uintptr_t>(pointer));
    return text;
}

// Keys come from the peer: shown quoted, shortened, with anything unprintable as '?'.
std::string Quoted(const char* text)
{
    // A null key shows as a bare -, an empty one as "", so the two stay distinct.
    if (!text)
        return "-";
    std::string out = "\"";
    size_t count = 0;
    for (const char* c = text; *c; ++c, ++count) {
        // Tested before appending: 80 characters show whole, 81 show as 80 and "...".
        if (count == kMaxKeyShown) {
            out += "...";
            break;
        }
        const unsigned char byte = static_cast<unsigned char>(*c);
        out += (byte >= 0x20 && byte < 0x7F) ? *c : '?';
    }
    return out + "\"";
}

} // namespace

const char* TraceFormat::Label(Direction direction)
{
    switch (direction) {
    case Direction::HostToModule:
        return "host->module  ";
    case Direction::ModuleAnswers:
        return "module answers";
    case Direction::ModuleToHost:
        return "module->host  ";
    case Direction::HostAnswers:
        return "host answers  ";
    }
    return "?";
}

std::string TraceFormat::FormatRecord(const ModuleCommand& record)
{
    const char* command = record.command ? record.command : "(no command)";
    // The longest text is 68 characters (10 digits for kind, 20 each for arg and value), so 96
    // bytes suffice.
    char numbers[96];
    std::snprintf(numbers, sizeof(numbers), " kind=%" PRIu32 " arg=%" PRId64 " value=%" PRId64, record.kind,
                  record.arg, record.value);
    std::string text = command;
    text += numbers;
    text += " key=" + Quoted(record.key);
    text += " data=" + Pointer(record.data);
    text += " hwnd=" + Pointer(record.hwnd);
    text += " context=" + std::to_string(record.context);
    return text;
}

std::string TraceFormat::FormatLine(int sequence, int depth, Direction direction, const ModuleCommand& record,
                                    const std::string& note)
{
    char prefix[16];
    std::snprintf(prefix, sizeof(prefix), "[%4d] ", sequence);
    std::string line = prefix;
    // A negative depth counts as 0; cast to size_t it would become a huge length.
    line.append(static_cast<size_t>(depth < 0 ? 0 : depth) * 2, ' ');
    line += Label(direction);
    line += ' ';
    line += FormatRecord(record);
    if (!note.empty())
        line += " (" + note + ")";
    return line;
}

std::string TraceFormat::Request(Direction direction, const ModuleCommand& record, const std::string& note,
                                 int* sequence)
{
    const int number = ++m_sequence;
    if (sequence)
        *sequence = number;
    // The old depth goes into this line; only later lines move in.
    return FormatLine(number, m_depth++, direction, record, note);
}

std::string TraceFormat::Answer(Direction direction, int sequence, const ModuleCommand& record,
                                const std::string& note)
{
    if (m_depth > 0)
        --m_depth;
    return FormatLine(sequence, m_depth, direction, record, note);
}
