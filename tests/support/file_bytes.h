#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// The file's bytes as they stand, line ends untouched; empty when it cannot be read.
inline std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
