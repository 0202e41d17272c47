/*
 * Turns a DocFailure into the sentence the run shows the user, naming LibreOffice, and for
 * timeouts, exit statuses and signals, the number involved.
 */
#include "app/core/doc_failure.h"

#include "platform/format.h"

std::string DocFailure::Text(std::chrono::milliseconds timeLimit) const
{
    switch (kind) {
    case Kind::None:
        return {};
    case Kind::NotInstalled:
        return "LibreOffice is not installed";
    case Kind::NotStarted:
        return "LibreOffice could not be started";
    case Kind::TimedOut:
        // The limit prints in seconds with %g, so 180000 ms reads "180" and 1500 ms reads "1.5".
        return StrFormat("LibreOffice did not finish within %g s", std::chrono::duration<double>(timeLimit).count());
    case Kind::ExitStatus:
        return StrFormat("LibreOffice ended with status %d", code);
    case Kind::Signal:
        return StrFormat("LibreOffice was ended by signal %d", code);
    case Kind::NoDocument:
        return "LibreOffice wrote no Word document";
    case Kind::NotPlaced:
        return "the Word document could not be written to its folder";
    case Kind::Stopped:
        return "the conversion was stopped";
    }
    return {};
}
