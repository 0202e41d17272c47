// Writes the pdf2xml file of a PDF through the conversion's own text extraction, opening the
// PDF as the conversion does, so that the file can be inspected: pdf2xml [--password PW] IN.pdf OUT.xml
#include "converter/job/convert_doc.h"
#include "converter/job/open_failure.h"

#include <GlobalParams.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace {

int Usage(FILE* to)
{
    std::fputs("usage: pdf2xml [--password PW] IN.pdf OUT.xml\n"
               "Writes the positioned text the conversion reads of IN.pdf into OUT.xml.\n",
               to);
    return to == stdout ? 0 : 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::optional<std::string> password;
    int i = 1;
    if (i < argc && (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0))
        return Usage(stdout);
    if (i < argc && std::strcmp(argv[i], "--password") == 0) {
        if (i + 1 >= argc)
            return Usage(stderr);
        password = argv[i + 1];
        i += 2;
    }
    if (argc - i != 2)
        return Usage(stderr);
    const std::string in = argv[i];
    const std::string out = argv[i + 1];
    const std::string ext = ".xml";
    if (out.size() <= ext.size() || out.compare(out.size() - ext.size(), ext.size(), ext) != 0) {
        std::fprintf(stderr, "pdf2xml: the output name must end in %s: %s\n", ext.c_str(), out.c_str());
        return 2;
    }

    // Known before the PDF is read: the extraction would only find it out at its end.
    const std::filesystem::path folder = std::filesystem::path(out).parent_path();
    std::error_code ec;
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
        std::fprintf(stderr, "pdf2xml: cannot write %s\n", out.c_str());
        return 1;
    }

    const char* pw = password ? password->c_str() : nullptr;
    globalParams = std::make_unique<GlobalParams>();
    int pages;
    {
        CConvertDoc probe(in, pw);
        pages = probe.RenderText(out.substr(0, out.size() - ext.size()), "jpeg");
    }
    int status = 0;
    if (pages == CConvertDoc::kTextNotOpened) {
        const std::string why = PdfOpenFailure(in, pw);
        std::fprintf(stderr, "pdf2xml: %s %s\n", in.c_str(), why.empty() ? "does not open" : why.c_str());
        status = 1;
    } else if (pages < 0) {
        std::fprintf(stderr, "pdf2xml: cannot write %s\n", out.c_str());
        status = 1;
    }
    globalParams.reset();
    return status;
}
