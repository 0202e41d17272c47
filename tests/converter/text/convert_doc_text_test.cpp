// The job's text step over the scratch copy of the PDF, and through Pdf2Word.
#include <gtest/gtest.h>

#include "converter/job/convert_doc.h"
#include "converter/job/entry_points.h"
#include "converter/job/production_stages.h"
#include "tests/converter/job/job_test_support.h"
#include "tests/converter/text/pdf2xml_test_util.h"

namespace {

using jobtest::RecordingPara;
using jobtest::TempRoot;

// Each test gets a fresh TempRoot and an empty log. para is built on log, and the tests read the
// messages it records from there; this works because log is declared, and so constructed, before
// para.
struct TextStep : testing::Test {
    TempRoot root;
    std::vector<std::string> log;
    RecordingPara para{log};
};

TEST_F(TextStep, WritesEveryPageIntoTheScratchFolder)
{
    jobtest::ScopedGlobalParams params;
    para.m_strSourcePath = FixturePdf("text-runs.pdf");
    para.m_strDestFolder = root.Root().string();
    para.m_nFirstPage = 2;
    para.m_nLastPage = 2;
    CConvertDoc job(para, nullptr, ProductionJobStages());
    // Zeroed so that the check below shows ExtractText itself sets the scale to 1.5.
    job.m_dScale = 0;

    EXPECT_EQ(job.ExtractText(2, 2, "jpeg"), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"status Reading text content from pdf started."}));
    // ExtractText(2, 2, ...) still leaves m_nLastPage at 3, the page count of this three-page
    // fixture, not the 2 it was given.
    EXPECT_EQ(para.m_nLastPage, 3);
    EXPECT_EQ(job.m_dScale, 1.5);
    EXPECT_FALSE(job.m_pPdfDoc);
    EXPECT_EQ(para.m_strXmlPath, (root.Scratch() / "text-runs.xml").string());
    // The XML lands in the scratch folder under the source's name with .xml, and it matches byte
    // for byte what pdf2xml_test::Extract writes for the whole document.
    EXPECT_EQ(ReadBytes(para.m_strXmlPath), pdf2xml_test::Extract(para.m_strSourcePath).bytes);
}

TEST_F(TextStep, APdfThatDoesNotOpenWritesNothing)
{
    jobtest::ScopedGlobalParams params;
    para.m_strSourcePath = FixturePdf("hello-user.pdf");
    para.m_strDestFolder = root.Root().string();
    {
        // With "wrong" as the second constructor argument the document does not open. WritePdf2Xml
        // returns 49 and ExtractText still returns 0, but m_nLastPage keeps -1 and no XML file is
        // made.
        CConvertDoc job(para, "wrong", ProductionJobStages());
        EXPECT_EQ(job.WritePdf2Xml("jpeg"), 49);
        EXPECT_EQ(job.ExtractText(1, 1, "jpeg"), 0);
        EXPECT_EQ(para.m_nLastPage, -1);
        EXPECT_FALSE(std::filesystem::exists(para.m_strXmlPath));
    }
    {
        // With "test" the same file opens, its one page is written and m_nLastPage becomes 1.
        CConvertDoc job(para, "test", ProductionJobStages());
        EXPECT_EQ(job.WritePdf2Xml("jpeg"), 0);
        EXPECT_EQ(para.m_nLastPage, 1);
        EXPECT_EQ(pdf2xml_test::Parse(ReadBytes(para.m_strXmlPath)).Texts(),
                  (std::vector<std::string>{"Hello fixture"}));
    }
}

TEST_F(TextStep, Pdf2WordRunsTheExtraction)
{
    para.m_strSourcePath = FixturePdf("text-directions.pdf");
    para.m_strDestFolder = root.Root().string();
    para.m_nFlags = CConvertPara::kAllPages;
    // Pdf2Word with kAllPages runs the same text step: its start message comes first in the log,
    // and m_nLastPage ends as the fixture's four pages.
    EXPECT_EQ(Pdf2Word(para, nullptr), 0);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "status Reading text content from pdf started.");
    EXPECT_EQ(para.m_nLastPage, 4);
}

} // namespace
