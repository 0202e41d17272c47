#include "platform/text_file.h"

#include "platform/partial_file.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

namespace {

// The mode a file made by this process gets: 0666 less the umask, read where it shows without
// being changed (setting it to read it would race with other threads making files).
mode_t ModeOfNewFiles()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("Umask:", 0) == 0)
            return 0666 & ~static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
    }
    return 0644;
}

// A device or a pipe at path itself (not through a link) that this user or the system owns:
// written as it is, never replaced by a file.
bool IsOwnDevice(const std::string& path, struct stat& named)
{
    return ::lstat(path.c_str(), &named) == 0 && (S_ISCHR(named.st_mode) || S_ISFIFO(named.st_mode)) &&
           (named.st_uid == ::geteuid() || named.st_uid == 0);
}

// That device opened for writing, as long as it is still the one found; none otherwise.
FILE* OpenDevice(const std::string& path, const struct stat& named)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat opened;
    if (::fstat(fd, &opened) == 0 && opened.st_ino == named.st_ino && opened.st_dev == named.st_dev)
        if (FILE* file = ::fdopen(fd, "wb"))
            return file;
    ::close(fd);
    return nullptr;
}

} // namespace

CTextFile::~CTextFile()
{
    Close();
    std::free(m_lineBuffer);
}

bool CTextFile::Open(const std::string& path, Mode mode)
{
    Close();
    // Whatever else stands at the name, a link included, is replaced once the file is complete:
    // the name itself is never opened for writing.
    struct stat named;
    if (mode == Mode::Replace && IsOwnDevice(path, named)) {
        m_file = OpenDevice(path, named);
    } else if (mode == Mode::Replace) {
        m_file = CreatePartialFile(path, m_tempPath);
        if (m_file)
            m_finalPath = path;
    } else {
        const char* how = mode == Mode::Read ? "rb" : mode == Mode::Write ? "wb" : "ab";
        m_file = std::fopen(path.c_str(), how);
    }
    m_writeFailed = false;
    m_position = mode == Mode::Append ? -1 : 0;
    if (m_file)
        std::setvbuf(m_file, nullptr, _IOFBF, 1 << 16);
    return m_file != nullptr;
}

bool CTextFile::Close()
{
    if (!m_file)
        return !m_writeFailed;
    bool ok = !HasError();
    // Complete, it may be read as any file the process makes; a file system without modes
    // keeps its own.
    if (ok && !m_tempPath.empty()) {
        if (std::fflush(m_file) == 0)
            ::fchmod(::fileno(m_file), ModeOfNewFiles());
        else
            ok = false;
    }
    if (std::fclose(m_file) != 0)
        ok = false;
    m_file = nullptr;
    m_position = -1;
    if (!m_tempPath.empty()) {
        if (!ok || std::rename(m_tempPath.c_str(), m_finalPath.c_str()) != 0) {
            ok = false;
            ::unlink(m_tempPath.c_str());
        }
        m_tempPath.clear();
        m_finalPath.clear();
    }
    m_writeFailed = !ok;
    return ok;
}

void CTextFile::Abandon()
{
    if (m_tempPath.empty()) {
        Close();
        return;
    }
    m_writeFailed = true;
    Close();
}

bool CTextFile::HasError() const
{
    return m_writeFailed || (m_file && std::ferror(m_file));
}

void CTextFile::WriteRaw(std::string_view bytes)
{
    if (!m_file || bytes.empty())
        return;
    if (std::fwrite(bytes.data(), 1, bytes.size(), m_file) != bytes.size()) {
        m_writeFailed = true;
        m_position = -1;
    } else if (m_position >= 0) {
        m_position += static_cast<int64_t>(bytes.size());
    }
}

void CTextFile::WriteString(std::string_view text)
{
    if (text.find('\n') == std::string_view::npos) {
        WriteRaw(text);
        return;
    }
    m_writeBuffer.clear();
    AppendAsWritten(m_writeBuffer, text);
    WriteRaw(m_writeBuffer);
}

bool CTextFile::ReadString(std::string& line)
{
    if (!m_file)
        return false;
    ssize_t n = getline(&m_lineBuffer, &m_lineCapacity, m_file);
    if (n < 0) {
        if (std::ferror(m_file))
            m_position = -1;
        return false;
    }
    if (m_position >= 0)
        m_position += n;
    size_t len = static_cast<size_t>(n);
    if (len > 0 && m_lineBuffer[len - 1] == '\n') {
        --len;
        if (len > 0 && m_lineBuffer[len - 1] == '\r')
            --len;
    }
    line.assign(m_lineBuffer, len);
    return true;
}

int64_t CTextFile::GetPosition() const
{
    if (!m_file)
        return -1;
    return m_position >= 0 ? m_position : static_cast<int64_t>(ftello(m_file));
}

bool CTextFile::Seek(int64_t position)
{
    if (!m_file)
        return false;
    const bool ok = fseeko(m_file, static_cast<off_t>(position), SEEK_SET) == 0;
    m_position = ok ? position : -1;
    return ok;
}

void AppendAsWritten(std::string& out, std::string_view text)
{
    size_t start = 0;
    for (size_t nl = text.find('\n'); nl != std::string_view::npos; nl = text.find('\n', start)) {
        out.append(text.substr(start, nl - start));
        out.append("\r\n");
        start = nl + 1;
    }
    out.append(text.substr(start));
}
