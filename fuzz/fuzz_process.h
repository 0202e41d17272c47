#pragma once
#include <string>

// A folder of the fuzzing process's own for its inputs, holding the conversion's state folder
// too, so that fuzzing processes running side by side keep apart. Removed when the process
// ends normally.
const std::string& FuzzFolder();
