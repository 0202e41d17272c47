/*
 * Maps a whole file read-only and private, and unmaps it on destruction. A failed open, stat or
 * map, or an empty file, leaves a null pointer and size zero.
 */
#include "platform/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

CMappedFile::CMappedFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size > 0) {
        // The mapping outlives the descriptor closed below.
        void* data = ::mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (data != MAP_FAILED) {
            m_data = static_cast<const char*>(data);
            m_size = static_cast<size_t>(info.st_size);
        }
    }
    ::close(fd);
}

CMappedFile::~CMappedFile()
{
    // The mapping is read-only, so const_cast only satisfies munmap's signature.
    if (m_data)
        ::munmap(const_cast<char*>(m_data), m_size);
}
