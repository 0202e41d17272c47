#pragma once
#include <string>

// The LibreOffice profile the DOC step runs with. One is kept in the program's state folder
// ("office-profile"), made once and reused, so that a run does not pay for making one; it is
// made afresh when it is damaged or belongs to another LibreOffice version. A lock beside it,
// held while a run uses it, keeps a second process of the program off it: that process gets
// a throw-away profile of its own instead.
//
// A profile is seeded with the LibreOffice version it serves: without that, every headless
// start takes itself for the first one after an upgrade and runs its graphics self-tests,
// some eight seconds of a nine-second conversion.
class COfficeProfile {
public:
    // soffice: the word processor's path, whose installation tells the version.
    explicit COfficeProfile(const std::string& soffice);
    // Gives up the lock; a throw-away profile is removed with its folder by its owner.
    ~COfficeProfile();
    COfficeProfile(const COfficeProfile&) = delete;
    COfficeProfile& operator=(const COfficeProfile&) = delete;

    // Takes the kept profile, or, when another process has it (or the state folder cannot be
    // written), makes a throw-away one in spareFolder. Then checks it and makes it afresh where
    // it is not sound. False when no profile could be had.
    bool Take(const std::string& spareFolder);
    // Deletes the profile and makes it afresh, seeded: for a profile LibreOffice does not start
    // with.
    bool Remake();

    const std::string& Path() const { return m_path; }
    bool IsKept() const { return m_lockFd >= 0; }
    // The -env:UserInstallation value of the profile.
    std::string Url() const;

    // "<major>.<minor>" of the installation soffice belongs to, from its bootstrap file; empty
    // when it cannot be told.
    static std::string VersionOf(const std::string& soffice);
    // The kept profile's folder.
    static std::string KeptPath();

private:
    bool IsSound() const;
    std::string SeedItem() const;

    std::string m_version;
    std::string m_path;
    int m_lockFd = -1;
};

// A file URL of an absolute path, every byte but the unreserved ones and "/" escaped.
std::string FileUrl(const std::string& path);
