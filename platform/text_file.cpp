#include "platform/text_file.h"

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <random>
#include <unistd.h>

namespace {

// A new file beside path, named after it and hidden, created for writing with the usual
// permissions; its name goes to tempPath.
FILE* CreateBeside(const std::string& path, std::string& tempPath)
{
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, ".%08x", static_cast<unsigned>(random()));
        tempPath = folder + "." + name + suffix;
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            if (FILE* file = ::fdopen(fd, "wb"))
                return file;
            ::close(fd);
            ::unlink(tempPath.c_str());
            break;
        }
        if (errno != EEXIST)
            break;
    }
    tempPath.clear();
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
    // A device or a pipe is written as it is: a file must never take its place.
    struct stat existing;
    if (mode == Mode::Replace && ::stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode))
        mode = Mode::Write;
    if (mode == Mode::Replace) {
        m_file = CreateBeside(path, m_tempPath);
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
