#pragma once
#include <string>
#include <string_view>

// The Ghostscript program that rasterises pictures: $RIVIZERIZ_GHOSTSCRIPT (a name looked up
// on PATH, or a path), else "gs".
std::string GhostscriptProgram();

// A file name as Ghostscript's -sOutputFile takes it: "%" would start a page-number format,
// so each one is doubled.
std::string GhostscriptOutputName(std::string_view path);
