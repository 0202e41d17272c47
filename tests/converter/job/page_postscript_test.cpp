#include "converter/job/convert_doc.h"
#include "converter/job/entry_points.h"
#include "converter/job/page_ps_device.h"
#include "converter/job/production_stages.h"
#include "tests/converter/job/fake_stages.h"
#include "tests/converter/job/job_test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace jobtest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

class PagePostScript : public ::testing::Test {
protected:
    PagePostScript()
    {
        m_para.m_strDestFolder = (m_root.Root() / "out").string();
        m_para.m_strImageDevice = "jpeg";
        m_stages.m_makeDevice = [](const std::string& path, PDFDoc& doc, int32_t page, int w, int h) {
            return CreatePagePsDevice(path, doc, page, w, h);
        };
        m_stages.m_onFilter = [this](const std::string& path) { m_postScript.push_back(ReadBytes(path)); };
    }

    TempRoot m_root;
    std::vector<std::string> m_log;
    RecordingPara m_para{m_log};
    FakeStages m_stages{m_log};
    std::vector<std::string> m_postScript; // the page PostScript as the filter saw it
};

// Paper from the media box, truncated; the page drawn in its crop box; no text.
TEST_F(PagePostScript, PrintsThePageWithoutText)
{
    m_para.m_strSourcePath = FixturePdf("cropped.pdf"); // media 600.9 x 800.7, crop 500 x 640
    ScopedGlobalParams settings;
    CConvertDoc job(m_para, nullptr, m_stages);
    job.m_pPdfDoc = job.OpenPdf();
    EXPECT_EQ(job.ExtractPageImages(1), 0);
    EXPECT_THAT(m_log, ElementsAre("device 1 600x800", "filter 1 cropped.ps jpeg"));
    ASSERT_EQ(m_postScript.size(), 1u);
    const std::string& ps = m_postScript[0];
    EXPECT_EQ(ps.rfind("%!PS-Adobe", 0), 0u);
    EXPECT_THAT(ps, HasSubstr("600 800 pdfSetupPaper"));
    EXPECT_THAT(ps, HasSubstr("%%PageBoundingBox: 0 20 500 660"));
    EXPECT_THAT(ps, HasSubstr("100 100 200 150 re"));
    EXPECT_THAT(ps, Not(HasSubstr("(Shown)")));
    EXPECT_THAT(ps, HasSubstr("%%EOF"));
}

// A media box wider than an int holds gives the largest paper there is.
TEST_F(PagePostScript, HugeMediaBoxGivesTheLargestPaper)
{
    m_para.m_strSourcePath = FixturePdf("huge-media-box.pdf"); // 2e11 points each way
    ScopedGlobalParams settings;
    CConvertDoc job(m_para, nullptr, m_stages);
    job.m_pPdfDoc = job.OpenPdf();
    EXPECT_EQ(job.ExtractPageImages(1), 0);
    EXPECT_THAT(m_log, ElementsAre("device 1 2147483647x2147483647", "filter 1 huge-media-box.ps jpeg"));
}

// A device that cannot open its file, or a page the document lacks, draws nothing; the
// filter still runs, and so does the rest of the page.
TEST_F(PagePostScript, NothingDrawnWhenThereIsNothingToDrawInto)
{
    m_para.m_strSourcePath = FixturePdf("hello.pdf");
    ScopedGlobalParams settings;
    CConvertDoc job(m_para, nullptr, m_stages);
    job.m_pPdfDoc = job.OpenPdf();
    job.m_strWorkFolder = (m_root.Root() / "missing-folder").string();
    EXPECT_EQ(job.ExtractPageImages(1), 0);
    EXPECT_EQ(job.ExtractPageImages(2), 0);
    EXPECT_EQ(job.ExtractPageImages(0), 0);
    EXPECT_THAT(m_log, ElementsAre("device 1 612x792", "filter 1 hello.ps jpeg", "filter 2 hello.ps jpeg",
                                   "filter 0 hello.ps jpeg"));
    EXPECT_FALSE(fs::exists(job.m_strWorkFolder));
}

// The pictures-only mode runs the production PostScript step on every page.
TEST_F(PagePostScript, ProductionStepOverEveryPage)
{
    m_para.m_strSourcePath = FixturePdf("minimal.pdf");
    m_para.m_nJobMode = 4;
    m_para.m_nFlags = CConvertPara::kAllPages;
    EXPECT_EQ(Pdf2Word(m_para, nullptr), 0);
    EXPECT_THAT(m_log, ElementsAre("start " + FixturePdf("minimal.pdf") + " -> " + m_para.m_strDestFolder,
                                   "status Conversion of <1> page started.", "progress 50",
                                   "status Conversion of <2> page started.", "progress 100"));
    EXPECT_FALSE(fs::exists(m_root.Scratch()));
}

} // namespace
