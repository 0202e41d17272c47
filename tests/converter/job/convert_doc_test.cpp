/*
 * Drives CConvertDoc directly, with the production stages, to check what constructing a job sets
 * up and what destroying it undoes: the global current-job pointer, the scratch folder, and the
 * names and paths derived from the source and destination. Further tests open the PDF with and
 * without passwords, ask which pages are selected, and check that DeleteFolderTree removes a
 * folder's contents without following links out of it. Each test gets its own TempRoot, and the
 * RecordingPara collects into m_log anything the job reports.
 */
#include "converter/job/convert_doc.h"
#include "converter/job/folder_tree.h"
#include "converter/job/production_stages.h"
#include "tests/converter/job/job_test_support.h"
#include "xml2rtf/base/current_job.h"

#include <gtest/gtest.h>

#include <PDFDoc.h>

namespace {

using namespace jobtest;

// m_log is declared before m_para, which is built with a reference to it, so the log already
// exists when the para is made.
class ConversionJob : public ::testing::Test {
protected:
    TempRoot m_root;
    std::vector<std::string> m_log;
    RecordingPara m_para{m_log};
};

TEST_F(ConversionJob, PreparesScratchFolderAndNames)
{
    const fs::path in = m_root.Root() / "in";
    fs::create_directories(in);
    fs::copy_file(FixturePdf("minimal.pdf"), in / "My.Report.pdf");
    // A stale subfolder in scratch shows that a new job empties the scratch folder before copying
    // the source into it, as the check that "old" is gone confirms.
    WriteFile(m_root.Scratch() / "old" / "stale.txt", "left by an earlier run");
    m_para.m_strSourcePath = (in / "My.Report.pdf").string();
    m_para.m_strDestFolder = (m_root.Root() / "out").string() + "/";
    m_para.m_strFontMapKey = "SOFTWARE\\Fonts";
    {
        // The job lives in this block so its destructor runs before the checks below that the
        // global pointer is cleared and scratch is removed.
        CConvertDoc job(m_para, "pw", ProductionJobStages());
        const std::string scratch = m_root.Scratch().string();
        EXPECT_EQ(g_currentJob, &job);
        EXPECT_EQ(CurrentJobPara(), &m_para);
        EXPECT_EQ(g_fontMapRegKey, "SOFTWARE\\Fonts");
        EXPECT_EQ(job.m_strWorkFolder, scratch);
        EXPECT_EQ(m_para.m_strTempFolder, scratch);
        EXPECT_EQ(job.m_strJobName, "My.Report");
        EXPECT_EQ(m_para.m_strBaseName, "My.Report");
        // The trailing separator added to the destination is gone after construction.
        EXPECT_EQ(m_para.m_strDestFolder, (m_root.Root() / "out").string());
        EXPECT_EQ(m_para.m_strXmlPath, scratch + "/My.Report.xml");
        EXPECT_EQ(m_para.m_strRtfPath, (m_root.Root() / "out" / "My.Report.rtf").string());
        EXPECT_EQ(job.m_dScale, 1.5);
        EXPECT_EQ(job.m_nPageRotation, 0);
        EXPECT_EQ(job.m_pPdfDoc, nullptr);
        EXPECT_FALSE(fs::exists(m_root.Scratch() / "old"));
        EXPECT_EQ(fs::file_size(m_root.Scratch() / "My.Report.pdf"), fs::file_size(in / "My.Report.pdf"));

        // OpenPdf needs the settings this object sets up; without them it returns null, as
        // OpensNothingWithoutTheCoreSettings shows.
        ScopedGlobalParams settings;
        job.m_pPdfDoc = job.OpenPdf();
        ASSERT_NE(job.m_pPdfDoc, nullptr);
        EXPECT_TRUE(job.m_pPdfDoc->isOk());
        EXPECT_EQ(job.CountPages(), 2);
        // CountPages leaves m_pPdfDoc null afterwards, so the block ends with no document held.
        EXPECT_EQ(job.m_pPdfDoc, nullptr); // counting closes the document again
    }
    EXPECT_EQ(g_currentJob, nullptr);
    EXPECT_FALSE(fs::exists(m_root.Scratch()));
    EXPECT_TRUE(fs::exists(in / "My.Report.pdf"));
    EXPECT_TRUE(m_log.empty()); // constructing and destroying a job reports nothing
}

TEST_F(ConversionJob, NamesFromSourceAndDestination)
{
    struct Case {
        const char* source;
        const char* dest;
        const char* baseName;
        const char* rtfPath;
    };
    // The base name is the file name without its last extension, whatever its case ("report.PDF"
    // gives "report"), and a name with no extension is kept whole. The destination loses one
    // trailing separator before the name is joined, so "/out//" becomes "/out/" and then
    // "/out//x.tar.rtf".
    const Case cases[] = {
        {"/data/report.pdf", "/out", "report", "/out/report.rtf"},
        {"/data/report.pdf", "/out/", "report", "/out/report.rtf"},
        {"/data/README", "/out", "README", "/out/README.rtf"},
        {"/data/x.tar.pdf", "/out//", "x.tar", "/out//x.tar.rtf"}, // one separator trimmed
        {"report.PDF", "out", "report", "out/report.rtf"},
    };
    for (const Case& c : cases) {
        m_para.m_strSourcePath = c.source;
        m_para.m_strDestFolder = c.dest;
        // None of these sources exist, so the copy into scratch fails, yet the job still builds
        // every name and the scratch folder.
        CConvertDoc job(m_para, nullptr, ProductionJobStages());
        EXPECT_EQ(m_para.m_strBaseName, c.baseName) << c.source;
        EXPECT_EQ(m_para.m_strRtfPath, c.rtfPath) << c.source << " " << c.dest;
        EXPECT_TRUE(fs::is_directory(m_root.Scratch())); // made even when the copy fails
    }
}

// The job's second password opens a file as its user password.
TEST_F(ConversionJob, OpensWithEitherPassword)
{
    ScopedGlobalParams settings;
    m_para.m_strSourcePath = FixturePdf("hello-user.pdf");
    m_para.m_strDestFolder = m_root.Root().string();
    // The user password is taken from the para on each CountPages call, so setting it after
    // construction is enough; a file that will not open counts -1.
    CConvertDoc locked(m_para, nullptr, ProductionJobStages());
    EXPECT_EQ(locked.CountPages(), -1);
    m_para.m_strUserPassword = "test";
    EXPECT_EQ(locked.CountPages(), 1);
    m_para.m_strUserPassword.clear();
    CConvertDoc withOwner(m_para, "owner-secret", ProductionJobStages());
    EXPECT_EQ(withOwner.CountPages(), 1);
}

TEST_F(ConversionJob, OpensNothingWithoutTheCoreSettings)
{
    m_para.m_strSourcePath = FixturePdf("hello.pdf");
    CConvertDoc job(m_para, nullptr, ProductionJobStages());
    EXPECT_EQ(job.OpenPdf(), nullptr);
    EXPECT_EQ(job.CountPages(), -1);
}

TEST_F(ConversionJob, PageSelection)
{
    // Slots hold page numbers: a repeated number and one in slot 99 are still found, while numbers
    // in no slot, including -1, are not.
    m_para.m_nPageList[0] = 3;
    m_para.m_nPageList[1] = 3;
    m_para.m_nPageList[99] = 7;
    CConvertDoc job(m_para, nullptr, ProductionJobStages());
    EXPECT_TRUE(job.IsPageSelected(3));
    EXPECT_TRUE(job.IsPageSelected(7));
    EXPECT_FALSE(job.IsPageSelected(4));
    EXPECT_FALSE(job.IsPageSelected(-1));
}

class FolderTree : public ::testing::Test {
protected:
    TempRoot m_root;
};

TEST_F(FolderTree, DeletesDepthFirstWithoutFollowingLinks)
{
    // Regular files, a dot file, nested folders and two links pointing outside the tree show that
    // deletion reaches every entry but removes links themselves, never their targets.
    const fs::path tree = m_root.Root() / "tmpd";
    const fs::path outside = m_root.Root() / "outside";
    WriteFile(tree / "a.txt", "a");
    WriteFile(tree / "sub" / "deeper" / "b.txt", "b");
    WriteFile(tree / ".hidden", "h");
    WriteFile(outside / "keep.txt", "keep");
    fs::create_directory_symlink(outside, tree / "sub" / "link-to-folder");
    fs::create_symlink(outside / "keep.txt", tree / "link-to-file");

    DeleteFolderTree(tree.string());
    EXPECT_FALSE(fs::exists(fs::symlink_status(tree)));
    EXPECT_TRUE(fs::exists(outside / "keep.txt"));

    // The folder itself given as a link: only the link goes.
    fs::create_directory_symlink(outside, tree);
    DeleteFolderTree(tree.string());
    EXPECT_FALSE(fs::exists(fs::symlink_status(tree)));
    EXPECT_TRUE(fs::exists(outside / "keep.txt"));

    DeleteFolderTree((m_root.Root() / "missing").string()); // left alone, no failure
    WriteFile(m_root.Root() / "file", "x");
    DeleteFolderTree((m_root.Root() / "file").string()); // not a folder: left alone
    EXPECT_TRUE(fs::exists(m_root.Root() / "file"));
}

} // namespace
