#pragma once
#include "converter/pdf/content_check.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class GooString;
class PDFDoc;

// What opening a file found against the converter's rules, kept so that opening the same
// file again applies it without reading the file through once more.
struct PdfFileFindings {
    struct ObjectId {
        int num;
        int gen;
    };
    bool known = false;
    bool opens = true;
    std::vector<ObjectId> missing;
    // Content streams that run only in part.
    bool contentsChecked = false;
    std::vector<ContentCut> cuts;
};

// Opens a PDF through Poppler and applies the converter's rules for damaged files: a rebuilt
// file with a trailer that does not parse does not open, objects that do not parse completely
// (and streams whose length is wrong) are missing, and a missing root object means the
// document does not open. The result may report itself not ok, as Poppler's own does.
// findings (optional) carries what an earlier opening of the same file found.
std::unique_ptr<PDFDoc> OpenPdfDocument(const std::string& path,
                                        const std::optional<GooString>& ownerPassword,
                                        const std::optional<GooString>& userPassword,
                                        PdfFileFindings* findings = nullptr);

// Once per file: looks for content that Poppler would run differently from the converter's
// rules (on after an object that does not parse, an inline image drawn from a dictionary
// that does not parse). sawSyntaxError tells that rendering the document reported a syntax
// problem; without one only what rendering the text does not run is read (Type 3 glyph
// procedures). True when it found some: the document must be opened again (with findings)
// for the rules to apply.
bool FindMalformedContents(PDFDoc& doc, PdfFileFindings& findings, bool sawSyntaxError);
