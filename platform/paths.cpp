/*
 * Splits and joins paths on kPathSeparator by plain string search, never touching the file system;
 * each function returns a new string, and the name-based ones look for "." only after the last
 * separator.
 */
#include "platform/paths.h"

std::string JoinPath(std::string_view folder, std::string_view name)
{
    std::string path(folder);
    path += kPathSeparator;
    path += name;
    return path;
}

std::string TrimTrailingSeparator(std::string_view path)
{
    if (!path.empty() && path.back() == kPathSeparator)
        path.remove_suffix(1);
    return std::string(path);
}

std::string FolderOf(std::string_view path)
{
    size_t slash = path.rfind(kPathSeparator);
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

std::string FileNameOf(std::string_view path)
{
    size_t slash = path.rfind(kPathSeparator);
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string BaseNameOf(std::string_view path)
{
    std::string name = FileNameOf(path);
    // The last dot decides: "a.tar.gz" gives base "a.tar" and extension "gz", and ".profile" gives
    // an empty base.
    size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.resize(dot);
    return name;
}

std::string ExtensionOf(std::string_view path)
{
    std::string name = FileNameOf(path);
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}
