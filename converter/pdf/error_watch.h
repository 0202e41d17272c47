#pragma once
#include <cstdint>

// Tells whether the PDF core reported a syntax problem on this thread since the watch was made.
// The core's messages still go to the standard error stream as the core writes them (none while
// its settings are quiet); watching costs nothing while a file is sound.
class CPdfErrorWatch {
public:
    CPdfErrorWatch();
    bool SawSyntaxError() const;

private:
    uint64_t m_start;
};
