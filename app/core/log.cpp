/*
 * Appends timestamped, level-tagged lines to one log file kept open between writes, each flushed
 * at once. Open picks the file, Write filters and formats a line, WriteRaw writes formatted wide
 * text bare, and OpenLogIn creates the folder and opens <folder>/RIVIzEriz.log.
 */
#include "app/core/log.h"

#include "platform/format.h"
#include "platform/paths.h"
#include "platform/program_folders.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <cstdarg>
#include <cwchar>
#include <ctime>
#include <vector>

namespace {

const char* LevelName(int32_t level)
{
    switch (level) {
    case CLog::kInfo: return "INFO";
    case CLog::kCritical: return "CRITCAL";
    case CLog::kWarning: return "WARNING";
    case CLog::kError: return "ERROR";
    // An unknown level gets no name, and Write then drops the line.
    default: return nullptr;
    }
}

} // namespace

CLog::~CLog()
{
    if (m_file)
        std::fclose(m_file);
}

void CLog::Open(const std::string& path)
{
    m_path = path;
    if (m_file)
        std::fclose(m_file);
    // Appending keeps the lines of earlier runs; when that fails, a second try creates or
    // truncates the file.
    m_file = std::fopen(path.c_str(), "a+");
    if (!m_file)
        m_file = std::fopen(path.c_str(), "w+");
}

void CLog::Write(int32_t level, const char* format, ...)
{
    const char* name = LevelName(level);
    // Lines below the threshold m_level are dropped, as are all lines while no file is open.
    if (!m_file || !name || level < m_level)
        return;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);

    // The clock fields are unpadded, so 09:05:03 prints as 9:5:3.
    std::string line = StrFormat("time: %d:%d:%d  %s  ", local.tm_hour, local.tm_min, local.tm_sec, name);
    va_list args;
    va_start(args, format);
    line += StrFormatV(format, args);
    va_end(args);
    line += '\n';
    // One call per line, so lines from the two threads do not interleave.
    std::fwrite(line.data(), 1, line.size(), m_file);
    std::fflush(m_file);
}

void CLog::WriteRaw(const wchar_t* format, ...)
{
    if (!m_file)
        return;
    std::vector<wchar_t> wide(256);
    for (;;) {
        va_list args;
        va_start(args, format);
        const int n = std::vswprintf(wide.data(), wide.size(), format, args);
        va_end(args);
        if (n >= 0)
            break;
        // A negative result is taken as too small a buffer: it doubles from 256 wide characters,
        // and the text is dropped once the buffer reaches 1<<20.
        if (wide.size() >= (1u << 20))
            return;
        wide.resize(wide.size() * 2);
    }
    std::string text;
    std::mbstate_t state{};
    char bytes[MB_LEN_MAX];
    for (const wchar_t* p = wide.data(); *p; ++p) {
        const size_t n = std::wcrtomb(bytes, *p, &state);
        // Wide characters the locale cannot encode are left out.
        if (n != static_cast<size_t>(-1))
            text.append(bytes, n);
    }
    std::fwrite(text.data(), 1, text.size(), m_file);
    std::fflush(m_file);
}

std::string LogFilePath(const std::string& appFolder)
{
    return LogFileIn(JoinPath(appFolder, "log"));
}

std::string LogFileIn(const std::string& logFolder)
{
    return JoinPath(TrimTrailingSeparator(logFolder), "RIVIzEriz.log");
}

bool OpenLogIn(CLog& log, const std::string& logFolder, std::string& why)
{
    MakeOwnFolders(logFolder);
    log.Open(LogFileIn(logFolder));
    if (log.IsOpen())
        return true;
    why = std::strerror(errno);
    return false;
}
