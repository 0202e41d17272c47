#include "converter/pdf/file_object_check.h"

#include "converter/pdf/strict_object_reader.h"
#include "platform/mapped_file.h"

#include <Error.h>
#include <Lexer.h>
#include <PDFDoc.h>
#include <Stream.h>
#include <XRef.h>

#include <goo/GooString.h>

#include <vector>

namespace {

// True when the object at the entry's offset starts with "num gen obj". An entry that points
// elsewhere belongs to Poppler's own recovery.
bool HasHeader(CStrictObjectReader& reader, int num, int gen)
{
    const bool matches = reader.Peek().isInt() && reader.Peek().getInt() == num &&
                         reader.Peek(1).isInt() && reader.Peek(1).getInt() == gen &&
                         reader.Peek(2).isCmd("obj");
    if (matches) {
        reader.Take();
        reader.Take();
        reader.Take();
    }
    return matches;
}

bool ResolveLength(XRef& xref, const Object& written, Goffset& length)
{
    Object value = written.isRef() ? xref.fetch(written.getRef()) : written.copy();
    if (value.isInt())
        length = value.getInt();
    else if (value.isInt64())
        length = value.getInt64();
    else
        return false;
    return length >= 0;
}

// The stream covers "Length" bytes from the line after "stream", which "endstream" must follow.
// The file's bytes from offset on, as a stream for a lexer.
Stream* BytesFrom(const CMappedFile& file, Goffset offset)
{
    return new MemStream(file.Data(), offset, static_cast<Goffset>(file.Size()) - offset, Object(objNull));
}

bool StreamEndsWhereItSays(const CMappedFile& file, XRef& xref,
                           const CStrictObjectReader::StreamHead& head, bool rebuilt)
{
    Goffset length = 0;
    if (!ResolveLength(xref, head.length, length)) {
        error(errSyntaxError, head.dataStart, "Bad 'Length' attribute in stream");
        return false;
    }
    // A rebuilt table knows where each stream ends; Poppler takes that end over "Length".
    Goffset foundEnd = 0;
    if (rebuilt && xref.getStreamEnd(head.dataStart, &foundEnd))
        return true;

    const Goffset fileEnd = static_cast<Goffset>(file.Size());
    if (head.dataStart < 0 || head.dataStart >= fileEnd || length > fileEnd - head.dataStart) {
        error(errSyntaxError, head.dataStart, "Missing 'endstream'");
        return false;
    }
    Lexer after(nullptr, BytesFrom(file, head.dataStart + length));
    if (!after.getObj().isCmd("endstream")) {
        error(errSyntaxError, head.dataStart + length, "Missing 'endstream'");
        return false;
    }
    return true;
}

bool ParsesCompletely(const CMappedFile& file, XRef& xref, int num, const XRefEntry& entry, bool rebuilt)
{
    if (entry.offset >= static_cast<Goffset>(file.Size()))
        return true; // nothing there: Poppler's own recovery
    Lexer lexer(nullptr, BytesFrom(file, entry.offset));
    CStrictObjectReader reader(lexer);
    if (!HasHeader(reader, num, entry.gen))
        return true;
    CStrictObjectReader::StreamHead head;
    if (reader.Read(/*allowStreams=*/true, &head) != CStrictObjectReader::EResult::Parsed)
        return false;
    return !head.isStream || StreamEndsWhereItSays(file, xref, head, rebuilt);
}

} // namespace

std::vector<Ref> FindBrokenObjects(PDFDoc& doc, bool rebuilt)
{
    std::vector<Ref> broken;
    XRef* xref = doc.getXRef();
    if (!xref || !doc.getFileName())
        return broken;
    // Read through a mapping: Poppler's file stream would read each object in small pieces.
    const CMappedFile file(doc.getFileName()->toStr());
    if (!file.Data())
        return broken;

    for (int num = 0; num < xref->getNumObjects(); ++num) {
        const XRefEntry* entry = xref->getEntry(num, false);
        if (entry && entry->type == xrefEntryUncompressed && entry->offset >= 0 &&
            !ParsesCompletely(file, *xref, num, *entry, rebuilt))
            broken.push_back(Ref{num, entry->gen});
    }
    return broken;
}
