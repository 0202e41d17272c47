#pragma once
#include <string>

// Deletes a folder and everything below it, depth first, ignoring every failure. Symbolic links
// are removed as links and never followed; a folder that does not exist is left alone.
void DeleteFolderTree(const std::string& folder);
