#pragma once
// Makes a folder unwritable even for root, who ignores mode bits: the file system's immutable
// attribute, taken off again at the end of the scope. Where chattr is missing or the file
// system has no such attribute, Locked() is false and the test skips.
#include "tests/support/run_program.h"

#include <string>

namespace apptest {

class ImmutableFolder {
public:
    explicit ImmutableFolder(std::string folder) : m_folder(std::move(folder))
    {
        m_locked = RunProgram({"chattr", "+i", m_folder}).exitCode == 0;
    }
    ~ImmutableFolder()
    {
        if (m_locked)
            RunProgram({"chattr", "-i", m_folder});
    }
    ImmutableFolder(const ImmutableFolder&) = delete;
    ImmutableFolder& operator=(const ImmutableFolder&) = delete;

    bool Locked() const { return m_locked; }

private:
    std::string m_folder;
    bool m_locked = false;
};

} // namespace apptest
