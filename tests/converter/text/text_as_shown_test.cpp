// Text as the page shows it, in the pdf2xml file and in the converted RTF: turned lines placed
// glyph by glyph, sizes set by a scaling matrix, word spaces that rounding hides, the marks of
// symbol faces, mirrored lines.
#include "tests/converter/job/job_test_support.h"
#include "tests/converter/text/pdf2xml_test_util.h"
#include "tests/support/occurrences.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using jobtest::ConvertPdf;
using jobtest::TempRoot;
using pdf2xml_test::Extract;
using pdf2xml_test::File;

std::string ConvertedRtf(const char* fixture)
{
    TempRoot root;
    const auto run = ConvertPdf(FixturePdf(fixture), root.Root() / "out");
    EXPECT_EQ(run.result, 0) << fixture;
    return run.rtf;
}

std::string WithoutBraces(std::string text)
{
    std::erase(text, '{');
    std::erase(text, '}');
    return text;
}

// The last font size the RTF sets before the text, or "" when the text is missing.
std::string SizeBefore(const std::string& rtf, const std::string& text)
{
    const size_t at = rtf.find(text);
    if (at == std::string::npos)
        return "";
    const size_t fs = rtf.rfind("\\fs", at);
    const size_t end = rtf.find_first_not_of("0123456789", fs + 3);
    return rtf.substr(fs, end - fs);
}

// The last font number the RTF sets before a place: "\\f" and its digits.
std::string FontBefore(const std::string& rtf, size_t at)
{
    for (size_t f = rtf.rfind("\\f", at); f != std::string::npos && f > 0; f = rtf.rfind("\\f", f - 1)) {
        const size_t end = rtf.find_first_not_of("0123456789", f + 2);
        if (end > f + 2)
            return rtf.substr(f, end - f);
    }
    return "";
}

TEST(TextAsShown, TurnedLinesPlacedGlyphByGlyphAreOneElementAndOneWordArtEach)
{
    File file = Extract(FixturePdf("text-turned-lines.pdf"));
    ASSERT_EQ(file.pages.size(), 1u);
    // The words are apart by a third of the font size: a blank between them, none inside.
    struct Case {
        const char* text;
        int direction;
    };
    const Case cases[] = {{"Placed one by one", 4}, {"Going down the page", 3}, {"Kerned words", 4}};
    ASSERT_EQ(file.pages[0].elements.size(), std::size(cases) + 1);
    for (const Case& c : cases) {
        const pdf2xml_test::Element* e = file.Find(1, c.text);
        ASSERT_TRUE(e) << c.text;
        EXPECT_EQ(e->Direction(), c.direction) << c.text;
        EXPECT_EQ(e->Width(), 1) << c.text;
    }
    // The first glyph's place: the bottom of a line running up, the top of one running down.
    EXPECT_EQ(file.Find(1, "Placed one by one")->Left(), 300);
    EXPECT_EQ(file.Find(1, "Going down the page")->Left(), 600);
    EXPECT_EQ(file.Find(1, "Placed one by one")->Top(), file.Find(1, "Kerned words")->Top());

    const std::string rtf = ConvertedRtf("text-turned-lines.pdf");
    EXPECT_EQ(Occurrences(rtf, "{\\shp{"), std::size(cases)) << rtf;
    const std::string text = WithoutBraces(rtf);
    for (const Case& c : cases)
        EXPECT_EQ(Occurrences(text, c.text), 1u) << c.text;
    EXPECT_NE(rtf.find("{An upright heading}\\par"), std::string::npos);
}

TEST(TextAsShown, TextSetByAScalingMatrixHasTheSizeThePageShows)
{
    File file = Extract(FixturePdf("text-shown-size.pdf"));
    ASSERT_EQ(file.pages.size(), 1u);
    const auto& specs = file.pages[0].fontspecs;
    ASSERT_EQ(specs.size(), 2u);
    EXPECT_EQ(pdf2xml_test::Attr(specs[0], "size"), "12");
    EXPECT_EQ(pdf2xml_test::Attr(specs[1], "size"), "11");
    struct Case {
        const char* text;
        int font;
        const char* rtfSize;
    };
    const Case cases[] = {
        {"Twelve as it is", 0, "\\fs24"},  {"Two by a matrix of six", 0, "\\fs24"}, {"Large and shrunk", 0, "\\fs24"},
        {"One by twelve", 0, "\\fs24"},    {"Nearly twelve", 0, "\\fs24"},          {"Ten and a half", 1, "\\fs22"},
    };
    const std::string rtf = ConvertedRtf("text-shown-size.pdf");
    for (const Case& c : cases) {
        const pdf2xml_test::Element* e = file.Find(1, c.text);
        ASSERT_TRUE(e) << c.text;
        EXPECT_EQ(e->Font(), c.font) << c.text;
        EXPECT_EQ(SizeBefore(rtf, std::string("{") + c.text + "}"), c.rtfSize) << c.text;
    }
}

TEST(TextAsShown, AWordSpaceBetweenPiecesIsABlankWhereRoundingHidesIt)
{
    // "C" and "TO" are a word space apart, which whole units round to the two continuing each
    // other; "WASH" and "INGTON" touch.
    File file = Extract(FixturePdf("text-word-gaps.pdf"));
    EXPECT_EQ(file.Texts(), (std::vector<std::string>{"C TO", "WASH", "INGTON", "Stay alert,", "5", "and rest."}));

    const std::string rtf = ConvertedRtf("text-word-gaps.pdf");
    EXPECT_NE(rtf.find("{C TO}"), std::string::npos) << rtf;
    EXPECT_EQ(rtf.find("{WASH}{ }"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("{INGTON}"), std::string::npos) << rtf;
    // After the footnote mark, the word space.
    const size_t mark = rtf.find("{5}}");
    ASSERT_NE(mark, std::string::npos) << rtf;
    EXPECT_EQ(rtf.compare(mark + 4, 3, "{ }"), 0) << rtf.substr(mark);
    EXPECT_LT(mark, rtf.find("{and rest.}"));
}

TEST(TextAsShown, MarksOfSymbolFacesAreTheCharactersTheyShow)
{
    File file = Extract(FixturePdf("text-marks.pdf"));
    // Wingdings: small square, check mark, 3-D arrowhead; Symbol: bullet; ZapfDingbats: black
    // circle. Wingdings 2 and a text face keep the private-use code point.
    EXPECT_EQ(file.Texts(),
              (std::vector<std::string>{"\\uc1\\u9642X", "Square", "\\uc1\\u10003X\\uc1\\u10146X", "Check and arrow",
                                        "\\uc1\\u8226X", "Bullet", "\\uc1\\u9679X", "Circle", "\\uc1\\u61607X",
                                        "Other face", "\\uc1\\u61623X", "Text face"}));

    // Set in a face that has them.
    const std::string rtf = ConvertedRtf("text-marks.pdf");
    const size_t face = rtf.find(" DejaVu Sans;}");
    ASSERT_NE(face, std::string::npos) << rtf.substr(0, 400);
    const std::string font = rtf.substr(rtf.rfind("\\f", face), face - rtf.rfind("\\f", face));
    for (const char* mark : {"\\uc1\\u9642X", "\\uc1\\u10003X", "\\uc1\\u8226X", "\\uc1\\u9679X"}) {
        const size_t at = rtf.find(mark);
        ASSERT_NE(at, std::string::npos) << mark;
        EXPECT_EQ(FontBefore(rtf, at), font) << mark;
    }
}

TEST(TextAsShown, AMirroredLineIsALineOfItsOwn)
{
    File file = Extract(FixturePdf("text-mirrored.pdf"));
    ASSERT_EQ(file.pages.size(), 1u);
    for (const pdf2xml_test::Element& e : file.pages[0].elements) {
        EXPECT_GT(e.Width(), 0) << e.text;
        EXPECT_EQ(e.Direction(), 1) << e.text;
    }
    // Drawn leftwards from x 450: the box ends there.
    const pdf2xml_test::Element* mirrored = file.Find(1, "A mirrored line of text");
    ASSERT_TRUE(mirrored);
    EXPECT_EQ(mirrored->Left() + mirrored->Width(), 451);

    const std::string rtf = ConvertedRtf("text-mirrored.pdf");
    EXPECT_EQ(rtf.find("\\cols"), std::string::npos) << rtf;
    const char* lines[] = {"{An upright line before}\\par", "{A mirrored line of text}\\par", "{Mirrored by a cm}\\par",
                           "{An upright line after}\\par"};
    size_t previous = 0;
    for (const char* line : lines) {
        const size_t at = rtf.find(line);
        ASSERT_NE(at, std::string::npos) << line << "\n" << rtf;
        EXPECT_GT(at, previous) << line;
        previous = at;
    }
}

} // namespace
