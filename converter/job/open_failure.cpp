/*
 * Works out why a PDF does not open, trying the cheap file-system checks first: existence, folder,
 * size and readability. Only then does it open the file the way the job does, and for a refusal
 * that is not about encryption, it looks for the header to tell a non-PDF from a damaged file. The
 * global settings of the PDF core are made here only when none exist, and are dropped afterwards,
 * so a running conversion keeps its own. PdfOpenProblemText puts a problem into words, and
 * PdfOpenFailure chains the two.
 */
#include "converter/job/open_failure.h"

#include "converter/job/convert_doc.h"

#include <ErrorCodes.h>
#include <GlobalParams.h>
#include <PDFDoc.h>

#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Where the PDF core looks for the header: the first 1024 bytes.
bool BeginsAsAPdf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string head(1024, '\0');
    in.read(head.data(), std::streamsize(head.size()));
    // The head holds only the bytes actually read, so a 300-byte file is searched in its 300
    // bytes.
    head.resize(size_t(in.gcount()));
    return head.find("%PDF-") != std::string::npos;
}

} // namespace

PdfOpenProblem FindPdfOpenProblem(const std::string& path, const char* password)
{
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // A status that cannot be read also counts as missing.
    if (!fs::exists(status))
        return PdfOpenProblem::Missing;
    if (fs::is_directory(status))
        return PdfOpenProblem::Folder;
    // The !ec test keeps a size that could not be read from passing as empty.
    if (fs::file_size(path, ec) == 0 && !ec)
        return PdfOpenProblem::Empty;
    if (!std::ifstream(path, std::ios::binary))
        return PdfOpenProblem::Unreadable;

    // Settings of its own only when no conversion holds them.
    const bool ownSettings = !globalParams;
    if (ownSettings)
        globalParams = std::make_unique<GlobalParams>();
    int error;
    {
        // Scoped so the probe's PDF is gone before the settings it may use are reset.
        CConvertDoc probe(path, password);
        const std::unique_ptr<PDFDoc> doc = probe.OpenPdf();
        // A null document counts as errOpenFile, which goes on to the header check.
        error = !doc ? errOpenFile : doc->isOk() ? errNone : doc->getErrorCode();
    }
    if (ownSettings)
        globalParams.reset();
    if (error == errNone)
        return PdfOpenProblem::None;
    if (error == errEncrypted)
        return password ? PdfOpenProblem::WrongPassword : PdfOpenProblem::NeedsPassword;
    return BeginsAsAPdf(path) ? PdfOpenProblem::Damaged : PdfOpenProblem::NotPdf;
}

std::string PdfOpenProblemText(PdfOpenProblem problem)
{
    switch (problem) {
    case PdfOpenProblem::None: return {};
    case PdfOpenProblem::Missing: return "does not exist";
    case PdfOpenProblem::Folder: return "is a folder";
    case PdfOpenProblem::Empty: return "is empty";
    case PdfOpenProblem::Unreadable: return "cannot be read";
    case PdfOpenProblem::NeedsPassword: return "needs a password";
    case PdfOpenProblem::WrongPassword: return "the password is wrong";
    case PdfOpenProblem::NotPdf: return "is not a PDF file";
    // Damaged shares the generic wording below.
    case PdfOpenProblem::Damaged: break;
    }
    return "does not open";
}

std::string PdfOpenFailure(const std::string& path, const char* password)
{
    return PdfOpenProblemText(FindPdfOpenProblem(path, password));
}
