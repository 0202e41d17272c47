#pragma once
#include <string>

// A hidden folder of a file's own beside its output (".rivizeriz-XXXXXX"), where the converter
// and the DOC step write: what stands under the output's name is replaced only by a whole new
// file, moved in from here. Removed with what is left in it when the object ends.
class CWorkFolder {
public:
    CWorkFolder() = default;
    ~CWorkFolder();
    CWorkFolder(const CWorkFolder&) = delete;
    CWorkFolder& operator=(const CWorkFolder&) = delete;

    // Makes the folder in folder; false, with the system's reason, when it cannot.
    bool Make(const std::string& folder, std::string& why);
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// Moves a file into place in the same file system; false, with the reason, when it cannot.
// replace false leaves a file that has the name alone (and fails).
bool MoveIntoPlace(const std::string& from, const std::string& to, bool replace, std::string& why);
