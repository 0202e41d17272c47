#include "platform/password_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

std::optional<std::string> ReadPasswordFile(const std::string& path)
{
    const bool standardInput = path == "-";
    FILE* file = standardInput ? stdin : std::fopen(path.c_str(), "rb");
    if (!file)
        return std::nullopt;
    char* line = nullptr;
    size_t capacity = 0;
    const ssize_t length = ::getline(&line, &capacity, file);
    const bool failed = length < 0 && std::ferror(file);
    const int error = errno;
    std::string password;
    if (length > 0)
        password.assign(line, static_cast<size_t>(length));
    std::free(line);
    if (!standardInput)
        std::fclose(file);
    if (failed) {
        errno = error;
        return std::nullopt;
    }
    if (!password.empty() && password.back() == '\n')
        password.pop_back();
    if (!password.empty() && password.back() == '\r')
        password.pop_back();
    return password;
}
