#include "platform/password_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

std::vector<std::string> ReadPasswords(std::istream& in)
{
    std::vector<std::string> passwords;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            passwords.push_back(std::move(line));
    }
    return passwords;
}

std::optional<std::vector<std::string>> ReadPasswordFile(const std::string& path, std::string& why)
{
    if (path == "-")
        return ReadPasswords(std::cin);
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        why = "it is a folder";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = std::strerror(errno);
        return std::nullopt;
    }
    std::vector<std::string> passwords = ReadPasswords(in);
    if (in.bad()) {
        why = "it cannot be read";
        return std::nullopt;
    }
    return passwords;
}
