/*
 * Tests of the RTF document object. CreateRtfDocument builds it from a pdf2xml file, and it holds
 * the font and colour tables and document information, opens its output file once, reads one page
 * at a time into m_pPage and writes it. The fixture sets up a fixed font set, a fake text
 * measurer, a temporary folder and a job whose output is out.rtf in that folder; documents built
 * with that job take its path. Convert follows a job's order: OpenFile, SetLayoutMode, then
 * ReadPage, AddPageShapes and WritePage for each page, then CloseFile. Written bytes are compared
 * with files under the rtf fixtures.
 */
#include "tests/support/fake_text_measurer.h"
#include "tests/support/temp_folder.h"
#include "tests/xml2rtf/font_environment.h"
#include "tests/xml2rtf/rtf/rtf_job.h"
#include "xml2rtf/layout/section.h"
#include "xml2rtf/rtf/document.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

using rtftest::ScopedRtfJob;

// Both the pdf2xml inputs and the expected RTF files for these tests live here.
const std::string kFixtures = RIV_FIXTURE_DIR "/rtf/";

// Members are built in declaration order: m_rtfPath needs m_folder, and m_job needs m_rtfPath, so
// they must stay in this order.
class RtfDocumentTest : public ::testing::Test {
protected:
    FontEnvironment m_fonts{"Times New Roman", "Arial", "Courier New", "Wingdings"};
    ScopedFakeMeasurer m_measurer;
    TempFolder m_folder{"rtf-document"};
    std::string m_rtfPath = m_folder / "out.rtf";
    ScopedRtfJob m_job{m_rtfPath};

    // What the job does with the pages of a range: read, take the (empty) shape list, write.
    std::string Convert(const std::string& xmlPath, const std::vector<int32_t>& pages, uint8_t mode = 0)
    {
        std::unique_ptr<CRtfDocument> document = CreateRtfDocument(xmlPath);
        // CreateRtfDocument gives null for a missing or incomplete file.
        if (!document)
            return "no document";
        if (!document->OpenFile())
            return "no file";
        document->SetLayoutMode(mode);
        for (size_t i = 0; i < pages.size(); ++i) {
            EXPECT_TRUE(document->ReadPage(pages[i]));
            document->AddPageShapes({});
            int32_t flags = 0;
            // Range flags: a single page, as in {2}, is both the first and the last of its range.
            // With {1, 2, 3}, page 1 gets only the first flag and page 3 only the last.
            if (i == 0)
                flags |= CRtfDocument::kFirstPageOfRange;
            if (i + 1 == pages.size())
                flags |= CRtfDocument::kLastPageOfRange;
            EXPECT_TRUE(document->WritePage(flags));
            // WritePage drops the page it wrote, so each ReadPage starts from nothing.
            EXPECT_EQ(document->m_pPage, nullptr);
        }
        EXPECT_TRUE(document->CloseFile());
        return ReadBytes(m_rtfPath);
    }

    // The expected file, or with RIV_UPDATE_EXPECTED=1 the bytes written as the new expected file.
    void ExpectFile(const std::string& name, const std::string& bytes)
    {
        const std::string path = kFixtures + name;
        // Any non-null value rewrites the file, after which the comparison reads back the bytes
        // just written.
        if (std::getenv("RIV_UPDATE_EXPECTED"))
            std::ofstream(path, std::ios::binary) << bytes;
        EXPECT_EQ(bytes, ReadBytes(path)) << name;
    }
};

TEST_F(RtfDocumentTest, NoDocumentWithoutACompleteFile)
{
    EXPECT_EQ(CreateRtfDocument(""), nullptr);
    EXPECT_EQ(CreateRtfDocument(m_folder / "missing.xml"), nullptr);
    // A file cut off before its end line gives no document at all.
    EXPECT_EQ(CreateRtfDocument(kFixtures + "truncated.xml"), nullptr) << "cut off before its end line";
}

TEST_F(RtfDocumentTest, BuiltWithTablesAndInformationOfTheFile)
{
    std::unique_ptr<CRtfDocument> document = CreateRtfDocument(kFixtures + "no_text.xml");
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->m_fontTable.GetCount(), 4);
    EXPECT_EQ(document->m_colorTable.GetCount(), 3);
    // Braces and the backslash are kept as they are in the stored information.
    EXPECT_EQ(document->m_docInfo.m_strAuthor, "a{b}\\c");
    EXPECT_EQ(document->m_docInfo.m_strKeywords, "pdf,rtf");
    EXPECT_EQ(document->m_docInfo.m_strSubject, "x}");
    EXPECT_EQ(document->m_strOutputPath, m_rtfPath);
    EXPECT_EQ(document->GetXmlFileName(), "no_text.xml");
    EXPECT_EQ(document->m_nPageNumber, 0);
    EXPECT_EQ(document->m_nLayoutMode, 0);
    EXPECT_EQ(document->m_bSpreadSpacing, 0);
    // FindColor gives the index of a colour already in the table and adds a colour that is not
    // there, so the table grows by one.
    EXPECT_EQ(document->FindColor("#ff0000"), 1);
    EXPECT_EQ(document->FindColor("#00ff00"), 3) << "a new colour is added";
}

TEST_F(RtfDocumentTest, OutputPathWithoutJobOrReader)
{
    // Without a reader, and below with no current job, the output path falls back to "local.rtf".
    EXPECT_EQ(CRtfDocument(nullptr).m_strOutputPath, "local.rtf");
    g_currentJob = nullptr;
    std::unique_ptr<CRtfDocument> document = CreateRtfDocument(kFixtures + "no_text.xml");
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->m_strOutputPath, "local.rtf");
    EXPECT_EQ(CRtfDocument(nullptr).GetXmlFileName(), "");
}

TEST_F(RtfDocumentTest, LayoutModes)
{
    struct Case {
        uint8_t mode;
        int32_t stored;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 0}, {255, 0}};
    CRtfDocument document(nullptr);
    for (const Case& c : cases) {
        document.SetLayoutMode(c.mode);
        EXPECT_EQ(document.m_nLayoutMode, c.stored) << int{c.mode};
    }
}

TEST_F(RtfDocumentTest, FileOpensOnceAndAnUnopenedFileWritesNothing)
{
    {
        std::unique_ptr<CRtfDocument> document = CreateRtfDocument(kFixtures + "no_text.xml");
        ASSERT_NE(document, nullptr);
    }
    // Building and dropping a document creates no output; only OpenFile writes the file.
    EXPECT_FALSE(std::filesystem::exists(m_rtfPath));

    std::unique_ptr<CRtfDocument> document = CreateRtfDocument(kFixtures + "no_text.xml");
    ASSERT_TRUE(document->OpenFile());
    CRtfFile* file = document->m_pFile.get();
    // A second OpenFile keeps the CRtfFile already open.
    EXPECT_TRUE(document->OpenFile());
    EXPECT_EQ(document->m_pFile.get(), file);

    document->m_pFile.reset();
    document->m_strOutputPath = m_folder / "missing/out.rtf";
    // With the file dropped, opening in a folder that does not exist fails and leaves no file
    // object.
    EXPECT_FALSE(document->OpenFile());
    EXPECT_EQ(document->m_pFile, nullptr);
}

TEST_F(RtfDocumentTest, ReadPageSetsGeometryAndLaysOutOnlyFlowingText)
{
    std::unique_ptr<CRtfDocument> document = CreateRtfDocument(kFixtures + "no_text.xml");
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(document->ReadPage(2));
    CRtfPage* page = document->m_pPage.get();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->m_nNumber, 2);
    // Page 2 of no_text.xml is 612 x 792 and turned by 90.
    EXPECT_EQ(page->m_rcPage, CRect(0, 0, 612, 792));
    EXPECT_EQ(page->m_nRotation, 90);
    EXPECT_EQ(document->m_nPageNumber, 2);
    ASSERT_EQ(page->m_flowingText.m_sections.GetCount(), 1) << "a page without text has one empty section";
    EXPECT_EQ(page->m_flowingText.m_sections.GetHead()->m_columns.GetCount(), 1);
    // Without an open file, WritePage still succeeds and still drops the page.
    EXPECT_TRUE(document->WritePage(0)) << "without a file nothing is written";
    EXPECT_EQ(document->m_pPage, nullptr);

    document->SetLayoutMode(3);
    ASSERT_TRUE(document->ReadPage(5));
    // With mode 3, page 5, which the file lacks, still gets a 612 x 792 page, and its flowing text
    // has no section at all.
    EXPECT_EQ(document->m_pPage->m_rcPage, CRect(0, 0, 612, 792)) << "a page the file does not hold";
    EXPECT_TRUE(document->m_pPage->m_flowingText.m_sections.IsEmpty());

    CRtfDocument readerless(nullptr);
    // With no reader, ReadPage succeeds but makes no page, and adding text or shapes fails.
    EXPECT_TRUE(readerless.ReadPage(1));
    EXPECT_EQ(readerless.m_pPage, nullptr);
    EXPECT_FALSE(readerless.AddText(nullptr));
    EXPECT_FALSE(readerless.AddPageShapes({}));
}

TEST_F(RtfDocumentTest, PagesWithoutTextWriteOnlyTheirBreaks)
{
    // Header, tables and closing brace; an empty first page counts as written, and every later
    // empty page (the missing page 3 too) is a bare page break.
    ExpectFile("no_text_pages.rtf", Convert(kFixtures + "no_text.xml", {1, 2, 3}));
    // One page in kPlainParagraphs mode, written with both range flags.
    ExpectFile("no_text_one_page.rtf", Convert(kFixtures + "no_text.xml", {2}, CRtfDocument::kPlainParagraphs));
}

TEST_F(RtfDocumentTest, PagesWithTextCarryTheirGeometry)
{
    // The first block has the document's paper and margins (918 x 1188 with 20, 30, 40, 10),
    // later ones a page break and their own: the page 3000 x 792 written scaled to 2375 x 627
    // with all it holds (by 2375 / 3000: margins of 70 and -5, cut to 50, become 540 twips; the
    // text's size 12 becomes \fs19; the text near the far corner, beyond 2375, stays on the
    // page); page 3 is missing and page 5 has no text, so both are bare breaks.
    ExpectFile("text_pages.rtf", Convert(kFixtures + "text_pages.xml", {1, 2, 3, 4, 5}));
}

TEST_F(RtfDocumentTest, FullDiskFailsTheDocument)
{
    std::unique_ptr<CRtfDocument> document = CreateRtfDocument(kFixtures + "no_text.xml");
    ASSERT_NE(document, nullptr);
    document->m_strOutputPath = "/dev/full";
    // /dev/full accepts the open because the header waits unflushed. CloseFile then fails, drops
    // the file, and a second CloseFile has nothing to do and succeeds.
    ASSERT_TRUE(document->OpenFile()) << "the header waits in the stream's buffer";
    EXPECT_FALSE(document->CloseFile());
    EXPECT_EQ(document->m_pFile, nullptr);
    EXPECT_TRUE(document->CloseFile()) << "nothing left to close";
}

} // namespace
