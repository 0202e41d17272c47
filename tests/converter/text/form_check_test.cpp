// The line-form check that the corpus test relies on must reject what the format forbids.
#include <gtest/gtest.h>

#include "tests/converter/text/pdf2xml_test_util.h"

namespace {

// The lines sit at the indexes the broken cases replace: 0 declaration, 1 root, 2 page, 3
// fontspec, 4 margin, 5 text, 6 data, 7 text end, 8 page end, 9 root end. Some values sit at the
// edges of the forms and must still pass: a quotation mark inside author, a negative top and
// width, a ten-digit mright, a family with a blank, and a '>' in the data text.
const char* const kGood[] = {
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>",
    "<pdf2xml author=\"A \"q\"\" keywords=\"\" date=\"2007-01-02T03:04:05+00:00\" subject=\"\">",
    "<page pnumber=\"1\" pposition=\"absolute\" ptop=\"0\" pleft=\"0\" pheight=\"1188\" pwidth=\"918\" protation=\"0\">",
    "\t<fontspec id=\"0\" size=\"10\" family=\"Wingdings 3\" alternate=\"\" color=\"#00ff7f\">",
    "<margin mleft=\"0010\" mtop=\"0050\" mbottom=\"0001\" mright=\"4294967293\">",
    "<text top=\"-3\" left=\"10\" width=\"-98\" height=\"12\" font=\"0\" direction=\"2\" toc=\"0\" Angle=\"0\">",
    "<data cSpace=\"-250.00\" wSpace=\"+12000.00\" hScal=\"050\" style=\"1\" cRise=\"+0000.00\" cLeading=\"+0000.00\">a>b",
    "</text>",
    "</page>",
    "</pdf2xml>",
};

// Every line ends in CR LF, the last one too. A final line without a line end would make
// SplitLines clear crlf, and the good file would fail.
std::string Join(const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

TEST(FormCheck, AcceptsTheFormsAndRejectsEachBrokenLine)
{
    std::vector<std::string> good(std::begin(kGood), std::end(kGood));
    EXPECT_TRUE(pdf2xml_test::CheckForms(pdf2xml_test::Parse(Join(good))).empty());

    // Each pair puts one bad line at an index of the good file, so each case breaks one rule.
    // Examples: id 1 as the first fontspec, font 1 when only font 0 is defined, or a cSpace with
    // one digit before the point where three are needed.
    const std::pair<size_t, const char*> broken[] = {
        {1, "<pdf2xml author=\"\" keywords=\"\" date=\"\">"},
        {2, "<page pnumber=\"2\" pposition=\"absolute\" ptop=\"0\" pleft=\"0\" pheight=\"1188\" pwidth=\"918\" protation=\"0\">"},
        {2, "<page pnumber=\"1\" pposition=\"absolute\" ptop=\"0\" pleft=\"0\" pheight=\"1188\" pwidth=\"918\" protation=\"45\">"},
        {3, "\t<fontspec id=\"1\" size=\"10\" family=\"X\" alternate=\"\" color=\"#00ff7f\">"},
        {3, "\t<fontspec id=\"0\" size=\"10\" family=\"X\" alternate=\"\" color=\"#00FF7F\">"},
        {4, "<margin mleft=\"10\" mtop=\"0050\" mbottom=\"0001\" mright=\"0010\">"},
        {5, "<text top=\"1\" left=\"10\" width=\"9\" height=\"12\" font=\"1\" direction=\"1\" toc=\"0\" Angle=\"0\">"},
        {5, "<text top=\"1\" left=\"10\" width=\"9\" height=\"12\" font=\"0\" direction=\"5\" toc=\"0\" Angle=\"0\">"},
        {6, "<data cSpace=\"+0.00\" wSpace=\"+0000.00\" hScal=\"100\" style=\"0\" cRise=\"+0000.00\" cLeading=\"+0000.00\">"},
        {6, "<data cSpace=\"+000.00\" wSpace=\"+0000.00\" hScal=\"100\" style=\"3\" cRise=\"+0000.00\" cLeading=\"+0000.00\">"},
        {7, "</txt>"},
        {9, "</pdf2xml"},
    };
    for (const auto& [index, line] : broken) {
        std::vector<std::string> lines = good;
        lines[index] = line;
        EXPECT_FALSE(pdf2xml_test::CheckForms(pdf2xml_test::Parse(Join(lines))).empty()) << line;
    }
    std::string lf = Join(good);
    // Only the first line loses its CR, so only the CR LF flag can catch this file.
    lf.erase(lf.find('\r'), 1);
    EXPECT_FALSE(pdf2xml_test::CheckForms(pdf2xml_test::Parse(lf)).empty());
}

} // namespace
