#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

// A text file as the converter's files have always been written: every "\n" written becomes
// "\r\n" on disk. Reading accepts LF and CR LF line ends alike and has no line-length limit.
class CTextFile {
public:
    // Replace writes a new file that appears under its name only once it is closed complete:
    // until then it is a hidden file of its own in the same folder, readable by its owner only,
    // so that a full disk or a killed process never leaves a file that looks finished. A write
    // error removes it; a killed process's is removed by the next process that replaces a file
    // in that folder. Whatever stands at the name (a link too) is replaced, never written
    // through; only a device or a pipe of this user's or the system's is written as it is.
    enum class Mode { Read, Write, Append, Replace };

    CTextFile() = default;
    ~CTextFile();
    CTextFile(const CTextFile&) = delete;
    CTextFile& operator=(const CTextFile&) = delete;

    bool Open(const std::string& path, Mode mode);
    // Flushes and closes; false when any write or the close failed since Open (a file opened
    // to replace is then removed, else it takes its name).
    bool Close();
    // Closes a file opened to replace and removes it; the file of that name stays as it was.
    void Abandon();
    bool IsOpen() const { return m_file != nullptr; }
    // True once a write failed (a full disk, say); the file's content is then incomplete.
    bool HasError() const;

    void WriteString(std::string_view text);
    // Bytes as they are, no line-end translation.
    void WriteRaw(std::string_view bytes);

    // Next line without its "\n" and one "\r" before it; false at the end of the file.
    bool ReadString(std::string& line);

    // Byte offset of the next read or write.
    int64_t GetPosition() const;
    bool Seek(int64_t position);

private:
    FILE* m_file = nullptr;
    // Kept by every read, write and seek, since asking the stream costs a system call, and
    // readers ask for it at every line; -1 when only the stream knows it (appending).
    int64_t m_position = -1;
    bool m_writeFailed = false;
    // Mode::Replace: the name the file takes when it is closed complete, and its own until then.
    std::string m_finalPath;
    std::string m_tempPath;
    char* m_lineBuffer = nullptr;
    size_t m_lineCapacity = 0;
    // A text with its line ends turned into CR LF, written in one piece.
    std::string m_writeBuffer;
};

// Appends text to out as WriteString puts it on disk: each "\n" as "\r\n". For a file made in
// memory and written in one piece with WriteRaw.
void AppendAsWritten(std::string& out, std::string_view text);
