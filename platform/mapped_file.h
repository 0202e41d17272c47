#pragma once
#include <cstddef>
#include <string>

// A file mapped read-only into memory, for reading it through without copying it. Empty when
// the file cannot be opened or mapped (or has no bytes).
class CMappedFile {
public:
    explicit CMappedFile(const std::string& path);
    ~CMappedFile();
    CMappedFile(const CMappedFile&) = delete;
    CMappedFile& operator=(const CMappedFile&) = delete;

    const char* Data() const { return m_data; }
    size_t Size() const { return m_size; }

private:
    const char* m_data = nullptr;
    size_t m_size = 0;
};
