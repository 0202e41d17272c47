#include "converter/pdf/content_check.h"

#include "converter/pdf/resource_walk.h"

#include <PDFDoc.h>
#include <Page.h>
#include <Stream.h>
#include <XRef.h>

#include <algorithm>
#include <set>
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

// The contents of a document that are to be checked, each once.
class CContentList {
public:
    explicit CContentList(XRef& xref) : m_walk(xref)
    {
        m_walk.onFont = [this](const Object& font) { AddGlyphs(font); };
    }

    // A content made of the given stream parts (one for anything but a page).
    void Add(const std::vector<Ref>& parts)
    {
        std::vector<std::pair<int, int>> key;
        for (const Ref& part : parts)
            key.emplace_back(part.num, part.gen);
        if (parts.empty() || !m_seen.insert(std::move(key)).second)
            return;
        m_contents.push_back(parts);
    }

    // The glyph procedures of the Type 3 fonts the page can use; with appearances, also the
    // appearance streams of its annotations, which Poppler runs as forms whatever their
    // /Subtype says.
    void AddPage(Page& page, bool appearances)
    {
        m_walk.onAppearance = nullptr;
        if (appearances)
            m_walk.onAppearance = [this](const Ref& ref, const Object&) { Add({ref}); };
        m_walk.WalkPage(page);
    }

    const std::vector<std::vector<Ref>>& Contents() const { return m_contents; }

private:
    void AddGlyphs(const Object& font)
    {
        if (!font.dictLookup("Subtype").isName("Type3"))
            return;
        const Object procs = font.dictLookup("CharProcs");
        if (!procs.isDict())
            return;
        for (int i = 0; i < procs.dictGetLength(); ++i)
            if (const Object& proc = procs.dictGetValNF(i); proc.isRef())
                Add({proc.getRef()});
    }

    CResourceWalk m_walk;
    std::vector<std::vector<Ref>> m_contents;
    std::set<std::vector<std::pair<int, int>>> m_seen;
};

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
    const std::optional<std::vector<ContentRange>> running = FindRunningParts(content);
    if (!running)
        return;
    // The stretches over the whole content, told apart by the part they fall in.
    for (size_t i = 0; i < parts.size(); ++i) {
        const size_t begin = starts[i];
        const size_t end = i + 1 < parts.size() ? starts[i + 1] : content.size();
        std::vector<ContentRange> keep;
        for (const ContentRange& range : *running) {
            const size_t from = std::max(range.begin, begin);
            const size_t to = std::min(range.end, end);
            if (from < to)
                keep.push_back({from - begin, to - begin});
        }
        if (keep.size() == 1 && keep.front() == ContentRange{0, end - begin})
            continue;
        cuts.push_back(ContentCut{parts[i].num, parts[i].gen, std::move(keep)});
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

std::vector<ContentCut> CheckAll(XRef& xref, const CContentList& list)
{
    std::vector<ContentCut> cuts;
    for (const std::vector<Ref>& parts : list.Contents())
        CheckContent(xref, parts, cuts);
    return cuts;
}

} // namespace

std::vector<ContentCut> FindContentCuts(PDFDoc& doc)
{
    XRef* xref = doc.getXRef();
    if (!xref)
        return {};
    CContentList list(*xref);
    for (int i = 1; i <= doc.getNumPages(); ++i) {
        if (Page* page = doc.getPage(i)) {
            list.Add(PageContentParts(*xref, *page));
            list.AddPage(*page, /*appearances=*/true);
        }
    }
    // Forms and patterns, wherever they are used from.
    for (int num = 0; num < xref->getNumObjects(); ++num) {
        const XRefEntry* entry = xref->getEntry(num, false);
        if (!entry || entry->type != xrefEntryUncompressed)
            continue;
        const Ref ref{num, entry->gen};
        if (IsContentStream(xref->fetch(ref)))
            list.Add({ref});
    }
    return CheckAll(*xref, list);
}

std::vector<ContentCut> FindGlyphCuts(PDFDoc& doc)
{
    XRef* xref = doc.getXRef();
    if (!xref)
        return {};
    CContentList list(*xref);
    for (int i = 1; i <= doc.getNumPages(); ++i)
        if (Page* page = doc.getPage(i))
            list.AddPage(*page, /*appearances=*/false);
    return CheckAll(*xref, list);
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
        // The stretches kept, a line end between them so that no two tokens run together.
        std::string kept;
        for (const ContentRange& range : cut.keep) {
            const size_t end = std::min(range.end, content.size());
            if (range.begin >= end)
                continue;
            if (!kept.empty())
                kept += '\n';
            kept.append(content, range.begin, end - range.begin);
        }

        // The kept bytes are plain: the dictionary loses its filters, a form keeps the rest.
        Dict* dict = original.streamGetDict()->copy(xref);
        dict->remove("Filter");
        dict->remove("DecodeParms");
        dict->set("Length", Object(static_cast<int>(kept.size())));
        Object replacement(static_cast<Stream*>(new CKeptContentStream(std::move(kept), Object(dict))));
        xref->setModifiedObject(&replacement, ref);
    }
}
