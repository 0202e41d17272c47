#pragma once
#include "platform/file_bytes.h"

#include <filesystem>
#include <string>

// The file's bytes as they stand, line ends untouched; empty when it cannot be read.
inline std::string ReadBytes(const std::filesystem::path& path)
{
    return ReadFileBytes(path.string()).value_or(std::string());
}
