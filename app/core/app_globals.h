#pragma once
#include <string>

class CLog;
class MyConvertPara;

// The application's process-wide objects, constructed in this order and destroyed in the
// reverse one.
// The program's writable folder (the log lives below it); filled by InitAppFolders.
extern std::string g_appFolder;
// The user's documents folder; nothing reads it.
extern std::string g_documentsFolder;
extern CLog g_log;
extern MyConvertPara g_convertPara;

// Fills the two folders when they are empty.
void InitAppFolders();
