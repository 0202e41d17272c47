#pragma once
#include <istream>
#include <optional>
#include <string>
#include <vector>

// Passwords come from a file rather than from a command line, which every user may read.

// The passwords of a password file: one a line, in the file's order, each line as it stands
// but its line end ("\n" or "\r\n"); empty lines are none. Never written anywhere.
std::vector<std::string> ReadPasswords(std::istream& in);

// The passwords of the file at path, "-" the standard input; none when it cannot be read, with
// the reason in why. A standard input that is a terminal gets the prompt "Password: " and gives
// the one line typed, not shown as it is typed.
std::optional<std::vector<std::string>> ReadPasswordFile(const std::string& path, std::string& why);
