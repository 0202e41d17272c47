/*
 * Tests of the reader's static helpers and the tables they use. They check attribute names mapped
 * to ids, and values and numbers taken from single name=value tokens that keep their quotes and
 * any closing '>'. They also check page numbers from page lines, PostScript font names mapped to
 * families, first and last substring search, and the header read when a file is opened. The number
 * test takes ParseInt32 of what GetAttributeValue gives as its reference, so NumberValue must
 * agree with that pair on every token. The header test writes small files into a temporary folder
 * and reads the information the parser kept from the root line.
 */
#include "platform/number_parse.h"
#include "tests/support/temp_folder.h"
#include "xml2rtf/reader/font_family_table.h"
#include "xml2rtf/reader/string_search.h"
#include "xml2rtf/reader/xml_parse.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// 0 means no known attribute. The whole name must match, case and all, before the "=": "topx=1"
// and "idx" give 0 while "id=" gives 14. "Angle" and "cSpace" share id 30.
TEST(XmlParse, AttributeIds)
{
    struct Case {
        const char* token;
        int id;
    } cases[] = {
        {"version=\"1.0\"", 1}, {"encoding=", 2}, {"author=\"x\"", 3}, {"subject=", 6},
        {"pnumber=\"3\"", 7}, {"protation=\"0\">", 13}, {"id=\"0\"", 14}, {"color=\"#fff\">", 18},
        {"mleft=\"0036\"", 19}, {"mright=\"+036\">", 22}, {"top=\"1\"", 23}, {"height=\"2\"", 26},
        {"Angle=\"0\">", 30}, {"cSpace=\"+000.00\"", 30}, {"cLeading=\"+0000.00\">", 35},
        {"toc=", 29}, {"topx=1", 0}, {"Top=\"1\"", 0}, {"angle=\"0\"", 0}, // case-sensitive
        {"<text", 0}, {"3\"", 0}, {"", 0}, {"=", 0}, {"ptop", 0},
        {"idx=\"1\"", 0}, {"id=", 14}, {"leftover=", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CRtfXmlParse::GetAttributeId(c.token), c.id) << c.token;
}

// The value is everything after the first "=", with each '"' and '>' removed. For "a>b=\">c\"",
// the text after "=" is "\">c\"", which becomes "c". A token without "=" still succeeds with an
// empty value; only "" and "===" fail.
TEST(XmlParse, AttributeValues)
{
    struct Case {
        const char* token;
        bool result;
        const char* value;
    } cases[] = {
        {"size=\"12\"", true, "12"},
        {"color=\"#ff0000\">", true, "#ff0000"}, // the tag's ">" goes too
        {"author=\"\"", true, ""},
        {"author=\"a\"b\"", true, "ab"},
        {"x=a=b", true, "a=b"},     // after the first "="
        {"id==5", true, "=5"},
        {"keywords=", true, ""},
        {"novalue", true, ""},
        {"", false, ""},
        {"===", false, ""},
        {"a>b=\">c\"", true, "c"},
    };
    for (const Case& c : cases) {
        // Seeding "old" shows that every call overwrites the value, even when it returns false.
        std::string value = "old";
        EXPECT_EQ(CRtfXmlParse::GetAttributeValue(c.token, value), c.result) << c.token;
        EXPECT_EQ(value, c.value) << c.token;
    }
}

TEST(XmlParse, NumberValueIsTheNumberOfTheAttributeValue)
{
    // Quotes and ">" anywhere, blanks, signs, clamping, no value at all.
    const char* tokens[] = {
        "top=\"12\"",     "width=\"7\">", "x=\"-3\"",  "a=\"1\"2\"", "a=\">5\"",  "a=\"\"",
        "a=",             "===",          "novalue",    "a=\"12 \"",   "a=\" 4\"",  "a=\"\t9\"",
        "size=\"2147483648\"", "a=5>", "a=\"+8\"\">", "a=\"\"\"6", "a=x\"7\"",  "a=\"3\">x",
    };
    for (const char* token : tokens) {
        std::string value;
        CRtfXmlParse::GetAttributeValue(token, value);
        // The out-of-range size is among the tokens, so blanks, signs and overflow are handled as
        // ParseInt32 handles them.
        EXPECT_EQ(CRtfXmlParse::NumberValue(token), ParseInt32(value)) << token;
    }
}

TEST(XmlParse, PageNumberOfAPageLine)
{
    EXPECT_EQ(CRtfXmlParse::GetPageNumber("<page pnumber=\"12\" pposition=\"absolute\">"), 12);
    // With two pnumber attributes, the first one counts.
    EXPECT_EQ(CRtfXmlParse::GetPageNumber("<page pnumber=\"3\" pnumber=\"4\">"), 3);
    // A page line without pnumber gives 0.
    EXPECT_EQ(CRtfXmlParse::GetPageNumber("<page ptop=\"1\">"), 0);
    // An out-of-range page number is clamped to 2147483647, the largest int32.
    EXPECT_EQ(CRtfXmlParse::GetPageNumber("<page pnumber=\"4294967293\">"), 2147483647);
}

// A subset prefix such as "ABCDEE+" does not stop a match. An unknown name ("Calibri", or "arial"
// in the wrong case) gets the default family "Times New Roman", while the empty name stays empty.
TEST(FontFamily, MappingOfTheTable)
{
    struct Case {
        const char* value;
        const char* family;
    } cases[] = {
        {"ABCDEE+TimesNewRoman", "Times New Roman"},
        {"Arial-BoldMT", "Arial"},
        {"Courier", "Courier New"},
        {"CourierNewPSMT", "Courier New"},
        {"Calibri", "Times New Roman"},
        {"ABCDEE+Calibri", "Times New Roman"},
        {"MinionPro-Regular", "Times New Roman"},
        {"Wingdings", "Wingdings"},
        {"Wingdings3", "Wingdings 3"},
        {"Helvetica-Bold", "Helvetica"},
        {"ZapfDingbats", "Zapf Dingbats"},
        {"Aachen-Bold", "Aachen Bold"},
        {"ArialNarrow-Bold", "Arial Narrow"}, // the longer name wins over "Arial"
        {"HelveticaNeueLTStd-Cn", "Helvetica Neue"},
        {"XYZABC+LiberationSerif-Bold", "Liberation Serif"},
        {"\xCB\xCE\xCC\xE5", "SimSun"},
        {"arial", "Times New Roman"}, // case-sensitive
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapFontFamily(c.value), c.family) << c.value;
}

TEST(FontFamily, TableRowsMapToThemselves)
{
    // Row 0 has the empty name and holds the default family that unmatched names receive.
    ASSERT_GT(g_fontFamilyTableSize, 1000u);
    EXPECT_STREQ(g_fontFamilyTable[0].psName, "");
    EXPECT_STREQ(g_fontFamilyTable[0].family, "Times New Roman");
    // Each row's own name finds its own family: no row tried earlier shadows it.
    for (size_t i = 1; i < g_fontFamilyTableSize; ++i) {
        const FontFamilyRow& row = g_fontFamilyTable[i];
        // A font name taken from an attribute value never holds a blank, so a row whose name has
        // one could never be reached.
        ASSERT_EQ(std::strchr(row.psName, ' '), nullptr) << row.psName; // a value never holds a blank
        // This passes only if no later row also matches an earlier row's name, since the search
        // runs from the last row down. In the real table "ArialNarrow-Bold" reaches "Arial
        // Narrow", not "Arial".
        EXPECT_EQ(MapFontFamily(row.psName), row.family) << row.psName;
    }
}

TEST(FontFamily, LastMatchingRowWins)
{
    // Found from the last row down: a short name late in the table beats a better one before it.
    const FontFamilyRow rows[] = {{"", "Default"}, {"ArialNarrow", "Arial Narrow"}, {"Arial", "Arial"}};
    // Here "Arial" comes after "ArialNarrow", so it is found first.
    EXPECT_EQ(MapFontFamily("ArialNarrow-Bold", rows), "Arial");
    // The empty name of row 0 matches anything, so it is the fallback.
    EXPECT_EQ(MapFontFamily("Other", rows), "Default");
    // {rows + 1, 2} leaves out that row, so an unmatched name is returned unchanged.
    EXPECT_EQ(MapFontFamily("Other", {rows + 1, 2}), "Other"); // no row matches: unchanged
}

// FindSubstring returns a pointer to the first match: an empty pattern gives the start of the
// text, and a null text gives null. FindLastSubstring returns an index, or -1, including for an
// empty pattern. Matches are counted from the left without overlap: "aaaa" has "aa" at 0 and 2, so
// the last is 2, while "aaa" has it only at 0.
TEST(StringSearch, FirstAndLastOccurrence)
{
    const char* text = "a \\par b \\par";
    EXPECT_EQ(FindSubstring(text, "\\par"), text + 2);
    EXPECT_EQ(FindSubstring(text, "x"), nullptr);
    EXPECT_EQ(FindSubstring(text, ""), text);
    EXPECT_EQ(FindSubstring(nullptr, "a"), nullptr);

    struct Case {
        const char* text;
        const char* pattern;
        int index;
    } cases[] = {{"a \\par b \\par", "\\par", 9}, {"aaaa", "aa", 2}, {"aaa", "aa", 0}, {"abc", "x", -1},
                 {"", "a", -1}, {"abc", "", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(FindLastSubstring(c.text, c.pattern), c.index) << c.text << " / " << c.pattern;
}

} // namespace

namespace {

// The header is read when the parser is constructed. The root line counts only if it ends with ">"
// and starts the line; a leading blank gives no information. A later root line before the first
// page replaces the earlier one, and one after the page is ignored.
TEST(XmlParse, HeaderNeedsACompleteRootLine)
{
    TempFolder folder("header");
    struct Case {
        const char* file;
        const char* author; // null: no document information
    } cases[] = {
        {"<?xml version=\"1.0\"?>\n<pdf2xml author=\"A\" subject=\"S\">\n<page pnumber=\"1\">\n</page>\n", "A"},
        // Cut short by a zero byte in the extraction: no ">", no information.
        {"<pdf2xml author=\"A\n<page pnumber=\"1\">\n</pdf2xml>\n", nullptr},
        // A second root line replaces the first; reading stops at the first page.
        {"<pdf2xml author=\"A\">\n<pdf2xml author=\"B\">\n<page pnumber=\"1\">\n<pdf2xml author=\"C\">\n", "B"},
        {" <pdf2xml author=\"A\">\n", nullptr},
    };
    for (const Case& c : cases) {
        CRtfXmlParse parse(folder.Write("h.xml", c.file));
        ASSERT_TRUE(parse.IsOpen());
        if (!c.author) {
            EXPECT_EQ(parse.GetDocInfo(), nullptr) << c.file;
            continue;
        }
        ASSERT_NE(parse.GetDocInfo(), nullptr) << c.file;
        EXPECT_EQ(parse.GetDocInfo()->m_strAuthor, c.author) << c.file;
    }
    // Built from a full path, the parser reports only the final file name.
    CRtfXmlParse named(folder / "h.xml");
    EXPECT_EQ(named.GetFileName(), "h.xml");
}

} // namespace
