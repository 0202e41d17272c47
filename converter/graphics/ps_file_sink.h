#pragma once
#include <cstddef>
#include <cstdio>
#include <string_view>

// The page PostScript file, written through Poppler's output function rather than by Poppler
// itself, so that the capturing device can put lines of its own between Poppler's.
class CPsFileSink {
public:
    explicit CPsFileSink(const char* fileName);
    ~CPsFileSink();
    CPsFileSink(const CPsFileSink&) = delete;
    CPsFileSink& operator=(const CPsFileSink&) = delete;

    bool IsOpen() const { return m_file != nullptr; }
    void WriteText(std::string_view text);
    // Poppler's output function; sink is the CPsFileSink.
    static void Write(void* sink, const char* data, size_t length);

private:
    std::FILE* m_file;
};

// The line the capturing device writes before the image block of a picture it makes no record
// of, so that the image filter passes that block over instead of giving it to the next record.
inline constexpr std::string_view kUnrecordedPictureLine = "%rivizeriz: the next picture has no record";
