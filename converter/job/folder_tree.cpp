#include "converter/job/folder_tree.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

void DeleteFolderTree(const std::string& folder)
{
    std::error_code ec;
    fs::file_status status = fs::symlink_status(folder, ec);
    if (fs::is_symlink(status)) {
        fs::remove(folder, ec);
        return;
    }
    if (!fs::is_directory(status))
        return;

    // Listed first, deleted after: removing entries while the directory is being read is
    // not something to rely on.
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(it->path());
    for (const fs::path& entry : entries) {
        if (fs::is_directory(fs::symlink_status(entry, ec)))
            DeleteFolderTree(entry.string());
        else
            fs::remove(entry, ec);
    }
    fs::remove(folder, ec);
}
