/*
 * Makes a private work folder beside an output and moves finished files from it into place. The
 * folder and whatever remains in it are removed when the object ends.
 */
#include "app/core/work_folder.h"

#include "converter/job/folder_tree.h"
#include "platform/paths.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

CWorkFolder::~CWorkFolder()
{
    if (!m_path.empty())
        DeleteFolderTree(m_path);
}

bool CWorkFolder::Make(const std::string& folder, std::string& why)
{
    std::string pattern = JoinPath(TrimTrailingSeparator(folder), ".rivizeriz-XXXXXX");
    // mkdtemp fills in the Xs of pattern itself, so afterwards pattern holds the made folder's
    // name.
    if (!::mkdtemp(pattern.data())) {
        why = std::strerror(errno);
        return false;
    }
    m_path = pattern;
    return true;
}

bool MoveIntoPlace(const std::string& from, const std::string& to, bool replace, std::string& why)
{
    // RENAME_NOREPLACE fails when the target already exists, which keeps any file under that name.
    int moved = replace ? ::rename(from.c_str(), to.c_str())
                        : ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
    // A file system without that kind of rename: a second name, which also never replaces.
    if (moved != 0 && !replace && errno == EINVAL && (moved = ::link(from.c_str(), to.c_str())) == 0)
        ::unlink(from.c_str());
    // errno gives the reason of the last call that failed.
    if (moved != 0)
        why = std::strerror(errno);
    return moved == 0;
}
