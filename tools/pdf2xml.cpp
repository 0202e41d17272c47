// Writes the pdf2xml file of a PDF through the conversion's own text extraction, so that the
// file can be inspected: pdf2xml [--password PW] IN.pdf OUT.xml
#include <GlobalParams.h>
#include <PDFDoc.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "converter/text/pdf2xml_writer.h"

namespace {

int Usage()
{
    std::fputs("usage: pdf2xml [--password PW] IN.pdf OUT.xml\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::optional<std::string> password;
    int i = 1;
    if (i < argc && std::strcmp(argv[i], "--password") == 0) {
        if (i + 1 >= argc)
            return Usage();
        password = argv[i + 1];
        i += 2;
    }
    if (argc - i != 2)
        return Usage();
    std::string in = argv[i];
    std::string out = argv[i + 1];
    const std::string ext = ".xml";
    if (out.size() <= ext.size() || out.compare(out.size() - ext.size(), ext.size(), ext) != 0) {
        std::fprintf(stderr, "pdf2xml: the output name must end in %s: %s\n", ext.c_str(), out.c_str());
        return 2;
    }

    globalParams = std::make_unique<GlobalParams>();
    PrepareTextExtraction("jpeg");
    int pages = -1;
    {
        // A password may be either the owner's or the user's: the PDF core is given it as both.
        std::optional<GooString> pw;
        if (password)
            pw.emplace(*password);
        PDFDoc doc(std::make_unique<GooString>(in), pw, pw);
        if (!doc.isOk()) {
            std::fprintf(stderr, "pdf2xml: cannot open %s (error %d)\n", in.c_str(), doc.getErrorCode());
            globalParams.reset();
            return 1;
        }
        pages = RenderPdf2Xml(doc, out.substr(0, out.size() - ext.size()));
    }
    globalParams.reset();
    if (pages < 0) {
        std::fprintf(stderr, "pdf2xml: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
