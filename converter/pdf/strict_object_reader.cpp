/*
 * Parses PDF objects strictly over a Poppler lexer, using a look-ahead queue of tokens with their
 * end positions. Peek fills the queue, Take pops from it and records where the taken token ended,
 * and Restart drops the queue and moves the lexer. Read judges one object through ReadObject,
 * which recurses into ReadArray and ReadDictionary and fails on truncation or a key that is not a
 * name. A dictionary followed by "stream" fills the StreamHead.
 */
#include "converter/pdf/strict_object_reader.h"

#include <Error.h>
#include <Lexer.h>

#include <cstring>

namespace {

// Poppler's parser nests no deeper either.
constexpr int kDepthLimit = 500;

bool IsName(const Object& token, const char* name)
{
    return token.isName() && std::strcmp(token.getName(), name) == 0;
}

} // namespace

Goffset CStrictObjectReader::LexerPosition() const
{
    const Goffset position = m_lexer.getPos();
    // A cached look-ahead character has already advanced getPos by one. Subtracting it gives the
    // end of the token just read.
    return m_lexer.lookCharLastValueCached != Lexer::LOOK_VALUE_NOT_CACHED ? position - 1 : position;
}

const Object& CStrictObjectReader::Peek(size_t ahead)
{
    while (m_ahead.size() <= ahead) {
        Object token = m_lexer.getObj();
        const Goffset end = LexerPosition();
        // Skipping the byte after ID as soon as the token is read leaves the lexer where the
        // core's parser would be before inline image data.
        if (m_source == ESource::Content && token.isCmd("ID"))
            m_lexer.skipChar();
        m_ahead.push_back(Token{std::move(token), end});
    }
    return m_ahead[ahead].object;
}

Object CStrictObjectReader::Take()
{
    // Peek comes first so that Take on an empty queue still reads a token.
    Peek();
    Token token = std::move(m_ahead.front());
    m_ahead.pop_front();
    m_takenEnd = token.end;
    return std::move(token.object);
}

void CStrictObjectReader::Restart(Goffset position)
{
    m_ahead.clear();
    m_lexer.setPos(position);
    // Clearing the cached character after setPos keeps a byte from the old position from being
    // read at the new one.
    m_lexer.lookCharLastValueCached = Lexer::LOOK_VALUE_NOT_CACHED;
    m_takenEnd = position;
}

CStrictObjectReader::EResult CStrictObjectReader::Read(bool allowStreams, StreamHead* stream)
{
    if (Peek().isEOF())
        return EResult::EndOfData;
    return ReadObject(allowStreams, stream, 0) ? EResult::Parsed : EResult::Failed;
}

bool CStrictObjectReader::ReadObject(bool allowStreams, StreamHead* stream, int depth)
{
    if (depth >= kDepthLimit)
        return false;
    const Object& token = Peek();
    if (token.isCmd("[")) {
        Take();
        return ReadArray(depth);
    }
    if (token.isCmd("<<")) {
        Take();
        return ReadDictionary(allowStreams, stream, depth);
    }
    if (token.isError() || token.isEOF())
        return false;
    // Integers, references ("n g R"), strings, names and the other simple objects.
    if (token.isInt() && Peek(1).isInt() && Peek(2).isCmd("R")) {
        Take();
        Take();
    }
    Take();
    return true;
}

bool CStrictObjectReader::ReadArray(int depth)
{
    for (;;) {
        const Object& token = Peek();
        if (token.isCmd("]")) {
            Take();
            return true;
        }
        if (token.isEOF()) {
            error(errSyntaxError, m_lexer.getPos(), "End of file inside array");
            return false;
        }
        if (!ReadObject(false, nullptr, depth + 1))
            return false;
    }
}

bool CStrictObjectReader::ReadDictionary(bool allowStreams, StreamHead* stream, int depth)
{
    Object length;
    for (;;) {
        const Object& key = Peek();
        if (key.isCmd(">>")) {
            Take();
            break;
        }
        if (key.isEOF()) {
            error(errSyntaxError, m_lexer.getPos(), "End of file inside dictionary");
            return false;
        }
        if (!key.isName()) {
            error(errSyntaxError, m_lexer.getPos(), "Dictionary key must be a name object");
            return false;
        }
        // Only the dictionary at depth 0, the one Read started with, can supply a stream's Length.
        const bool isLength = depth == 0 && IsName(key, "Length");
        Take();
        const Object& value = Peek();
        if (value.isEOF()) {
            error(errSyntaxError, m_lexer.getPos(), "End of file inside dictionary");
            return false;
        }
        // A key followed directly by an error token ends the dictionary with what it holds.
        if (value.isError()) {
            Take();
            break;
        }
        if (isLength) {
            // The value is captured before ReadObject consumes it: a reference as a Ref, and
            // anything else copied as written.
            if (value.isInt() && Peek(1).isInt() && Peek(2).isCmd("R"))
                length = Object(Ref{Peek().getInt(), Peek(1).getInt()});
            else
                length = Peek().copy();
        }
        if (!ReadObject(false, nullptr, depth + 1))
            return false;
    }

    if (allowStreams && Peek().isCmd("stream")) {
        Take();
        // Nothing beyond "stream" has been read yet: the data starts on the next line.
        m_lexer.skipToNextLine();
        if (stream) {
            stream->isStream = true;
            stream->length = std::move(length);
            stream->dataStart = m_lexer.getPos();
        }
    }
    return true;
}
