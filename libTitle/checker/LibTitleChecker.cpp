/*
 * Keeps a single ProtocolChecker in a static pointer and forwards plain C calls to it, turning C
 * strings into std::string and outcomes into 1, 0 or null. Attach fills the pointer and Detach
 * empties it; the calls in between test it first, so without a checker they do nothing or answer 0
 * or null. The warnings are read by index from the checker's own list.
 */
#include "libTitle/checker/LibTitleChecker.h"

#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "libTitle/checker/ProtocolChecker.h"

// The C entry points of the one checker of the process. No exception may leave them: their callers are C.

namespace {

std::unique_ptr<ProtocolChecker> s_checker;

// The result points into the checker's vector, so it holds only until the next warning is added or
// the checker is detached.
const ProtocolChecker::Warning* WarningAt(int index)
{
    if (!s_checker || index < 0 || static_cast<size_t>(index) >= s_checker->Warnings().size())
        return nullptr;
    return &s_checker->Warnings()[static_cast<size_t>(index)];
}

} // namespace

extern "C" int __cdecl LibTitleChecker_Attach(LibTitleHost* host, LibTitleCheckerLineSink sink, void* context)
{
    if (s_checker || !host)
        return 0;
    try {
        ProtocolChecker::LineSink lines;
        if (sink)
            lines = [sink, context](const std::string& line) { sink(line.c_str(), context); };
        auto checker = std::make_unique<ProtocolChecker>(std::move(lines));
        if (!checker->Attach(*host))
            return 0;
        // Stored only once attached: a refused checker dies with the local pointer, and its
        // destructor leaves the host structure alone.
        s_checker = std::move(checker);
        return 1;
    } catch (...) {
        return 0;
    }
}

extern "C" int __cdecl LibTitleChecker_Send(ModuleCommand* record, const char* note)
{
    if (!s_checker || !record)
        return 0;
    try {
        s_checker->Send(*record, note ? std::string(note) : std::string());
        return 1;
    } catch (...) {
        return 0; // the module, or the checker, ran out of memory
    }
}

extern "C" void __cdecl LibTitleChecker_NoteAnswer(const char* note)
{
    if (!s_checker)
        return;
    try {
        s_checker->NoteAnswer(note ? std::string(note) : std::string());
    } catch (...) {
        // Without memory the answer's line goes without its note.
    }
}

extern "C" int __cdecl LibTitleChecker_PlainC(void) { return s_checker && s_checker->PlainC() ? 1 : 0; }

extern "C" int __cdecl LibTitleChecker_WarningCount(void)
{
    return s_checker ? static_cast<int>(s_checker->Warnings().size()) : 0;
}

extern "C" const char* __cdecl LibTitleChecker_WarningName(int index)
{
    const ProtocolChecker::Warning* warning = WarningAt(index);
    return warning ? ProtocolChecker::Name(warning->mistake) : nullptr;
}

extern "C" size_t __cdecl LibTitleChecker_WarningText(int index, char* buffer, size_t size)
{
    const ProtocolChecker::Warning* warning = WarningAt(index);
    const std::string empty;
    const std::string& text = warning ? warning->text : empty;
    if (buffer && size > 0) {
        // With size 4 and the text "abcdef", 3 bytes are copied, the NUL goes to buffer[3] and 6
        // is returned.
        const size_t copied = text.size() < size ? text.size() : size - 1;
        std::memcpy(buffer, text.data(), copied);
        buffer[copied] = '\0';
    }
    return text.size();
}

extern "C" int __cdecl LibTitleChecker_Count(const char* name)
{
    if (!s_checker || !name)
        return 0;
    int count = 0;
    for (const ProtocolChecker::Warning& warning : s_checker->Warnings())
        count += std::strcmp(ProtocolChecker::Name(warning.mistake), name) == 0 ? 1 : 0;
    return count;
}

// The checker's destructor writes through the address kept at Attach, so the host structure must
// still exist here.
extern "C" void __cdecl LibTitleChecker_Detach(void) { s_checker.reset(); }
