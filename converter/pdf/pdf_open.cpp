#include "converter/pdf/pdf_open.h"

#include "converter/pdf/file_object_check.h"
#include "converter/pdf/mapped_pdf_stream.h"
#include "converter/pdf/trailer_check.h"

#include <ErrorCodes.h>
#include <PDFDoc.h>
#include <XRef.h>
#include <goo/GooString.h>

namespace {

PdfFileFindings Examine(PDFDoc& doc, bool rebuiltOnOpen)
{
    PdfFileFindings findings;
    findings.known = true;
    if (rebuiltOnOpen && !TrailersParse(*doc.getBaseStream())) {
        findings.opens = false;
        return findings;
    }
    for (const Ref& ref : FindBrokenObjects(doc)) {
        findings.missing.push_back({ref.num, ref.gen});
        // Without its root object the document has nothing to show.
        if (ref.num == doc.getXRef()->getRootNum())
            findings.opens = false;
    }
    return findings;
}

} // namespace

std::unique_ptr<PDFDoc> OpenPdfDocument(const std::string& path,
                                        const std::optional<GooString>& ownerPassword,
                                        const std::optional<GooString>& userPassword,
                                        PdfFileFindings* findings)
{
    // The document keeps the callback for rebuilds it makes later, when an object is not where
    // the table says; only a rebuild while opening is judged here.
    auto rebuilt = std::make_shared<bool>(false);
    auto onRebuild = [rebuilt] { *rebuilt = true; };
    // A file that cannot be mapped is left to the PDF core, which reports why it does not open.
    std::unique_ptr<PDFDoc> doc;
    if (std::unique_ptr<CMappedPdfStream> stream = CMappedPdfStream::Open(path))
        doc = std::make_unique<PDFDoc>(stream.release(), ownerPassword, userPassword, nullptr, onRebuild);
    else
        doc = std::make_unique<PDFDoc>(std::make_unique<GooString>(path), ownerPassword, userPassword, nullptr,
                                       onRebuild);
    if (!doc->isOk())
        return doc;

    PdfFileFindings local;
    PdfFileFindings& found = findings ? *findings : local;
    if (!found.known)
        found = Examine(*doc, *rebuilt);
    if (!found.opens)
        return PDFDoc::ErrorPDFDoc(errDamaged, std::make_unique<GooString>(path));
    XRef* xref = doc->getXRef();
    for (const PdfFileFindings::ObjectId& id : found.missing)
        xref->removeIndirectObject(Ref{id.num, id.gen});
    ApplyContentCuts(*doc, found.cuts);
    return doc;
}

bool FindMalformedContents(PDFDoc& doc, PdfFileFindings& findings, bool sawSyntaxError)
{
    if (findings.contentsChecked)
        return false;
    findings.contentsChecked = true;
    findings.cuts = sawSyntaxError ? FindContentCuts(doc) : FindGlyphCuts(doc);
    return !findings.cuts.empty();
}
