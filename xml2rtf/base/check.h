#pragma once

// Checks of the layout engine's own containers: a failure is a programming error, never an
// input condition, so it stops the program at once, in every build.
[[noreturn]] void CheckFailed(const char* condition, const char* file, int line);

#define RTF_CHECK(condition) \
    ((condition) ? static_cast<void>(0) : CheckFailed(#condition, __FILE__, __LINE__))
