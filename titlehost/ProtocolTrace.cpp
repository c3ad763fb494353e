/*
 * Formats records through TraceFormat and sends every resulting line through Write, which feeds
 * standard output and the file independently.
 */
#include "titlehost/ProtocolTrace.h"

ProtocolTrace::~ProtocolTrace()
{
    if (m_file)
        std::fclose(m_file);
}

bool ProtocolTrace::OpenFile(const std::wstring& path)
{
    if (m_file)
        std::fclose(m_file);
    // Binary mode keeps each line ending in the file a single \n.
    m_file = _wfopen(path.c_str(), L"wb");
    return m_file != nullptr;
}

int ProtocolTrace::Request(Direction direction, const ModuleCommand& record, const std::string& note)
{
    // The caller passes this number back to Answer, which pairs the two lines.
    int sequence = 0;
    Write(m_format.Request(direction, record, note, &sequence));
    return sequence;
}

void ProtocolTrace::Answer(Direction direction, int sequence, const ModuleCommand& record, const std::string& note)
{
    Write(m_format.Answer(direction, sequence, record, note));
}

void ProtocolTrace::Note(const std::string& text) { Write("# " + text); }

void ProtocolTrace::Write(const std::string& line)
{
    // Counted even when neither output is on.
    ++m_lines;
    if (m_stdout) {
        std::fputs(line.c_str(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
    if (m_file) {
        std::fputs(line.c_str(), m_file);
        std::fputc('\n', m_file);
        std::fflush(m_file);
    }
}
