#include "converter/pdf/pdf_open.h"

#include "converter/job/convert_doc.h"
#include "converter/job/entry_points.h"
#include "converter/job/page_ps_device.h"
#include "converter/text/pdf2xml_writer.h"
#include "tests/converter/job/fake_stages.h"
#include "tests/converter/job/job_test_support.h"
#include "tests/converter/text/pdf2xml_test_util.h"
#include "tests/support/temp_folder.h"

#include <PDFDoc.h>
#include <goo/GooString.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// A conversion job over a fixture, with Poppler's PostScript device for the page step.
struct FixtureJob {
    explicit FixtureJob(const std::string& fixture)
    {
        para.m_strSourcePath = FixturePdf(fixture);
        para.m_strDestFolder = (root.Root() / "out").string();
        para.m_strImageDevice = "jpeg";
        stages.m_makeDevice = [](const std::string& path, PDFDoc& doc, int32_t page, int w, int h) {
            return CreatePagePsDevice(path, doc, page, w, h);
        };
        stages.m_onFilter = [this](const std::string& path) { postScript = ReadBytes(path); };
        job = std::make_unique<CConvertDoc>(para, nullptr, stages);
    }

    // The pdf2xml file the job's text step writes.
    pdf2xml_test::File ExtractText()
    {
        pdf2xml_test::EnsureGlobalParams();
        job->WritePdf2Xml("jpeg");
        return pdf2xml_test::Parse(ReadBytes(para.m_strXmlPath));
    }

    // The page's PostScript, printed after the text step as the page loop prints it.
    std::string PrintPage(int32_t page)
    {
        job->m_pPdfDoc = job->OpenPdf();
        EXPECT_TRUE(job->m_pPdfDoc->isOk());
        job->ExtractPageImages(page);
        return postScript;
    }

    jobtest::TempRoot root;
    std::vector<std::string> log;
    jobtest::RecordingPara para{log};
    jobtest::FakeStages stages{log};
    std::string postScript;
    jobtest::ScopedGlobalParams settings;
    std::unique_ptr<CConvertDoc> job;
};

TEST(PdfOpen, DamagedFilesOpenOnlyWithEveryTrailerReadable)
{
    struct {
        const char* fixture;
        int32_t pages;
    } cases[] = {
        {"minimal.pdf", 2},
        {"damaged-one-trailer.pdf", 1}, // rebuilt from its one trailer
        {"damaged-cut-trailer.pdf", -1}, // its second trailer is cut off
        {"broken-objects.pdf", 2},       // broken objects are missing, the file still opens
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetPdfPageCount(FixturePdf(c.fixture), nullptr), c.pages) << c.fixture;
}

// One damaged file per rule of the converter's error policy: whether it opens, the text that
// stays and the text that goes, and the message the rule reports.
struct SPolicyCase {
    const char* fixture;
    int32_t pages;
    std::vector<std::string> kept;
    std::vector<std::string> lost;
    const char* message;
};

void PrintTo(const SPolicyCase& c, std::ostream* out)
{
    *out << c.fixture;
}

class PdfErrorPolicy : public ::testing::TestWithParam<SPolicyCase> {};

TEST_P(PdfErrorPolicy, AppliesItsRule)
{
    const SPolicyCase& c = GetParam();
    ::testing::internal::CaptureStderr();
    const int32_t pages = GetPdfPageCount(FixturePdf(c.fixture), nullptr);
    std::vector<std::string> texts;
    if (pages >= 0) {
        FixtureJob fixture(c.fixture);
        texts = fixture.ExtractText().Texts();
    }
    const std::string messages = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(pages, c.pages);
    for (const std::string& text : c.kept)
        EXPECT_THAT(texts, Contains(text));
    for (const std::string& text : c.lost)
        EXPECT_THAT(texts, Not(Contains(text)));
    EXPECT_THAT(messages, HasSubstr(c.message));
}

INSTANTIATE_TEST_SUITE_P(
    Rules, PdfErrorPolicy,
    ::testing::Values(
        // Objects: an object that does not parse completely is missing.
        SPolicyCase{"dict-key-not-name.pdf", 2, {"Kept"}, {"Lost"}, "Dictionary key must be a name object"},
        SPolicyCase{"dict-value-fails.pdf", 2, {"Kept"}, {"Lost"}, "Illegal character ')'"},
        SPolicyCase{"packed-object-broken.pdf", 2, {"Kept"}, {"Lost"}, "Illegal character ')'"},
        // Streams: no length is guessed.
        SPolicyCase{"length-not-integer.pdf", 2, {"Kept"}, {"Lost"}, "Bad 'Length' attribute in stream"},
        SPolicyCase{"broken-objects.pdf", 2, {"Kept"}, {"Lost"}, "Missing 'endstream'"},
        SPolicyCase{"truncated.pdf", 2, {"Kept"}, {}, "Missing 'endstream'"},
        SPolicyCase{"rebuilt-length-wrong.pdf", 2, {"Kept"}, {"Lost"}, "Stream doesn't have correct length"},
        SPolicyCase{"length-refers-to-moved-object.pdf", 1, {}, {}, "Stream doesn't have correct length"},
        // The rebuild of a damaged cross-reference table.
        SPolicyCase{"damaged-object-twice.pdf", 2, {"Kept", "Second"}, {"First"}, ""}, // a silent rebuild
        SPolicyCase{"damaged-cut-trailer.pdf", -1, {}, {}, "malformed content. Not able to parse."},
        SPolicyCase{"damaged-no-trailer.pdf", -1, {}, {}, "Couldn't find trailer dictionary"},
        SPolicyCase{"damaged-bad-object-number.pdf", -1, {}, {}, "Bad object number"},
        // Content streams stop at their first object that does not parse.
        SPolicyCase{"contents-not-all-streams.pdf", 2, {"Kept"}, {"Lost"}, "Weird page contents"},
        SPolicyCase{"appearance-malformed.pdf", 1, {"Page", "ApBefore"}, {"ApAfter"},
                    "Cannot parse object. Malformed stream"},
        // Inline images.
        SPolicyCase{"inline-image-then-malformed.pdf", 1, {"Before"}, {"After"}, "Cannot parse object. Malformed stream"},
        SPolicyCase{"inline-image-bad-dict.pdf", 1, {"Before", "After"}, {},
                    "Malformed content. Unable to parse inline image"},
        SPolicyCase{"inline-image-eof.pdf", 1, {"Before"}, {}, "End of file in inline image"}),
    [](const ::testing::TestParamInfo<SPolicyCase>& info) {
        std::string name = info.param.fixture;
        name = name.substr(0, name.find('.'));
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

TEST(PdfOpen, InformationDictionaryEndsAtAnErrorTokenWithWhatItHeld)
{
    FixtureJob fixture("dict-ends-at-error.pdf");
    const pdf2xml_test::File xml = fixture.ExtractText();
    EXPECT_EQ(pdf2xml_test::Attr(xml.Root(), "author"), "Someone");
    EXPECT_EQ(pdf2xml_test::Attr(xml.Root(), "keywords"), "");
    EXPECT_THAT(xml.Texts(), Contains("Also"));
}

// The drawing part of a page's PostScript, after its setup.
std::string PageDrawing(const std::string& postScript)
{
    const size_t start = postScript.find("%%EndPageSetup");
    return start == std::string::npos ? std::string() : postScript.substr(start);
}

TEST(PdfOpen, InlineImageWithADictionaryThatDoesNotParseIsNotDrawn)
{
    FixtureJob fixture("inline-image-bad-dict.pdf");
    fixture.ExtractText();
    const std::string drawing = PageDrawing(fixture.PrintPage(1));
    EXPECT_THAT(drawing, HasSubstr("[100 0 0 100 100 500] cm"));
    EXPECT_THAT(drawing, Not(HasSubstr("pdfIm")));
}

TEST(PdfOpen, Type3GlyphStopsAtAnObjectThatDoesNotParse)
{
    // The text step does not run glyph procedures; it finds their faults all the same.
    FixtureJob fixture("type3-glyph-malformed.pdf");
    fixture.ExtractText();
    const std::string postScript = fixture.PrintPage(1);
    EXPECT_THAT(postScript, HasSubstr("0 0 111 222 re"));
    EXPECT_THAT(postScript, Not(HasSubstr("333 444")));
}

TEST(PdfOpen, PageWithASimpleFontWithoutANameIsPrinted)
{
    // Poppler would pass the font through by the name it does not have.
    FixtureJob fixture("font-without-name.pdf");
    EXPECT_THAT(fixture.ExtractText().Texts(), Contains("Nameless"));
    const std::string postScript = fixture.PrintPage(1);
    EXPECT_THAT(postScript, HasSubstr("100 100 200 150 re"));
    EXPECT_THAT(postScript, HasSubstr("%%EOF"));
}

TEST(PdfOpen, PageWhoseFontLosesItsNameInARebuildIsPrinted)
{
    // The page's font is named until fetching its form rebuilds the table; Poppler would then
    // pass through a font by a name it does not have.
    FixtureJob fixture("font-renamed-by-rebuild.pdf");
    EXPECT_THAT(fixture.ExtractText().Texts(), Contains("Renamed"));
    const std::string postScript = fixture.PrintPage(1);
    EXPECT_THAT(postScript, HasSubstr("100 100 200 150 re"));
    EXPECT_THAT(postScript, Not(HasSubstr("\n/F5_0 / ")));
    EXPECT_THAT(postScript, HasSubstr("%%EOF"));
}

TEST(PdfOpen, ObjectsThatDoNotParseCompletelyAreMissing)
{
    FixtureJob fixture("broken-objects.pdf");
    const pdf2xml_test::File xml = fixture.ExtractText();
    ASSERT_EQ(xml.pages.size(), 2u);
    EXPECT_THAT(xml.Texts(), Contains("Kept"));
    // Page 2's content stream says it is 10 bytes shorter than it is: missing, not guessed.
    EXPECT_TRUE(xml.pages[1].elements.empty());
    // The information dictionary ends inside an array: no author, not a partial dictionary.
    EXPECT_EQ(pdf2xml_test::Attr(xml.Root(), "author"), "");
}

TEST(PdfOpen, ContentCutInsideADictionaryKeepsWhatWasDrawn)
{
    FixtureJob fixture("content-cut-in-dict.pdf");
    const pdf2xml_test::File xml = fixture.ExtractText();
    ASSERT_EQ(xml.pages.size(), 1u);
    EXPECT_THAT(xml.Texts(), Contains("Before"));
    const std::string postScript = fixture.PrintPage(1);
    EXPECT_THAT(postScript, HasSubstr("100 100 200 150 re"));
    EXPECT_THAT(postScript, HasSubstr("%%EOF"));
}

TEST(PdfOpen, ContentStopsAtAnObjectThatDoesNotParse)
{
    FixtureJob fixture("content-malformed.pdf");
    const pdf2xml_test::File xml = fixture.ExtractText();
    ASSERT_EQ(xml.pages.size(), 2u);
    EXPECT_THAT(xml.Texts(), Contains("One"));
    EXPECT_THAT(xml.Texts(), Not(Contains("Two")));
    // Page 2's content comes in two parts: the one after the broken part does not run either.
    EXPECT_THAT(xml.Texts(), Contains("Alpha"));
    EXPECT_THAT(xml.Texts(), Not(Contains("Gamma")));
    EXPECT_THAT(xml.Texts(), Not(Contains("Beta")));
    // The page's drawing breaks off at the same point.
    const std::string postScript = fixture.PrintPage(1);
    EXPECT_THAT(postScript, HasSubstr("100 100 200 150 re"));
    EXPECT_THAT(postScript, Not(HasSubstr("300 300 50 50 re")));
}

TEST(PdfOpen, MalformedFormLosesOnlyItsOwnRest)
{
    FixtureJob fixture("form-malformed.pdf");
    const pdf2xml_test::File xml = fixture.ExtractText();
    ASSERT_EQ(xml.pages.size(), 1u);
    EXPECT_THAT(xml.Texts(), Contains("PageBefore"));
    EXPECT_THAT(xml.Texts(), Contains("FormBefore"));
    EXPECT_THAT(xml.Texts(), Not(Contains("FormAfter")));
    EXPECT_THAT(xml.Texts(), Contains("PageAfter"));
}

} // namespace
