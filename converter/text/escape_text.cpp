#include "converter/text/escape_text.h"

#include <UnicodeMap.h>

#include <charconv>

EncodingBytes::EncodingBytes(const UnicodeMap* map) : m_hasMap(map != nullptr)
{
    if (!map)
        return;
    for (uint32_t c = 0; c < 256; ++c) {
        Entry& e = m_entries[c];
        int n = map->mapUnicode(c, e.bytes, sizeof e.bytes);
        e.length = static_cast<uint8_t>(n > 0 ? n : 0);
    }
    // A line end inside element text would end the data line and lose the rest of the text.
    for (uint32_t c : {10u, 13u}) {
        m_entries[c].length = 1;
        m_entries[c].bytes[0] = ' ';
    }
}

void HtmlEscapeText(const uint32_t* codes, int count, const EncodingBytes& encoding, std::string& out)
{
    if (!encoding.HasMap())
        return;
    for (int i = 0; i < count; ++i) {
        uint32_t c = codes[i];
        switch (c) {
        case '"': out += "&quot;"; break;
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default:
            if (c < 256) {
                encoding.Append(c, out);
            } else {
                // 256 itself has no Latin-1 byte: it takes the escape like every code point above.
                char digits[16];
                auto end = std::to_chars(digits, digits + sizeof digits, c).ptr;
                out += "\\uc1\\u";
                out.append(digits, end);
                out += 'X';
            }
        }
    }
}

std::string HtmlEscapeText(const uint32_t* codes, int count, const EncodingBytes& encoding)
{
    std::string out;
    HtmlEscapeText(codes, count, encoding, out);
    return out;
}
