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

    // Content streams: the byte after an "ID" operator is skipped, as the core's parser does
    // before an inline image's data.
    enum class ESource { File, Content };

    // The lexer stays owned by the caller and must outlive the reader.
    explicit CStrictObjectReader(Lexer& lexer, ESource source = ESource::File) : m_lexer(lexer), m_source(source)
    {
    }

    // One object. Streams are allowed for the objects of the file, not inside content streams;
    // stream (optional) receives what the reader learnt about a stream that follows.
    EResult Read(bool allowStreams, StreamHead* stream = nullptr);

    // The next token, for callers that look at tokens between objects.
    const Object& Peek(size_t ahead = 0);
    Object Take();
    // Where the token taken last ends: the byte after it (0 before the first).
    Goffset TakenEnd() const { return m_takenEnd; }
    // Goes on from the given position of the lexer's stream, forgetting what was read ahead.
    void Restart(Goffset position);

private:
    struct Token {
        Object object;
        Goffset end;
    };

    // The lexer's position in its stream, not counting a byte it looked at and kept.
    Goffset LexerPosition() const;
    bool ReadObject(bool allowStreams, StreamHead* stream, int depth);
    bool ReadArray(int depth);
    bool ReadDictionary(bool allowStreams, StreamHead* stream, int depth);

    Lexer& m_lexer;
    ESource m_source;
    std::deque<Token> m_ahead;
    Goffset m_takenEnd = 0;
};
