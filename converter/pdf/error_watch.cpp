#include "converter/pdf/error_watch.h"

#include <Error.h>
#include <GlobalParams.h>

#include <cstdio>
#include <mutex>
#include <string>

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

std::mutex g_sinkLock;
PdfMessageSink g_sink;

// Writes what the core would write without a callback of its own, or hands it to the sink.
void CountAndWrite(ErrorCategory category, Goffset pos, const char* message)
{
    if (category == errSyntaxWarning || category == errSyntaxError)
        ++t_syntaxErrors;
    if (globalParams && globalParams->getErrQuiet())
        return;
    std::string line = CategoryName(category);
    if (pos >= 0)
        line += " (" + std::to_string(static_cast<long long>(pos)) + ")";
    line += ": ";
    line += message ? message : "";
    const std::lock_guard<std::mutex> hold(g_sinkLock);
    if (g_sink) {
        g_sink(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

void InstallCallback()
{
    static std::once_flag installed;
    std::call_once(installed, [] { setErrorCallback(CountAndWrite); });
}

} // namespace

CPdfErrorWatch::CPdfErrorWatch()
{
    InstallCallback();
    m_start = t_syntaxErrors;
}

void SetPdfMessageSink(PdfMessageSink sink)
{
    InstallCallback();
    const std::lock_guard<std::mutex> hold(g_sinkLock);
    g_sink = std::move(sink);
}

bool CPdfErrorWatch::SawSyntaxError() const
{
    return t_syntaxErrors != m_start;
}
