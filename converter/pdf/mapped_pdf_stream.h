#pragma once
#include "platform/mapped_file.h"

#include <Object.h> // before Stream.h, which it completes
#include <Stream.h>
#include <goo/GooString.h>

#include <memory>
#include <string>

// A PDF file mapped into memory as the stream the PDF core reads the document from. Its own
// file stream reads through a buffer of a few hundred bytes, one system call each, so a page
// with large pictures costs thousands of calls; this costs none. The stream keeps the file's
// name, which the document reports as its own.
class CMappedPdfStream final : public MemStream {
public:
    // None when the file cannot be mapped (missing, unreadable or empty).
    static std::unique_ptr<CMappedPdfStream> Open(const std::string& path);
    ~CMappedPdfStream() override;

    GooString* getFileName() override { return &m_path; }

private:
    CMappedPdfStream(std::unique_ptr<CMappedFile> file, const std::string& path);

    std::unique_ptr<CMappedFile> m_file;
    GooString m_path;
};
