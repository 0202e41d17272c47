#include "converter/pdf/error_watch.h"

#include <Error.h>
#include <GlobalParams.h>

#include <cstdio>
#include <mutex>

namespace {

// Counted for each thread: a watch sees the problems of what its own thread reads, not those
// of another document read at the same time.
thread_local uint64_t t_syntaxErrors = 0;

const char* CategoryName(ErrorCategory category)
{
    switch (category) {
    case errSyntaxWarning: return "Syntax Warning";
    case errSyntaxError: return "Syntax Error";
    case errConfig: return "Config Error";
    case errCommandLine: return "Command Line Error";
    case errIO: return "I/O Error";
    case errNotAllowed: return "Permission Error";
    case errUnimplemented: return "Unimplemented Feature";
    case errInternal: return "Internal Error";
    }
    return "Error";
}

// Writes what the core would write without a callback of its own.
void CountAndWrite(ErrorCategory category, Goffset pos, const char* message)
{
    if (category == errSyntaxWarning || category == errSyntaxError)
        ++t_syntaxErrors;
    if (globalParams && globalParams->getErrQuiet())
        return;
    if (pos >= 0)
        std::fprintf(stderr, "%s (%lld): %s\n", CategoryName(category), static_cast<long long>(pos), message);
    else
        std::fprintf(stderr, "%s: %s\n", CategoryName(category), message);
    std::fflush(stderr);
}

} // namespace

CPdfErrorWatch::CPdfErrorWatch()
{
    static std::once_flag installed;
    std::call_once(installed, [] { setErrorCallback(CountAndWrite); });
    m_start = t_syntaxErrors;
}

bool CPdfErrorWatch::SawSyntaxError() const
{
    return t_syntaxErrors != m_start;
}
