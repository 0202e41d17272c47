#pragma once
#include <Object.h>
#include <goo/gfile.h>

#include <deque>

class Lexer;

// Reads PDF objects from a lexer the way the converter accepts them: an object either parses
// completely or not at all. Poppler's own parser keeps what it could read of a broken array or
// dictionary; the converter counts such an object as missing instead. Only the outcome is
// kept, not the object itself.
class CStrictObjectReader {
public:
    enum class EResult { Parsed, Failed, EndOfData };

    // What follows a dictionary when streams are allowed.
    struct StreamHead {
        bool isStream = false;
        // The dictionary's "Length" as written: an integer, a reference, or anything else.
        Object length;
        // First byte of the data: the line after "stream".
        Goffset dataStart = -1;
    };

    // The lexer stays owned by the caller and must outlive the reader.
    explicit CStrictObjectReader(Lexer& lexer) : m_lexer(lexer) {}

    // One object. Streams are allowed for the objects of the file, not inside content streams;
    // stream (optional) receives what the reader learnt about a stream that follows.
    EResult Read(bool allowStreams, StreamHead* stream = nullptr);

    // The next token, for callers that look at tokens between objects.
    const Object& Peek(size_t ahead = 0);
    Object Take();
    // Tokens read from the lexer and not yet taken.
    size_t Buffered() const { return m_ahead.size(); }

private:
    bool ReadObject(bool allowStreams, StreamHead* stream, int depth);
    bool ReadArray(int depth);
    bool ReadDictionary(bool allowStreams, StreamHead* stream, int depth);

    Lexer& m_lexer;
    std::deque<Object> m_ahead;
};
