#pragma once
#include <optional>
#include <string>

// The password held by a file, for programs that take it from a file rather than from their
// command line, where every user may read it: the file's first line without its line end
// ("\n", or "\r\n"). The path "-" reads standard input. None when the file cannot be read
// (errno tells why).
std::optional<std::string> ReadPasswordFile(const std::string& path);
