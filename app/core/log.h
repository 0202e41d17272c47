#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

// The program's log: one line per message, "time: H:M:S", two blanks, the level's name,
// two blanks, the message. Each line is flushed at once. While the file cannot be opened
// nothing is written.
class CLog {
public:
    enum Level : int32_t { kInfo = 1, kCritical = 2, kWarning = 3, kError = 4 };

    CLog() = default;
    virtual ~CLog();
    CLog(const CLog&) = delete;
    CLog& operator=(const CLog&) = delete;

    // Opens the file for appending, else creates it; the folder is not created.
    void Open(const std::string& path);
    bool IsOpen() const { return m_file != nullptr; }

    // The message is a printf format of its own. Written for the four levels at or above the
    // minimum level only.
    virtual void Write(int32_t level, const char* format, ...) __attribute__((format(printf, 3, 4)));
    // The format and its arguments as they are, no time or level.
    virtual void WriteRaw(const wchar_t* format, ...);

    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
    FILE* m_file = nullptr;
    int32_t m_level = kInfo;
};

// The log file below the program's writable folder: "<folder>/log/RIVIzEriz.log".
std::string LogFilePath(const std::string& appFolder);
// The log file in a log folder: "<folder>/RIVIzEriz.log".
std::string LogFileIn(const std::string& logFolder);
// Opens the log in the folder, made when missing (for its owner only); false, with the reason,
// when the file cannot be written there, and then nothing is logged.
bool OpenLogIn(CLog& log, const std::string& logFolder, std::string& why);
