#pragma once
#include <cstdint>
#include <string>

class UnicodeMap;

// The bytes the PDF core's text encoding gives for each code point below 256, looked up once
// so that escaping a glyph is a table read.
class EncodingBytes {
public:
    // No map: every text comes out empty.
    explicit EncodingBytes(const UnicodeMap* map);

    bool HasMap() const { return m_hasMap; }
    // Appends the bytes of c (c < 256); nothing when the encoding has none.
    void Append(uint32_t c, std::string& out) const
    {
        const Entry& e = m_entries[c];
        out.append(e.bytes, e.length);
    }

private:
    struct Entry {
        uint8_t length = 0;
        char bytes[8] = {};
    };
    bool m_hasMap = false;
    Entry m_entries[256];
};

// Appends the element text of the code points: the four XML entities, the encoding's bytes up
// to code point 255, and "\uc1\u<decimal>X" from 256 up.
void HtmlEscapeText(const uint32_t* codes, int count, const EncodingBytes& encoding, std::string& out);
std::string HtmlEscapeText(const uint32_t* codes, int count, const EncodingBytes& encoding);
