#include "converter/job/open_failure.h"

#include "converter/job/convert_doc.h"

#include <ErrorCodes.h>
#include <GlobalParams.h>
#include <PDFDoc.h>

#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

std::string PdfOpenFailure(const std::string& path, const char* password)
{
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status))
        return "does not exist";
    if (fs::is_directory(status))
        return "is a folder";
    if (fs::file_size(path, ec) == 0 && !ec)
        return "is empty";
    if (!std::ifstream(path, std::ios::binary))
        return "cannot be read";

    // Settings of its own only when no conversion holds them.
    const bool ownSettings = !globalParams;
    if (ownSettings)
        globalParams = std::make_unique<GlobalParams>();
    int error;
    {
        CConvertDoc probe(path, password);
        const std::unique_ptr<PDFDoc> doc = probe.OpenPdf();
        error = !doc ? errOpenFile : doc->isOk() ? errNone : doc->getErrorCode();
    }
    if (ownSettings)
        globalParams.reset();
    if (error == errNone)
        return {};
    if (error == errEncrypted)
        return password ? "the password is wrong" : "needs a password";
    return "does not open";
}
