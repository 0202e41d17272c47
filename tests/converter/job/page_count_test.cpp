/*
 * Tests GetPdfPageCount, which returns a PDF's page count or -1 when the file cannot be opened. A
 * parameterised suite covers fixtures with and without passwords. Further tests cover files that
 * are no PDF, paths whose extension misleads, the global state a probe must leave cleared, and a
 * probe in a folder named like the scratch folder. A corpus test compares each count with what
 * pdfinfo reports and is skipped when the corpus or pdfinfo is missing. Each test owns a TempRoot,
 * so its state folder is private.
 */
#include "converter/job/convert_doc.h"
#include "converter/job/entry_points.h"
#include "tests/converter/job/job_test_support.h"
#include "tests/support/run_program.h"
#include "xml2rtf/base/current_job.h"

#include <gtest/gtest.h>

#include <GlobalParams.h>

#include <cctype>
#include <optional>

namespace {

using namespace jobtest;

struct CountCase {
    const char* file;
    // Null and the empty string are different cases: both locked cases with them expect -1.
    const char* password; // null: none given
    int32_t pages;
};

class PageCount : public ::testing::TestWithParam<CountCase> {
protected:
    // Constructed per test, so the state folder and any scratch folder under it are private and
    // removed afterwards.
    TempRoot m_root;
};

TEST_P(PageCount, OfFixture)
{
    const CountCase& c = GetParam();
    EXPECT_EQ(GetPdfPageCount(FixturePdf(c.file), c.password), c.pages);
}

// A file's password may be its user or its owner password; either opens it.
INSTANTIATE_TEST_SUITE_P(Fixtures, PageCount, ::testing::Values(
    CountCase{"hello.pdf", nullptr, 1},
    CountCase{"minimal.pdf", nullptr, 2},
    CountCase{"minimal.pdf", "unused", 2},
    CountCase{"pages200.pdf", nullptr, 200},
    CountCase{"hello-user.pdf", "test", 1},
    CountCase{"hello-user.pdf", "owner-secret", 1},
    CountCase{"hello-user.pdf", nullptr, -1},
    CountCase{"hello-user.pdf", "", -1},
    CountCase{"hello-user.pdf", "wrong", -1},
    CountCase{"hello-owner.pdf", nullptr, 1},
    CountCase{"hello-owner.pdf", "owner-secret", 1},
    CountCase{"no-such-file.pdf", nullptr, -1}),
    [](const ::testing::TestParamInfo<CountCase>& info) {
        // Test names may hold only letters, digits and underscores, so every other character
        // becomes an underscore, e.g. "hello-user.pdf" with "wrong" gives
        // "hello_user_pdf_wrong_8". The index keeps names distinct even where two cases would map
        // to the same text.
        std::string name = std::string(info.param.file) + "_" +
                           (info.param.password ? info.param.password : "none");
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name + "_" + std::to_string(info.index);
    });

class PageCountOf : public ::testing::Test {
protected:
    TempRoot m_root;
};

TEST_F(PageCountOf, FilesThatAreNoPdf)
{
    const fs::path dir = m_root.Root() / "in";
    WriteFile(dir / "empty.pdf", "");
    WriteFile(dir / "text.pdf", "just some text, no PDF at all\n");
    EXPECT_EQ(GetPdfPageCount((dir / "empty.pdf").string(), nullptr), -1);
    EXPECT_EQ(GetPdfPageCount((dir / "text.pdf").string(), nullptr), -1);
    // A folder path also gives -1, not a failure of another kind.
    EXPECT_EQ(GetPdfPageCount(dir.string(), nullptr), -1); // a folder
}

// The path is opened as given, whatever its extension says.
TEST_F(PageCountOf, PathAsGiven)
{
    const fs::path dir = m_root.Root() / "in";
    fs::create_directories(dir);
    // scan.jpg holds the two-page file while scan.pdf holds the one-page file, so the counts show
    // that the content decides, not the name.
    fs::copy_file(FixturePdf("minimal.pdf"), dir / "report.PDF");
    fs::copy_file(FixturePdf("minimal.pdf"), dir / "scan.jpg");
    fs::copy_file(FixturePdf("hello.pdf"), dir / "scan.pdf");
    fs::copy_file(FixturePdf("minimal.pdf"), dir / "noext");
    EXPECT_EQ(GetPdfPageCount((dir / "report.PDF").string(), nullptr), 2);
    EXPECT_EQ(GetPdfPageCount((dir / "scan.jpg").string(), nullptr), 2);
    EXPECT_EQ(GetPdfPageCount((dir / "noext").string(), nullptr), 2);
    // With the working folder set to dir, a bare file name resolves against it.
    fs::current_path(dir);
    EXPECT_EQ(GetPdfPageCount("scan.pdf", nullptr), 1); // no folder part
}

TEST_F(PageCountOf, LeavesNoStateBehind)
{
    // Both globals are set first so the test can see the probe clear them. globalParams is reset
    // even though the probe did not create it.
    g_fontMapRegKey = "Some\\Key";
    globalParams = std::make_unique<GlobalParams>(); // someone else's: deleted all the same
    EXPECT_EQ(GetPdfPageCount(FixturePdf("hello.pdf"), nullptr), 1);
    EXPECT_EQ(globalParams, nullptr);
    EXPECT_EQ(g_currentJob, nullptr);
    EXPECT_EQ(g_fontMapRegKey, "");
    EXPECT_FALSE(fs::exists(m_root.Scratch())); // a probe makes no scratch folder
}

// A probe's folder is the user's, even when its name looks like the scratch folder's.
TEST_F(PageCountOf, ProbeInAFolderNamedLikeTheScratchFolderRemovesNothing)
{
    const fs::path dir = m_root.Root() / "tmpdocs";
    fs::create_directories(dir);
    fs::copy_file(FixturePdf("hello.pdf"), dir / "a.pdf");
    WriteFile(dir / "notes.txt", "keep me");
    EXPECT_EQ(GetPdfPageCount((dir / "a.pdf").string(), nullptr), 1);
    {
        // A CConvertDoc made from a path alone registers itself as the current job with no
        // parameters, the PDF's own folder as work folder and the file stem as job name.
        CConvertDoc probe((dir / "a.pdf").string(), nullptr);
        EXPECT_EQ(g_currentJob, &probe);
        EXPECT_EQ(probe.m_pPara, nullptr);
        EXPECT_EQ(probe.m_strWorkFolder, dir.string());
        EXPECT_EQ(probe.m_strJobName, "a");
        // Run on a probe, RemoveTempFolder must leave the work folder and its files in place,
        // because that folder belongs to the user.
        probe.RemoveTempFolder();
    }
    EXPECT_TRUE(fs::exists(dir / "a.pdf"));
    EXPECT_TRUE(fs::exists(dir / "notes.txt"));
}

// Runs a program without a shell; its standard output, or none when it fails.
// The page count pdfinfo reports, or -1 when it cannot open the file.
int32_t PdfInfoPages(const std::string& path, const char* password)
{
    // The user password goes before the path as the -upw option.
    std::vector<std::string> args{"pdfinfo"};
    if (password)
        args.insert(args.end(), {"-upw", password});
    args.push_back(path);
    std::optional<std::string> out = CaptureProgram(args);
    if (!out)
        return -1;
    const size_t at = out->find("\nPages:");
    // The offset 7 is the length of "\nPages:", so atoi starts right after the colon and skips the
    // spaces before the number; "\nPages:   2" gives 2.
    return at == std::string::npos ? -1 : std::atoi(out->c_str() + at + 7);
}

TEST(PageCountCorpus, MatchesPdfInfo)
{
    const fs::path corpus = fs::path(RIV_SOURCE_DIR) / ".." / "shared" / "corpus";
    if (!fs::is_directory(corpus))
        GTEST_SKIP() << "no corpus at " << corpus;
    // Running "pdfinfo -v" only tells whether pdfinfo can be run at all.
    if (!CaptureProgram({"pdfinfo", "-v"}))
        GTEST_SKIP() << "pdfinfo is not installed";
    TempRoot root;
    int files = 0;
    for (const auto& entry : fs::directory_iterator(corpus)) {
        if (entry.path().extension() != ".pdf")
            continue;
        const std::string path = entry.path().string();
        // Files that pdfinfo cannot open must give -1 on both sides.
        EXPECT_EQ(GetPdfPageCount(path, nullptr), PdfInfoPages(path, nullptr)) << path;
        ++files;
    }
    EXPECT_GT(files, 0);

    // The two named corpus files are checked only when present. With the password, the locked file
    // must also give a positive count, so agreeing on -1 alone does not pass.
    const std::string empty = (corpus / "empty.pdf").string();
    const std::string locked = (corpus / "password-example.pdf").string();
    if (fs::exists(empty)) {
        EXPECT_EQ(GetPdfPageCount(empty, nullptr), -1);
    }
    if (fs::exists(locked)) {
        EXPECT_EQ(GetPdfPageCount(locked, nullptr), -1);
        EXPECT_EQ(GetPdfPageCount(locked, "test"), PdfInfoPages(locked, "test"));
        EXPECT_GT(GetPdfPageCount(locked, "test"), 0);
    }
}

} // namespace
