#pragma once
#include <string>

// Start of the scratch folders' names in the program's per-user state folder (one a process).
// Only a folder whose path holds this text is ever deleted as a scratch folder.
inline constexpr const char* kScratchFolderName = "tmpd";

// The scratch folder of this process's conversion jobs: "tmpd-<pid>" in the program's state
// folder, so that conversions in several processes at once keep apart. It is readable by its
// owner only (it holds the decrypted text of protected PDFs). A lock file beside it, held while
// the folder is in use, tells another process whether its owner is still there; it is the
// process's, held while any of its jobs has the folder.
class CScratchFolder {
public:
    CScratchFolder() = default;
    // Removes the folder as Remove does.
    ~CScratchFolder();
    CScratchFolder(const CScratchFolder&) = delete;
    CScratchFolder& operator=(const CScratchFolder&) = delete;

    // This process's folder (it need not exist).
    static std::string PathOfThisProcess();

    // Removes the scratch folders that processes now gone left behind, then makes this
    // process's folder afresh, empty. False when it cannot be made.
    bool Create();
    // Deletes the folder with everything in it and gives up its lock.
    void Remove();

    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// Deletes the scratch folders of the state folder whose processes have ended: those whose lock
// no process holds, and the single "tmpd" folder of earlier versions. Folders in use stay.
void RemoveLeftoverScratchFolders(const std::string& stateFolder);
