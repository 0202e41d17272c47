#pragma once
#include <optional>
#include <string>

// The bytes of the file at path as they stand, line ends untouched; none when it is no regular
// file or cannot be read through.
std::optional<std::string> ReadFileBytes(const std::string& path);
