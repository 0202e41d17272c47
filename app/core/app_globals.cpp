#include "app/core/app_globals.h"

#include "app/core/log.h"
#include "app/core/my_convert_para.h"
#include "platform/paths.h"
#include "platform/program_folders.h"

#include <cstdlib>

// One translation unit, so they are constructed in this order and destroyed in the reverse.
std::string g_appFolder;
std::string g_documentsFolder;
CLog g_log;
MyConvertPara g_convertPara;

void InitAppFolders()
{
    // The log and the scratch folder are written, so the program's folder is its per-user one.
    if (g_appFolder.empty())
        g_appFolder = StateFolder();
    if (g_documentsFolder.empty()) {
        const char* documents = std::getenv("XDG_DOCUMENTS_DIR");
        const char* home = std::getenv("HOME");
        if (documents && *documents)
            g_documentsFolder = documents;
        else if (home && *home)
            g_documentsFolder = JoinPath(home, "Documents");
    }
}
