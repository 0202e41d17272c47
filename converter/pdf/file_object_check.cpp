#include "converter/pdf/file_object_check.h"

#include "converter/pdf/packed_object_check.h"
#include "converter/pdf/strict_object_reader.h"
#include "platform/mapped_file.h"

#include <Error.h>
#include <Lexer.h>
#include <PDFDoc.h>
#include <Stream.h>
#include <XRef.h>

#include <goo/GooString.h>

#include <climits>
#include <string_view>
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

// The file's bytes from offset on, as a stream for a lexer.
Stream* BytesFrom(const CMappedFile& file, Goffset offset)
{
    return new MemStream(file.Data(), offset, static_cast<Goffset>(file.Size()) - offset, Object(objNull));
}

// The bytes between where "Length" ends the data and where the rebuild found "endstream" are
// at most the line end before that keyword, which writers do not count in "Length".
bool IsFoundEnd(const CMappedFile& file, Goffset dataEnd, Goffset foundEnd)
{
    if (dataEnd > foundEnd || foundEnd > static_cast<Goffset>(file.Size()))
        return false;
    const std::string_view between(file.Data() + dataEnd, static_cast<size_t>(foundEnd - dataEnd));
    return between.empty() || between == "\n" || between == "\r" || between == "\r\n";
}

// The stream covers "Length" bytes from the line after "stream", which "endstream" must follow.
bool StreamEndsWhereItSays(const CMappedFile& file, XRef& xref, const CStrictObjectReader::StreamHead& head)
{
    Goffset length = 0;
    if (!ResolveLength(xref, head.length, length)) {
        error(errSyntaxError, head.dataStart, "Bad 'Length' attribute in stream");
        return false;
    }
    const Goffset fileEnd = static_cast<Goffset>(file.Size());
    if (head.dataStart < 0 || head.dataStart >= fileEnd) {
        error(errSyntaxError, head.dataStart, "Missing 'endstream'");
        return false;
    }
    const bool fits = length <= fileEnd - head.dataStart;
    // A rebuilt table knows where each stream ends (only a rebuild fills that list), and
    // Poppler reads the stream up to there whatever "Length" says: the two must agree.
    Goffset foundEnd = 0;
    if (xref.getStreamEnd(head.dataStart, &foundEnd)) {
        if (fits && IsFoundEnd(file, head.dataStart + length, foundEnd))
            return true;
        error(errSyntaxError, foundEnd, "Stream doesn't have correct length");
        return false;
    }
    if (!fits) {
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

// gen and offset are the entry's, copied: resolving an indirect "Length" may make Poppler
// rebuild its table, which frees the entries.
bool ParsesCompletely(const CMappedFile& file, XRef& xref, int num, int gen, Goffset offset)
{
    if (offset >= static_cast<Goffset>(file.Size()))
        return true; // nothing there: Poppler's own recovery
    Lexer lexer(nullptr, BytesFrom(file, offset));
    CStrictObjectReader reader(lexer);
    if (!HasHeader(reader, num, gen))
        return true;
    CStrictObjectReader::StreamHead head;
    if (reader.Read(/*allowStreams=*/true, &head) != CStrictObjectReader::EResult::Parsed)
        return false;
    return !head.isStream || StreamEndsWhereItSays(file, xref, head);
}

} // namespace

std::vector<Ref> FindBrokenObjects(PDFDoc& doc)
{
    std::vector<Ref> broken;
    XRef* xref = doc.getXRef();
    if (!xref || !doc.getFileName())
        return broken;
    // Read through a mapping: Poppler's file stream would read each object in small pieces.
    const CMappedFile file(doc.getFileName()->toStr());
    if (!file.Data())
        return broken;

    CPackedObjectCheck packed(*xref);
    for (int num = 0; num < xref->getNumObjects(); ++num) {
        const XRefEntry* entry = xref->getEntry(num, false);
        if (!entry)
            continue;
        // For a packed object, offset names its object stream and gen its index there.
        const int gen = entry->gen;
        const Goffset offset = entry->offset;
        if (entry->type == xrefEntryUncompressed && offset >= 0) {
            if (!ParsesCompletely(file, *xref, num, gen, offset))
                broken.push_back(Ref{num, gen});
        } else if (entry->type == xrefEntryCompressed && offset >= 0 && offset <= INT_MAX) {
            if (!packed.Parses(num, static_cast<int>(offset), gen))
                broken.push_back(Ref{num, 0});
        }
    }
    return broken;
}
