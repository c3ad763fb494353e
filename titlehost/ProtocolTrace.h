#pragma once
// The protocol trace: every record between host and module, in both directions, as one text line
// when it goes out and one when the answer comes back, indented by nesting (the module sends its
// requests from inside the host's commands), in the form of libTitle/checker/TraceFormat.h. Goes to
// standard output and/or a file.
//
//   [   3] host->module   LIBTITLE_COMMAND_CREATE_TITLEBAR kind=0 arg=0 value=0 key=- data=0x0061fe30 hwnd=0x00010052 context=0
//   [   4]   module->host   LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT kind=0 arg=0 value=0 key=- data=null hwnd=null context=0
//   [   4]   host answers   LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT ... data=0x00a41b28 ... (float 1.5)
//
// The reference host's records go through the protocol checker, which writes them here with Line();
// Request and Answer write the same form for callers of their own.
#include <cstdio>
#include <string>

#include "libTitle/checker/TraceFormat.h"
#include "libTitle/module/ModuleCommand.h"

class ProtocolTrace {
public:
    using Direction = TraceFormat::Direction;

    ProtocolTrace() = default;
    ~ProtocolTrace();
    ProtocolTrace(const ProtocolTrace&) = delete;
    ProtocolTrace& operator=(const ProtocolTrace&) = delete;

    void SetStdout(bool enabled) { m_stdout = enabled; }
    // Opens (truncates) the trace file; false when it cannot be written.
    bool OpenFile(const std::wstring& path);

    // One line for a record going out; returns its sequence number for the answer line.
    int Request(Direction direction, const ModuleCommand& record, const std::string& note = std::string());
    void Answer(Direction direction, int sequence, const ModuleCommand& record, const std::string& note = std::string());
    // A line of the host's own ("# ..."): registrations, missing images, library log lines.
    void Note(const std::string& text);
    // A line as it is (the protocol checker's record and warning lines).
    void Line(const std::string& line) { Write(line); }

    static const char* Label(Direction direction) { return TraceFormat::Label(direction); }
    // The record's fields as text: command, kind, arg, value, key, data, hwnd, context.
    static std::string FormatRecord(const ModuleCommand& record) { return TraceFormat::FormatRecord(record); }
    static std::string FormatLine(int sequence, int depth, Direction direction, const ModuleCommand& record,
                                  const std::string& note)
    {
        return TraceFormat::FormatLine(sequence, depth, direction, record, note);
    }

    int LineCount() const { return m_lines; }

private:
    void Write(const std::string& line);

    bool m_stdout = true;
    FILE* m_file = nullptr;
    TraceFormat m_format;
    int m_lines = 0;
};
