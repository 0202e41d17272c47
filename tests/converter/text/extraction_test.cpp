// The pdf2xml file of fixture documents, line by line.
#include <Error.h>
#include <gtest/gtest.h>

#include "tests/converter/text/pdf2xml_test_util.h"
#include "tests/support/scoped_env.h"

namespace {

using pdf2xml_test::Extract;
using pdf2xml_test::File;

// Builds the opening data tag that an element's data starts with. Each default is the value for
// plain text, and callers pass only the leading values they change, so Data("+500.00") differs
// from Data() in cSpace alone.
std::string Data(const char* cSpace = "+000.00", const char* wSpace = "+0000.00", const char* hScal = "100",
                 const char* style = "0", const char* rise = "+0000.00", const char* leading = "+0000.00")
{
    return std::string("<data cSpace=\"") + cSpace + "\" wSpace=\"" + wSpace + "\" hScal=\"" + hScal + "\" style=\"" +
           style + "\" cRise=\"" + rise + "\" cLeading=\"" + leading + "\">";
}

// Reports each problem that CheckForms finds as a failure of its own, so one run lists them all.
void ExpectWellFormed(const File& file)
{
    std::vector<std::string> problems = pdf2xml_test::CheckForms(file);
    for (const std::string& p : problems)
        ADD_FAILURE() << p;
}

// A two-page document with no text and no information: each page is just its page line and closing
// tag, and the information attributes are written empty.
TEST(Pdf2XmlDocument, PagesWithoutTextAndADocumentWithoutInformation)
{
    int pages = 0;
    File file = Extract(FixturePdf("minimal.pdf"), std::nullopt, &pages);
    EXPECT_EQ(pages, 2);
    ExpectWellFormed(file);
    EXPECT_EQ(file.lines(), (std::vector<std::string>{
                                "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>",
                                "<pdf2xml author=\"\" keywords=\"\" date=\"\" subject=\"\">",
                                "<page pnumber=\"1\" pposition=\"absolute\" ptop=\"0\" pleft=\"0\" pheight=\"1188\" "
                                "pwidth=\"918\" protation=\"0\">",
                                "</page>",
                                "<page pnumber=\"2\" pposition=\"absolute\" ptop=\"0\" pleft=\"0\" pheight=\"918\" "
                                "pwidth=\"1188\" protation=\"90\">",
                                "</page>",
                                "</pdf2xml>",
                            }));
    // Lines end in CR LF.
    EXPECT_TRUE(file.split.crlf);
}

TEST(Pdf2XmlDocument, ADocumentWithoutPages)
{
    int pages = -1;
    File file = Extract(FixturePdf("text-no-pages.pdf"), std::nullopt, &pages);
    // With no pages, Extract reports 0 written, and the file holds only the declaration and the
    // root's opening and closing lines.
    EXPECT_EQ(pages, 0);
    EXPECT_EQ(file.bytes, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
                          "<pdf2xml author=\"\" keywords=\"\" date=\"\" subject=\"\">\r\n"
                          "</pdf2xml>\r\n");
}

TEST(Pdf2XmlDocument, InformationValuesAreRawButCannotSplitTheLine)
{
    // TZ is fixed to UTC so that the date attribute ends in +00:00.
    ScopedEnv tz("TZ", "UTC");
    tzset();
    File file = Extract(FixturePdf("text-escapes.pdf"));
    ExpectWellFormed(file);
    // The title is never written; a ModDate that is not a string gives way to CreationDate;
    // the zero bytes of a UTF-16 subject are left out.
    EXPECT_EQ(file.Root(), "<pdf2xml author=\"Ann \"Quote\" Line#1 <page pnumber=\"9\">\" keywords=\"k1 k2  k3\" "
                           "date=\"2007-03-02T12:00:00+00:00\" subject=\"\xFE\xFF"
                           "AB\">");
    EXPECT_EQ(file.pages.size(), 1u);
    // The family keeps two spaces in place of the font name's line ends, as FontSpec turns each CR
    // or LF into a space.
    EXPECT_EQ(file.pages[0].fontspecs.at(1),
              "<fontspec id=\"1\" size=\"10\" family=\"Evil  \" alternate=\"\" color=\"#000000\">");
}

TEST(Pdf2XmlDocument, ElementTextEscapes)
{
    File file = Extract(FixturePdf("text-escapes.pdf"));
    // Markup characters become entities, while the form feed and Latin-1 bytes stay raw; code
    // points above 0xFF are escaped, with 256 standing for U+0100. Literals are split after
    // "\x0C", "\xE9" and "\xFF" because a hex escape would otherwise swallow a following hex
    // letter such as E or F.
    EXPECT_EQ(file.Texts(), (std::vector<std::string>{
                                "a&lt;b &amp; &quot;c&quot; 'd'",
                                "A BC D\x0C"
                                "E",
                                "A BCD\xE9"
                                "F\xFF"
                                "G",
                                "A\\uc1\\u256XB\\uc1\\u257XA\\uc1\\u8226XA\\uc1\\u8364X",
                                "AfiA",
                                "Forged",
                            }));
}

TEST(Pdf2XmlDocument, RunsFormElementsOnlyWhereTheyContinueExactly)
{
    File file = Extract(FixturePdf("text-runs.pdf"));
    ExpectWellFormed(file);
    ASSERT_EQ(file.pages.size(), 3u);
    const auto& page = file.pages[0];
    // Page 1 has visible text and so gets a margin line; pages 2 and 3 below have none.
    ASSERT_TRUE(page.margin);
    EXPECT_EQ(*page.margin, "<margin mleft=\"0015\" mtop=\"0050\" mbottom=\"0010\" mright=\"0010\">");

    const pdf2xml_test::Element* joined = file.Find(1, "HelloWorld");
    ASSERT_TRUE(joined);
    // The joined element spans both runs: it starts at left 15 and is 92 wide.
    EXPECT_EQ(joined->first, "<text top=\"129\" left=\"15\" width=\"92\" height=\"12\" font=\"0\" direction=\"1\" "
                             "toc=\"0\" Angle=\"0\">");
    EXPECT_EQ(joined->data, Data() + "HelloWorld");

    // One unit short or past the end of the first run, new spacing, a new font: two elements.
    std::vector<std::string> texts;
    std::vector<std::string> data;
    for (const auto& e : page.elements) {
        texts.push_back(e.text);
        // Only the opening data tag is kept, so it can be compared with Data().
        data.push_back(e.data.substr(0, e.data.find('>') + 1));
    }
    // Indexes 1 to 10 are the five split Hello and World pairs, 11 is Scaled, 12 is Shown, and 13
    // to 18 are the pieces A to I.
    std::vector<std::string> expected = {"HelloWorld", "Hello", "World", "Hello", "World", "Hello", "World",
                                         "Hello", "World", "Hello", "World", "Scaled", "Shown", "A", "BC",
                                         "DEF", "G", "H", "I", "Tiny", "Half", "Red", "Grey"};
    EXPECT_EQ(texts, expected);
    // The second halves of the first two pairs start two units apart, at 60 and 62.
    EXPECT_EQ(page.elements[2].Left(), 60);
    EXPECT_EQ(page.elements[4].Left(), 62);
    // The third pair is split by character spacing, the fourth by word spacing and the fifth by
    // the bold font; that font is fontspec 1 and writes style 1.
    EXPECT_EQ(data[6], Data("+500.00"));
    EXPECT_EQ(data[8], Data("+000.00", "+3000.00"));
    EXPECT_EQ(page.elements[10].Font(), 1);
    EXPECT_EQ(data[10], Data("+000.00", "+0000.00", "100", "1"));
    // Scaled carries horizontal scaling 050, a rise of +2000.00 and a leading of +12000.00.
    EXPECT_EQ(data[11], Data("+000.00", "+0000.00", "050", "0", "+2000.00", "+12000.00"));
    // A gap of 1.5 units inside one string, forwards or backwards, ends the run; 0.75 does not.
    EXPECT_EQ(data[13], Data("+1000.00"));
    EXPECT_EQ(data[16], Data("-1000.00"));

    EXPECT_EQ(page.fontspecs, (std::vector<std::string>{
                                  "<fontspec id=\"0\" size=\"10\" family=\"Courier\" alternate=\"\" color=\"#000000\">",
                                  "<fontspec id=\"1\" size=\"10\" family=\"Courier-Bold\" alternate=\"\" color=\"#000000\">",
                                  // Tf 1 at 18 device units: 0.7 of the size; Tf 10.5 rounds up.
                                  "<fontspec id=\"2\" size=\"12\" family=\"Courier\" alternate=\"\" color=\"#000000\">",
                                  "<fontspec id=\"3\" size=\"11\" family=\"Courier\" alternate=\"\" color=\"#000000\">",
                                  "<fontspec id=\"4\" size=\"10\" family=\"Courier\" alternate=\"\" color=\"#ff0000\">",
                                  "<fontspec id=\"5\" size=\"10\" family=\"Courier\" alternate=\"\" color=\"#7f7f7f\">",
                              }));

    // Invisible text only: its font is listed, but the page has no margin and no element.
    EXPECT_EQ(file.pages[1].fontspecs,
              (std::vector<std::string>{
                  "<fontspec id=\"6\" size=\"12\" family=\"Helvetica\" alternate=\"\" color=\"#000000\">"}));
    // Font ids continue across pages: page 2 lists id 6, after the ids 0 to 5 of page 1.
    EXPECT_FALSE(file.pages[1].margin);
    EXPECT_TRUE(file.pages[1].elements.empty());
    EXPECT_TRUE(file.pages[2].fontspecs.empty());
    EXPECT_FALSE(file.pages[2].margin);
}

// As the tests use them, direction 1 runs rightwards, 2 leftwards, 3 downwards and 4 upwards,
// matching East, West, South and North in TextAsAProducerWritesIt.
TEST(Pdf2XmlDocument, DirectionsAndPageGeometry)
{
    File file = Extract(FixturePdf("text-directions.pdf"));
    ExpectWellFormed(file);
    ASSERT_EQ(file.pages.size(), 4u);
    struct Case {
        int page;
        const char* text;
        int direction;
    };
    // Page rotation changes the code: Ninety on the page turned 90 reads 3, and Twoseventy on the
    // page turned 270 reads 4. The two Hebrew letters, escaped as 1489 and 1488, read leftwards as
    // 2.
    const Case cases[] = {
        {1, "Upright", 1}, {1, "Turned", 2}, {1, "Up", 4},     {1, "Down", 3},      {1, "Near", 4},
        {1, "Mirror", 1},  {1, "A", 1},      {1, "Cm", 4},     {2, "Ninety", 3},    {3, "Twoseventy", 4},
        {4, "Inside", 1},  {1, "\\uc1\\u1489X\\uc1\\u1488X", 2},
    };
    for (const Case& c : cases) {
        const pdf2xml_test::Element* e = file.Find(c.page, c.text);
        ASSERT_TRUE(e) << c.text;
        EXPECT_EQ(e->Direction(), c.direction) << c.text;
    }
    // Drawn leftwards: the element starts at the run's right end and has a negative width; its
    // glyphs come in reading order.
    EXPECT_EQ(file.Find(1, "Turned")->Left(), 750);
    EXPECT_LT(file.Find(1, "Turned")->Width(), 0);
    EXPECT_EQ(file.Find(1, "Up")->Width(), 1);
    // Hebrew then Latin in one string: two runs, two elements.
    std::vector<std::string> texts = file.Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "A"), 2);

    const char* pageLines[] = {
        "<page pnumber=\"1\" pposition=\"absolute\" ptop=\"0\" pleft=\"0\" pheight=\"1188\" pwidth=\"918\" protation=\"0\">",
        "<page pnumber=\"2\" pposition=\"absolute\" ptop=\"0\" pleft=\"0\" pheight=\"918\" pwidth=\"1188\" protation=\"90\">",
        "<page pnumber=\"3\" pposition=\"absolute\" ptop=\"0\" pleft=\"0\" pheight=\"918\" pwidth=\"1188\" protation=\"270\">",
        // Cropped: the page keeps the size of its media box.
        "<page pnumber=\"4\" pposition=\"absolute\" ptop=\"0\" pleft=\"0\" pheight=\"1188\" pwidth=\"918\" protation=\"0\">",
    };
    // Pages 2 and 3 swap pheight and pwidth against page 1 and state their turn in protation.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(file.pages[i].line, pageLines[i]);
}

// Fake bold draws text again a fraction of a point away: it is written once. Repeats that are
// text of their own stay, and so does a glyph a tenth of the font size away or more.
TEST(Pdf2XmlDocument, GlyphsDrawnAgainAtTheSamePlaceAreTextOnce)
{
    File file = Extract(FixturePdf("text-redrawn.pdf"));
    ExpectWellFormed(file);
    ASSERT_EQ(file.pages.size(), 1u);
    // Repeats that are kept appear as separate elements in drawing order, such as the three 7s and
    // the single underscores after ____.
    EXPECT_EQ(file.Texts(), (std::vector<std::string>{
                                "Bold words", "T", "w", "o", "Q", "committee bookkeeper", "7", "7", "7", "____",
                                "_", "_", "_", "O", "/", "Z", "Z", "Y", "V", "X", "X", "144,", "406",
                            }));
    // The first drawing of a line is the one kept.
    EXPECT_EQ(file.Find(1, "Bold words")->Left(), 150);
    EXPECT_EQ(file.Find(1, "Bold words")->Width(), 91);
}

// Ids follow first use across the document. The eleven fonts of page 1 get 0 to 10 in order, and
// the page's extra element reuses font 0. The subset prefix keeps ABCDEF+Arial and GHIJKL+Arial
// apart.
TEST(Pdf2XmlDocument, FontsAreNumberedForTheWholeDocument)
{
    File file = Extract(FixturePdf("text-fonts.pdf"));
    ExpectWellFormed(file);
    ASSERT_EQ(file.pages.size(), 2u);
    struct Case {
        const char* family;
        const char* style;
    };
    const Case cases[] = {
        {"ABCDEF+Arial", "0"}, {"GHIJKL+Arial", "0"}, {"Arial,BoldItalic", "1"},
        {"Helvetica-Oblique", "2"}, {"Arial-Black", "1"}, {"ABCDEF+TimesNewRomanPS-BoldMT", "1"},
        {"SymbolMT", "0"}, {"Symbol", "0"}, {"Wingdings", "0"}, {"Wingdings 3", "0"}, {"Wingdings 2", "0"},
    };
    const auto& page = file.pages[0];
    // Style comes from the name: 1 for bold, 2 for italic, and 1 when both apply, as
    // Arial,BoldItalic shows. The symbol and Wingdings fonts keep their names, since these are not
    // the exact lowercase forms that MapFamily maps.
    ASSERT_EQ(page.fontspecs.size(), std::size(cases));
    ASSERT_EQ(page.elements.size(), std::size(cases) + 1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(pdf2xml_test::Attr(page.fontspecs[i], "family"), cases[i].family);
        EXPECT_EQ(pdf2xml_test::IntAttr(page.fontspecs[i], "id"), static_cast<int>(i));
        EXPECT_EQ(page.elements[i].Font(), static_cast<int>(i));
        EXPECT_EQ(pdf2xml_test::Attr(page.elements[i].data, "style"), cases[i].style) << cases[i].family;
    }
    EXPECT_EQ(page.elements.back().Font(), 0);
    // The second page lists only the font it adds, numbered after the first page's.
    EXPECT_EQ(file.pages[1].fontspecs,
              (std::vector<std::string>{
                  "<fontspec id=\"11\" size=\"10\" family=\"Courier-Oblique\" alternate=\"\" color=\"#000000\">"}));
    // Page 2 reuses font 0 without listing it again.
    EXPECT_EQ(file.pages[1].elements.at(0).Font(), 0);
    EXPECT_EQ(file.pages[1].elements.at(1).Font(), 11);
}

TEST(Pdf2XmlDocument, Type3TextIsSizedByTheWidthOfItsM)
{
    File file = Extract(FixturePdf("text-type3.pdf"));
    ExpectWellFormed(file);
    ASSERT_EQ(file.pages.size(), 1u);
    // Tf 1 at 30 device units; the Type 3 "m" is twice the usual 0.6 em, so 60 units.
    EXPECT_EQ(file.pages[0].fontspecs, (std::vector<std::string>{
                                           "<fontspec id=\"0\" size=\"42\" family=\"Times New Roman\" alternate=\"\" color=\"#000000\">",
                                           "<fontspec id=\"1\" size=\"21\" family=\"Courier\" alternate=\"\" color=\"#000000\">",
                                       }));
    EXPECT_EQ(file.Texts(), (std::vector<std::string>{"mn", "mn"}));
}

TEST(Pdf2XmlDocument, TextAsAProducerWritesIt)
{
    // Each element's fontspec, found by its font id, gives size and colour; style comes from the
    // element's own data tag.
    File file = Extract(FixturePdf("text-styles.pdf"));
    ExpectWellFormed(file);
    ASSERT_EQ(file.pages.size(), 1u);
    const auto& specs = file.pages[0].fontspecs;
    ASSERT_EQ(specs.size(), 6u);
    struct Case {
        const char* text;
        const char* size;
        const char* color;
        const char* style;
    };
    // Bold oblique writes style 1, with bold winning over italic as it does for Arial,BoldItalic.
    const Case cases[] = {
        {"Roman ten", "10", "#000000", "0"},         {"Bold fourteen", "14", "#000000", "1"},
        {"Italic nine and a half", "10", "#000000", "2"}, {"Bold oblique", "12", "#000000", "1"},
        {"Red", "12", "#ff0000", "1"},                {"Blue", "12", "#0000ff", "1"},
    };
    for (const Case& c : cases) {
        const pdf2xml_test::Element* e = file.Find(1, c.text);
        ASSERT_TRUE(e) << c.text;
        const std::string& spec = specs.at(static_cast<size_t>(e->Font()));
        EXPECT_EQ(pdf2xml_test::Attr(spec, "size"), c.size) << c.text;
        EXPECT_EQ(pdf2xml_test::Attr(spec, "color"), c.color) << c.text;
        EXPECT_EQ(pdf2xml_test::Attr(e->data, "style"), c.style) << c.text;
    }
    // Word spacing and character spacing go into the data tag as +5000.00 and +2000.00, and the
    // four compass words check the four direction codes.
    EXPECT_EQ(pdf2xml_test::Attr(file.Find(1, "Spaced words")->data, "wSpace"), "+5000.00");
    EXPECT_EQ(pdf2xml_test::Attr(file.Find(1, "S")->data, "cSpace"), "+2000.00");
    EXPECT_EQ(file.Find(1, "East")->Direction(), 1);
    EXPECT_EQ(file.Find(1, "North")->Direction(), 4);
    EXPECT_EQ(file.Find(1, "West")->Direction(), 2);
    EXPECT_EQ(file.Find(1, "South")->Direction(), 3);
}

// RenderPdf2Xml takes a path without extension and appends .xml. When that file cannot be created,
// it returns -1 and writes a message to stderr that names /nonexistent-folder/out.xml.
TEST(Pdf2XmlDocument, UnwritableFileRendersNothing)
{
    pdf2xml_test::EnsureGlobalParams();
    PDFDoc doc(std::make_unique<GooString>(FixturePdf("hello.pdf")));
    ASSERT_TRUE(doc.isOk());
    testing::internal::CaptureStderr();
    EXPECT_EQ(RenderPdf2Xml(doc, "/nonexistent-folder/out"), -1);
    std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find("Couldn't open html file '/nonexistent-folder/out.xml'"), std::string::npos) << messages;
}

} // namespace
