#include "xml2rtf/docx/stored_text.h"

#include <cstdint>

namespace {

constexpr std::string_view kStoredEscape = "\\uc1\\u";

// Code page 1252 from 0x80 to 0x9F; its five gaps stay the C1 controls they are.
constexpr char16_t kWindows1252[32] = {
    0x20ac, 0x0081, 0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021, 0x02c6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008d, 0x017d, 0x008f, 0x0090, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022,
    0x2013, 0x2014, 0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0x009d, 0x017e, 0x0178,
};

} // namespace

void AppendUtf8(std::string& out, char32_t code)
{
    // Code points beyond U+10FFFF and surrogate halves become U+FFFD.
    if (code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
        code = 0xfffd;
    // The branch depends on how many bits the code needs; for example, U+00E9 takes the two-byte
    // branch and gives 0xC3 0xA9.
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xc0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xe0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    }
}

std::string StoredTextToUtf8(std::string_view stored)
{
    std::string out;
    // Most stored text is ASCII, so the input size is a first guess at the output size.
    out.reserve(stored.size());
    for (size_t i = 0; i < stored.size();) {
        const auto byte = static_cast<unsigned char>(stored[i]);
        if (byte < 0x80 && byte != '\\') {
            out += static_cast<char>(byte);
            ++i;
            continue;
        }
        if (byte == '\\') {
            if (stored.compare(i, kStoredEscape.size(), kStoredEscape) == 0) {
                const size_t digits = i + kStoredEscape.size();
                size_t end = digits;
                uint32_t code = 0;
                // At most 8 digits are read, which keeps the code inside uint32_t; a value above
                // U+10FFFF then becomes U+FFFD.
                while (end < stored.size() && end - digits < 8 && stored[end] >= '0' && stored[end] <= '9')
                    code = code * 10 + static_cast<uint32_t>(stored[end++] - '0');
                if (end > digits && end < stored.size() && stored[end] == 'X') {
                    AppendUtf8(out, code);
                    i = end + 1;
                    continue;
                }
            }
            // "\{" and "\}" lose their backslash; any other backslash is kept.
            if (i + 1 < stored.size() && (stored[i + 1] == '{' || stored[i + 1] == '}'))
                ++i;
            out += stored[i];
            ++i;
            continue;
        }
        // Bytes 0xA0 to 0xFF are their own code points; 0x80 to 0x9F go through the table.
        AppendUtf8(out, byte >= 0xa0 ? char32_t{byte} : char32_t{kWindows1252[byte - 0x80]});
        ++i;
    }
    return out;
}
