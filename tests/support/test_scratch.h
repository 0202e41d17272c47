#pragma once
#include <filesystem>
#include <string>

// Where tests make their folders: below the build tree, not in the system's temporary folder.
// Ghostscript may always use its own temporary folder (TMPDIR, which ctest points at a folder
// of the build tree beside this one), so a state folder inside it would hide faults of the
// file access the program gives Ghostscript.
inline std::filesystem::path TestScratchRoot()
{
    std::filesystem::path root = std::filesystem::path(RIV_BINARY_DIR) / "test-scratch";
    std::error_code ec;
    std::filesystem::create_directories(root, ec);
    return root;
}
