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

#include <sstream>

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// A conversion job over a fixture, with Poppler's PostScript device for the page step.
struct FixtureJob {
    explicit FixtureJob(const std::string& fixture)
    {
        para.m_strSourcePath = jobtest::FixturePdf(fixture);
        para.m_strDestFolder = (root.Root() / "out").string();
        para.m_strImageDevice = "jpeg";
        stages.m_makeDevice = [](const std::string& path, PDFDoc& doc, int32_t page, int w, int h) {
            return CreatePagePsDevice(path, doc, page, w, h);
        };
        stages.m_onFilter = [this](const std::string& path) { postScript = jobtest::ReadFile(path); };
        job = std::make_unique<CConvertDoc>(para, nullptr, stages);
    }

    // The pdf2xml file the job's text step writes.
    pdf2xml_test::File ExtractText()
    {
        pdf2xml_test::EnsureGlobalParams();
        job->WritePdf2Xml("jpeg");
        return pdf2xml_test::Parse(jobtest::ReadFile(para.m_strXmlPath));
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
        EXPECT_EQ(GetPdfPageCount(jobtest::FixturePdf(c.fixture), nullptr), c.pages) << c.fixture;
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
