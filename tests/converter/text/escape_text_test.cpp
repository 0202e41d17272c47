#include "converter/text/escape_text.h"

#include <GlobalParams.h>
#include <gtest/gtest.h>

#include <vector>

#include "tests/converter/text/pdf2xml_test_util.h"

namespace {

struct EscapeCase {
    std::vector<uint32_t> codes;
    std::string text;
};

TEST(HtmlEscapeText, WritesEachCodePointInItsForm)
{
    // Must run first, since the map is read from globalParams.
    pdf2xml_test::EnsureGlobalParams();
    EncodingBytes latin1(globalParams->getTextEncoding());
    const EscapeCase cases[] = {
        {{'a', '<', 'b', ' ', '&', ' ', '"', 'c', '"'}, "a&lt;b &amp; &quot;c&quot;"},
        {{'>', '\''}, "&gt;'"},
        {{'A', 0xE9, 0xFF, 0xA1}, "A\xE9\xFF\xA1"},
        // Dropped: tab, other controls, DEL and the C1 range, soft hyphen.
        {{'a', 9, 0, 11, 31, 127, 0x80, 0x9F, 0xAD, 'b'}, "ab"},
        // A no-break space is a blank; a form feed stays.
        {{'a', 0xA0, 'b', 12}, "a b\x0C"},
        // Line ends would split the data line.
        {{'a', 10, 'b', 13, 'c'}, "a b c"},
        {{0x100, 0x101}, "\\uc1\\u256X\\uc1\\u257X"},
        {{0x2022, 0x20AC, 0x10FFFF}, "\\uc1\\u8226X\\uc1\\u8364X\\uc1\\u1114111X"},
        {{}, ""},
    };
    for (const EscapeCase& c : cases) {
        EXPECT_EQ(HtmlEscapeText(c.codes.data(), static_cast<int>(c.codes.size()), latin1), c.text)
            << "first code point " << (c.codes.empty() ? 0 : c.codes[0]);
    }
}

TEST(HtmlEscapeText, AppendsAndWritesNothingWithoutAMap)
{
    pdf2xml_test::EnsureGlobalParams();
    EncodingBytes latin1(globalParams->getTextEncoding());
    std::string out = "x";
    const uint32_t codes[] = {'y', 0x2022};
    // This overload appends to out instead of returning a fresh string.
    HtmlEscapeText(codes, 2, latin1, out);
    EXPECT_EQ(out, "xy\\uc1\\u8226X");

    // With a null map nothing is written, not even the plain ASCII y.
    EncodingBytes none(nullptr);
    EXPECT_EQ(HtmlEscapeText(codes, 2, none), "");
}

} // namespace
