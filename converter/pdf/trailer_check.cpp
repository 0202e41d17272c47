/*
 * Rescans the whole file line by line and strictly parses whatever follows each line that starts
 * with "trailer". One trailer that fails makes the whole check fail.
 */
#include "converter/pdf/trailer_check.h"

#include "converter/pdf/strict_object_reader.h"

#include <Error.h>
#include <Lexer.h>
#include <Stream.h>

#include <cstring>
#include <memory>

namespace {

// The rebuild reads lines of at most 255 characters; a longer line goes on as the next one.
constexpr int kLineBuffer = 256;
constexpr size_t kTrailerLength = 7; // "trailer"

bool DictionaryParses(BaseStream& file, Goffset start)
{
    Lexer lexer(nullptr, file.makeSubStream(start, false, 0, Object(objNull)));
    CStrictObjectReader reader(lexer);
    // Running out of data before any object counts as passing. Only an object that starts but does
    // not complete fails.
    return reader.Read(/*allowStreams=*/false) != CStrictObjectReader::EResult::Failed;
}

} // namespace

bool TrailersParse(BaseStream& file)
{
    std::unique_ptr<Stream> lines(file.makeSubStream(file.getStart(), false, 0, Object(objNull)));
    lines->reset();
    char line[kLineBuffer];
    for (;;) {
        // The position is taken before getLine, so it names the line's first byte, where the
        // keyword starts.
        const Goffset position = lines->getPos();
        if (!lines->getLine(line, kLineBuffer))
            break;
        if (std::strncmp(line, "trailer", kTrailerLength) == 0 &&
            !DictionaryParses(file, position + static_cast<Goffset>(kTrailerLength))) {
            error(errSyntaxError, -1, "malformed content. Not able to parse.");
            return false;
        }
    }
    return true;
}
