/*
 * Reads a whole file in binary mode into a string. Anything other than a regular file gives none,
 * and so does a stream that went bad while reading.
 */
#include "platform/file_bytes.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

std::optional<std::string> ReadFileBytes(const std::string& path)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open())
        return std::nullopt;
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    if (in.bad())
        return std::nullopt;
    return bytes;
}
