#include "converter/pdf/content_check.h"

#include "converter/pdf/strict_object_reader.h"

#include <Error.h>
#include <Lexer.h>
#include <PDFDoc.h>
#include <Page.h>
#include <Stream.h>
#include <XRef.h>

#include <algorithm>
#include <optional>
#include <string>

namespace {

struct ContentBytes {
    std::string bytes;
};

// A plain stream that holds its own bytes, for the kept part of a cut content.
class CKeptContentStream final : private ContentBytes, public BaseMemStream<char> {
public:
    CKeptContentStream(std::string kept, Object&& dict)
        : ContentBytes{std::move(kept)},
          BaseMemStream(bytes.data(), 0, static_cast<Goffset>(bytes.size()), std::move(dict))
    {
    }
};

// The content's operators as the PDF core runs them: the parts one after another. End of the
// last whole operator before an object that does not parse, or none when every operator that
// follows could run.
std::optional<size_t> FindCutOffset(const std::string& content)
{
    Lexer lexer(nullptr, new MemStream(content.data(), 0, static_cast<Goffset>(content.size()), Object(objNull)));
    CStrictObjectReader reader(lexer);
    size_t lastOperatorEnd = 0;
    for (;;) {
        const Object& token = reader.Peek();
        if (token.isEOF())
            return std::nullopt;
        if (token.isCmd() && !token.isCmd("[") && !token.isCmd("<<")) {
            if (token.isCmd("BI"))
                return std::nullopt;
            reader.Take();
            if (reader.Buffered() == 0)
                lastOperatorEnd = std::min(content.size(), static_cast<size_t>(lexer.getPos()));
            continue;
        }
        const Goffset failedAt = lexer.getPos();
        if (reader.Read(/*allowStreams=*/false) != CStrictObjectReader::EResult::Failed)
            continue;
        // Only an operator after the broken object would still have run.
        for (Object rest = lexer.getObj(); !rest.isEOF(); rest = lexer.getObj()) {
            if (rest.isCmd()) {
                error(errSyntaxError, failedAt, "Cannot parse object. Malformed stream");
                error(errSyntaxError, -1, "Data corrupted");
                return lastOperatorEnd;
            }
        }
        return std::nullopt;
    }
}

// Appends the cuts of one content made of the given stream parts.
void CheckContent(XRef& xref, const std::vector<Ref>& parts, std::vector<ContentCut>& cuts)
{
    std::string content;
    std::vector<size_t> starts;
    for (const Ref& ref : parts) {
        Object part = xref.fetch(ref);
        if (!part.isStream())
            return; // drawn as nothing by the core
        starts.push_back(content.size());
        part.getStream()->fillString(content);
        part.getStream()->close();
    }
    const std::optional<size_t> cut = FindCutOffset(content);
    if (!cut)
        return;
    for (size_t i = 0; i < parts.size(); ++i) {
        const size_t end = i + 1 < parts.size() ? starts[i + 1] : content.size();
        if (end <= *cut)
            continue;
        const size_t keep = *cut > starts[i] ? *cut - starts[i] : 0;
        cuts.push_back(ContentCut{parts[i].num, parts[i].gen, keep});
    }
}

std::vector<Ref> PageContentParts(XRef& xref, Page& page)
{
    std::vector<Ref> parts;
    Object pageObject = xref.fetch(page.getRef());
    if (!pageObject.isDict())
        return parts;
    const Object& contents = pageObject.dictLookupNF("Contents");
    if (contents.isRef()) {
        parts.push_back(contents.getRef());
    } else if (contents.isArray()) {
        for (int i = 0; i < contents.arrayGetLength(); ++i) {
            const Object& part = contents.arrayGetNF(i);
            if (!part.isRef())
                return {};
            parts.push_back(part.getRef());
        }
    }
    return parts;
}

bool IsContentStream(const Object& object)
{
    if (!object.isStream())
        return false;
    Dict* dict = object.streamGetDict();
    return dict->lookup("Subtype").isName("Form") || dict->lookup("PatternType").isInt();
}

} // namespace

std::vector<ContentCut> FindContentCuts(PDFDoc& doc)
{
    std::vector<ContentCut> cuts;
    XRef* xref = doc.getXRef();
    if (!xref)
        return cuts;
    for (int i = 1; i <= doc.getNumPages(); ++i)
        if (Page* page = doc.getPage(i))
            CheckContent(*xref, PageContentParts(*xref, *page), cuts);
    // Forms and patterns, wherever they are used from.
    for (int num = 0; num < xref->getNumObjects(); ++num) {
        const XRefEntry* entry = xref->getEntry(num, false);
        if (!entry || entry->type != xrefEntryUncompressed)
            continue;
        const Ref ref{num, entry->gen};
        if (IsContentStream(xref->fetch(ref)))
            CheckContent(*xref, {ref}, cuts);
    }
    return cuts;
}

void ApplyContentCuts(PDFDoc& doc, const std::vector<ContentCut>& cuts)
{
    XRef* xref = doc.getXRef();
    for (const ContentCut& cut : cuts) {
        const Ref ref{cut.num, cut.gen};
        Object original = xref->fetch(ref);
        if (!original.isStream())
            continue;
        std::string content;
        original.getStream()->fillString(content);
        original.getStream()->close();
        content.resize(std::min(cut.keep, content.size()));

        // The kept bytes are plain: the dictionary loses its filters, a form keeps the rest.
        Dict* dict = original.streamGetDict()->copy(xref);
        dict->remove("Filter");
        dict->remove("DecodeParms");
        dict->set("Length", Object(static_cast<int>(content.size())));
        Object replacement(static_cast<Stream*>(new CKeptContentStream(std::move(content), Object(dict))));
        xref->setModifiedObject(&replacement, ref);
    }
}
