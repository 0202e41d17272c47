/*
 * Writes raw bytes to one file opened for binary writing, with a static callback for Poppler.
 */
#include "converter/graphics/ps_file_sink.h"

// A null name or a failed open leaves m_file null, and every write is then dropped.
CPsFileSink::CPsFileSink(const char* fileName) : m_file(fileName ? std::fopen(fileName, "wb") : nullptr) {}

CPsFileSink::~CPsFileSink()
{
    if (m_file)
        std::fclose(m_file);
}

void CPsFileSink::WriteText(std::string_view text)
{
    if (m_file)
        std::fwrite(text.data(), 1, text.size(), m_file);
}

void CPsFileSink::Write(void* sink, const char* data, size_t length)
{
    static_cast<CPsFileSink*>(sink)->WriteText(std::string_view(data, length));
}
