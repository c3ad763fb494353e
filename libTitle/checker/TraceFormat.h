#pragma once
// The text form of the protocol trace: every record between host and module as one line when it goes
// out and one when its answer comes back, numbered, and indented while records nest (the module sends
// its requests from inside the host's commands):
//
//   [  10] host->module   LIBTITLE_COMMAND_CREATE_TITLEBAR kind=0 arg=0 value=0 key=- data=0x0067f78c hwnd=0x0001004e context=0 (rect 0,0,1200,60)
//   [  11]   module->host   LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT kind=0 arg=0 value=0 key=- data=null hwnd=null context=0
//   [  11]   host answers   LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT kind=0 arg=0 value=0 key=- data=0x01238708 hwnd=null context=0 (float 1.5)
//   [  10] module answers LIBTITLE_COMMAND_CREATE_TITLEBAR kind=0 arg=0 value=0 key=- data=0x0067f78c hwnd=0x00010058 context=0
//
// Lines of the host's own start with "# ". The reference host's trace and the protocol checker both
// write this form, so a host's trace can be compared with the reference host's line by line.
#include <string>

#include "libTitle/module/ModuleCommand.h"

class TraceFormat {
public:
    enum class Direction { HostToModule, ModuleAnswers, ModuleToHost, HostAnswers };

    static const char* Label(Direction direction);
    // The record's fields as text: command, kind, arg, value, key, data, hwnd, context.
    static std::string FormatRecord(const ModuleCommand& record);
    static std::string FormatLine(int sequence, int depth, Direction direction, const ModuleCommand& record,
                                  const std::string& note);

    // Numbering and nesting: a request takes the next number and indents every line until its answer.
    std::string Request(Direction direction, const ModuleCommand& record, const std::string& note, int* sequence);
    std::string Answer(Direction direction, int sequence, const ModuleCommand& record, const std::string& note);

private:
    int m_sequence = 0;
    int m_depth = 0;
};
