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

// The pdf2xml file of a document opened the converter's way.
pdf2xml_test::File ExtractText(const std::string& fixture)
{
    pdf2xml_test::EnsureGlobalParams();
    TempFolder folder("pdfopen");
    std::unique_ptr<PDFDoc> doc = OpenPdfDocument(jobtest::FixturePdf(fixture), {}, {});
    EXPECT_TRUE(doc->isOk()) << fixture;
    if (!doc->isOk())
        return {};
    const std::string base = folder.Path() + "/out";
    RenderPdf2Xml(*doc, base);
    return pdf2xml_test::Parse(pdf2xml_test::ReadBytes(base + ".xml"));
}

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
    const pdf2xml_test::File xml = ExtractText("broken-objects.pdf");
    ASSERT_EQ(xml.pages.size(), 2u);
    EXPECT_THAT(xml.Texts(), Contains("Kept"));
    // Page 2's content stream says it is 10 bytes shorter than it is: missing, not guessed.
    EXPECT_TRUE(xml.pages[1].elements.empty());
    // The information dictionary ends inside an array: no author, not a partial dictionary.
    EXPECT_EQ(pdf2xml_test::Attr(xml.Root(), "author"), "");
}

TEST(PdfOpen, ContentCutInsideADictionaryKeepsWhatWasDrawn)
{
    const pdf2xml_test::File xml = ExtractText("content-cut-in-dict.pdf");
    ASSERT_EQ(xml.pages.size(), 1u);
    EXPECT_THAT(xml.Texts(), Contains("Before"));

    using namespace jobtest;
    TempRoot root;
    std::vector<std::string> log;
    RecordingPara para{log};
    para.m_strSourcePath = FixturePdf("content-cut-in-dict.pdf");
    para.m_strDestFolder = (root.Root() / "out").string();
    para.m_strImageDevice = "jpeg";
    FakeStages stages{log};
    std::string postScript;
    stages.m_makeDevice = [](const std::string& path, PDFDoc& doc, int32_t page, int w, int h) {
        return CreatePagePsDevice(path, doc, page, w, h);
    };
    stages.m_onFilter = [&postScript](const std::string& path) { postScript = ReadFile(path); };
    ScopedGlobalParams settings;
    CConvertDoc job(para, nullptr, stages);
    job.m_pPdfDoc = job.OpenPdf();
    ASSERT_TRUE(job.m_pPdfDoc->isOk());
    job.ExtractPageImages(1);
    EXPECT_THAT(postScript, HasSubstr("100 100 200 150 re"));
    EXPECT_THAT(postScript, HasSubstr("%%EOF"));
}

TEST(PdfOpen, MalformedFormLeavesThePageAfterIt)
{
    const pdf2xml_test::File xml = ExtractText("form-malformed.pdf");
    ASSERT_EQ(xml.pages.size(), 1u);
    EXPECT_THAT(xml.Texts(), Contains("PageBefore"));
    EXPECT_THAT(xml.Texts(), Contains("FormBefore"));
    EXPECT_THAT(xml.Texts(), Contains("PageAfter"));
}

} // namespace
