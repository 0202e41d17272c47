/*
 * Maps a PDF file and serves it to the PDF core as an in-memory stream that owns the mapping for
 * as long as it lives.
 */
#include "converter/pdf/mapped_pdf_stream.h"

std::unique_ptr<CMappedPdfStream> CMappedPdfStream::Open(const std::string& path)
{
    auto file = std::make_unique<CMappedFile>(path);
    if (!file->Data())
        return nullptr;
    return std::unique_ptr<CMappedPdfStream>(new CMappedPdfStream(std::move(file), path));
}

// The base reads Data and Size from file before m_file takes it over, so the mapping is still in
// hand when they are read.
CMappedPdfStream::CMappedPdfStream(std::unique_ptr<CMappedFile> file, const std::string& path)
    : MemStream(file->Data(), 0, static_cast<Goffset>(file->Size()), Object(objNull)),
      m_file(std::move(file)),
      m_path(path)
{
}

CMappedPdfStream::~CMappedPdfStream() = default;
