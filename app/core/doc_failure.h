#pragma once
#include <chrono>
#include <string>

// Why the DOC step wrote no Word document.
struct DocFailure {
    enum class Kind {
        None,
        NotInstalled,
        // It did not start, or no work folder or profile could be made for it.
        NotStarted,
        TimedOut,
        // It ended with an exit status other than 0 (code), or by a signal not ours (code).
        ExitStatus,
        Signal,
        // It ended well but left no Word document.
        NoDocument,
        // The Word document could not be put under its name.
        NotPlaced,
        // The run asked it to stop: its work was ended at once.
        Stopped,
    };

    Kind kind = Kind::None;
    int code = 0;

    // What the run tells the user, e.g. "LibreOffice did not finish within 180 s"; the time
    // limit is the one the step ran with.
    std::string Text(std::chrono::milliseconds timeLimit) const;
};
