#pragma once
#include <string>

// The lock that keeps a second copy of the program from running for the same user: an
// exclusive lock on the file "OzrelRIVIzEriz" in the user's runtime folder ($XDG_RUNTIME_DIR,
// else the program's state folder, both the user's own), held while the object lives (the
// process ends: the system releases it).
class CSingleInstanceLock {
public:
    CSingleInstanceLock() = default;
    ~CSingleInstanceLock();
    CSingleInstanceLock(const CSingleInstanceLock&) = delete;
    CSingleInstanceLock& operator=(const CSingleInstanceLock&) = delete;

    static constexpr const char* kName = "OzrelRIVIzEriz";
    // The user's own folder that holds the lock, and the window's channel beside it.
    static std::string Folder();
    static std::string LockPath();

    // False when another process holds the lock. A lock file that cannot be opened (for
    // example one that belongs to another user) does not keep the program from starting.
    bool Acquire();

private:
    int m_fd = -1;
};
