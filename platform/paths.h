#pragma once
#include <string>
#include <string_view>

// Paths use "/" as the separator where the converter's names were built with "\".
constexpr char kPathSeparator = '/';

std::string JoinPath(std::string_view folder, std::string_view name);
// Drops one trailing separator, as the job does with the destination folder.
std::string TrimTrailingSeparator(std::string_view path);
// Everything before the last separator; empty when there is none.
std::string FolderOf(std::string_view path);
// Everything after the last separator.
std::string FileNameOf(std::string_view path);
// The file name without its extension (from its last "."); a name without "." is taken whole.
std::string BaseNameOf(std::string_view path);
// The extension after the file name's last ".", without the dot; empty when there is none.
std::string ExtensionOf(std::string_view path);
