// The command-line converter as people run it: its options, what it prints and its exit status.
#include "tests/app/core/fake_soffice.h"
#include "tests/app/core/immutable_folder.h"
#include "tests/support/built_fixture.h"
#include "tests/support/file_bytes.h"
#include "tests/support/run_program.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;
namespace fs = std::filesystem;

// The absolute path of the built converter in the build tree's bin folder. posix_spawn and execl
// both take it as it is, with no PATH search.
const std::string kProgram = std::string(RIV_BINARY_DIR) + "/bin/rivizeriz-convert";

// The exit status is -1 when the program could not be spawned or waited for, or did not exit
// normally.
struct CliRun {
    int exitCode;
    std::string out;
    std::string err;
};

// Each test gets its own temporary folder and a state folder inside it, so the program's scratch
// work stays in the test folder and messages can be checked for leaks of those paths.
class ConvertCli : public ::testing::Test {
protected:
    // Feeds input as standard input through a file and sends standard output and error to files,
    // then waits. Using files means the child never waits on a pipe that nobody reads.
    CliRun Convert(std::vector<std::string> args, const std::string& input = {})
    {
        // argv[0] is the program's own path, as the spawned process expects.
        args.insert(args.begin(), kProgram);
        std::vector<char*> argv = ArgvOf(args);
        // The file is written even when input is empty, so standard input is always this file and
        // never the test's own.
        const std::string in = m_dir.Write("stdin.txt", input);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Descriptors 0, 1 and 2 are opened in the child before it runs. O_TRUNC makes each run's
        // files hold only that run's output.
        posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, (m_dir / "out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, (m_dir / "err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid;
        int status = 0;
        // The && chain stops at the first failure: a failed spawn is never waited for, and a child
        // ended by a signal counts as not run.
        const bool ran = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0 &&
                         waitpid(pid, &status, 0) == pid && WIFEXITED(status);
        posix_spawn_file_actions_destroy(&actions);
        // The files are read only after the wait, so they hold everything the child wrote.
        return {ran ? WEXITSTATUS(status) : -1, ReadBytes(m_dir / "out.txt"), ReadBytes(m_dir / "err.txt")};
    }
    // Makes the parent folders first and replaces an earlier copy, so the same target can be
    // copied twice in one test.
    std::string Copy(const std::string& fixture, const std::string& path)
    {
        const std::string target = m_dir / path;
        fs::create_directories(fs::path(target).parent_path());
        fs::copy_file(FixturePdf(fixture), target, fs::copy_options::overwrite_existing);
        return target;
    }
    // A folder as people have them: a good PDF, a locked one and a damaged one.
    std::string MixedFolder()
    {
        Copy("hello.pdf", "mixed/good.pdf");
        Copy("hello-user.pdf", "mixed/locked.pdf");
        // Starts like a PDF but has no trailer, which is what the reader's "Couldn't find trailer
        // dictionary" comes from.
        m_dir.Write("mixed/damaged.pdf", "%PDF-1.4\nthe rest was lost\n");
        return m_dir / "mixed";
    }

    // Declared before m_state: members are built in order, and m_state's value is made from
    // m_dir's path.
    TempFolder m_dir{"convert-cli"};
    // The spawned program inherits this variable through environ, which keeps its state folder
    // inside the test folder.
    ScopedEnv m_state{"RIVIZERIZ_STATE_DIR", (m_dir / "state").c_str()};
};

// Every malformed command line must fail before any conversion: status 2, one message naming the
// option, the hint line, and nothing on standard output.
TEST_F(ConvertCli, WrongCommandLinesExitWithTwoNamingTheOption)
{
    const std::string pdf = FixturePdf("hello.pdf");
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--frobnicate", pdf}, "unknown option --frobnicate"},
        {{"--format", "pdf", pdf}, "option --format takes rtf, doc or docx, not \"pdf\""},
        {{"--format=", pdf}, "option --format takes rtf, doc or docx, not \"\""},
        {{pdf, "--out"}, "option --out needs a value"},
        {{"--pages", "9-3", pdf}, "option --pages: \"9-3\" selects no page"},
        {{"--pages=0", pdf}, "option --pages: \"0\" selects no page"},
        {{"--pages", "", pdf}, "option --pages: \"\" selects no page"},
        {{"--pages", "2;3", pdf}, "option --pages: cannot read \"2;3\": give pages and ranges such as 1,3,5-9 or 12-"},
        {{"--pages=1 2", pdf}, "option --pages: cannot read \"1 2\": give pages and ranges such as 1,3,5-9 or 12-"},
        {{"--quiet=yes", pdf}, "option --quiet takes no value"},
        {{"--overwrite", "--skip-existing", pdf}, "options --overwrite and --skip-existing exclude each other"},
        {{"--password-file", m_dir / "none.txt", pdf},
         "option --password-file: cannot read " + m_dir / "none.txt" + ": No such file or directory"},
        {{"--quiet"}, "no PDF file or folder given"},
    };
    for (const auto& c : cases) {
        const CliRun run = Convert(c.args);
        // The message is streamed on failure so the broken case can be told apart.
        EXPECT_EQ(run.exitCode, 2) << c.message;
        EXPECT_EQ(run.err, "rivizeriz-convert: " + c.message + "\nTry 'rivizeriz-convert --help' for more.\n");
        EXPECT_EQ(run.out, "");
    }
    // An RTF file beside the fixture would mean one of the bad command lines still converted.
    EXPECT_FALSE(fs::exists(FixturePdf("hello.rtf")));
}

TEST_F(ConvertCli, HelpAndVersion)
{
    const CliRun help = Convert({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    // The usage line comes first, and each option appears together with its argument word.
    EXPECT_THAT(help.out, StartsWith("usage: rivizeriz-convert [OPTION]... FILE.pdf|FOLDER...\n"));
    for (const char* option : {"--out DIR", "--format FORMAT", "--pages LIST", "--password-file FILE", "--overwrite",
                               "--skip-existing", "--quiet", "--version"})
        EXPECT_THAT(help.out, HasSubstr(option));
    const CliRun version = Convert({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "rivizeriz-convert 4.0\n");
}

// The case people meet: a folder with a good, a locked and a damaged PDF. Each file gets its
// line, the failing one its reason, and no message names the program's own folders.
TEST_F(ConvertCli, FolderWithGoodLockedAndDamagedFiles)
{
    const std::string folder = MixedFolder();
    // The lines end in CRLF and LF. "wrong" does not open the locked file but "test" does, so the
    // \r must not become part of a password.
    const std::string passwords = m_dir.Write("pw.txt", "wrong\r\ntest\n");
    const CliRun run = Convert({"--password-file", passwords, folder});
    // Status 1 because one file failed, even though the other two converted.
    EXPECT_EQ(run.exitCode, 1);
    // A converted file's line gives its path, its page count, a figure ending in " s" and the
    // output path.
    EXPECT_THAT(run.out, HasSubstr(folder + "/good.pdf  1 page  "));
    EXPECT_THAT(run.out, HasSubstr(" s  " + folder + "/good.rtf\n"));
    EXPECT_THAT(run.out, HasSubstr(folder + "/locked.pdf  1 page  "));
    // The summary counts the files given, the ones converted with their pages, and the ones that
    // failed.
    EXPECT_THAT(run.out, HasSubstr("3 files: 2 converted (2 pages, "));
    EXPECT_THAT(run.out, HasSubstr(", 1 failed\n"));
    // The damaged one's line names what the PDF reader found first.
    EXPECT_THAT(run.err, HasSubstr("rivizeriz-convert: " + folder + "/damaged.pdf: does not open: it is damaged (the "
                                   "PDF reader: Syntax Error: Couldn't find trailer dictionary)\n"));
    EXPECT_THAT(ReadBytes(folder + "/good.rtf"), HasSubstr("Hello fixture"));
    EXPECT_THAT(ReadBytes(folder + "/locked.rtf"), HasSubstr("Hello fixture"));
    EXPECT_FALSE(fs::exists(folder + "/damaged.rtf"));

    // One line, for the one file that failed: the good ones made the PDF reader say nothing, the
    // locked one's tries without its password are not told.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    // No scratch ("tmpd") or state folder path may reach standard error.
    EXPECT_THAT(run.err, Not(HasSubstr("tmpd")));
    EXPECT_THAT(run.err, Not(HasSubstr(m_dir / "state")));
    // Nothing of the work is left beside the outputs.
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_THAT(entry.path().filename().string(), Not(StartsWith(".")));
}

TEST_F(ConvertCli, LockedFileWithoutItsPassword)
{
    // Without a password file the message points to the option. With two wrong lines read from
    // "-", it gives the number tried and names the source.
    const std::string locked = Copy("hello-user.pdf", "locked.pdf");
    CliRun run = Convert({locked});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err,
              "rivizeriz-convert: " + locked + ": does not open: it needs a password (--password-file gives it)\n");
    EXPECT_EQ(run.out, "");
    run = Convert({"--password-file", "-", locked}, "nope\nnor this\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "rivizeriz-convert: " + locked +
                           ": does not open: it needs a password, and none of the 2 in - opens it\n");
    // From the standard input.
    run = Convert({"--password-file", "-", locked}, "test\n");
    // Standard error is streamed so a failure shows its reason.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(ReadBytes(m_dir / "locked.rtf"), HasSubstr("Hello fixture"));
}

TEST_F(ConvertCli, EachFileThatFailsIsNamedAndTheOthersGoOn)
{
    // One good PDF among four inputs that each fail differently: a missing path, an empty file, a
    // folder with no PDF and a text file named .pdf.
    const std::string missing = m_dir / "nope.pdf";
    const std::string empty = m_dir.Write("empty.pdf", "");
    const std::string good = Copy("hello.pdf", "good.pdf");
    const std::string text = m_dir.Write("notes.pdf", "Notes, not a PDF at all.\n");
    fs::create_directories(m_dir / "no-pdfs");
    // --out comes after the inputs, so options may follow the file names.
    const CliRun run = Convert({missing, empty, m_dir / "no-pdfs", good, text, "--out", m_dir / "out"});
    EXPECT_EQ(run.exitCode, 1);
    // Each failing input gets its own message, and the good file is converted anyway.
    EXPECT_THAT(run.err, HasSubstr("rivizeriz-convert: " + text + ": does not open: it is not a PDF file\n"));
    EXPECT_THAT(run.err, HasSubstr("rivizeriz-convert: " + missing + ": does not open: it does not exist\n"));
    EXPECT_THAT(run.err, HasSubstr("rivizeriz-convert: " + empty + ": does not open: it is empty\n"));
    EXPECT_THAT(run.err, HasSubstr("rivizeriz-convert: " + m_dir / "no-pdfs" + ": holds no PDF file\n"));
    EXPECT_THAT(run.err, Not(HasSubstr("tmpd")));
    EXPECT_THAT(run.out, HasSubstr(good + "  1 page  "));
    EXPECT_TRUE(fs::exists(m_dir / "out/good.rtf"));
}

TEST_F(ConvertCli, ExistingOutputsFailArePassedOverOrReplaced)
{
    const std::string pdf = Copy("hello.pdf", "hello.pdf");
    const std::string rtf = m_dir.Write("hello.rtf", "mine");
    // An existing output without --overwrite or --skip-existing fails that file and leaves the old
    // bytes as they were.
    CliRun run = Convert({pdf});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "rivizeriz-convert: " + pdf + ": " + rtf +
                           " exists (--overwrite replaces it, --skip-existing passes it over)\n");
    EXPECT_EQ(ReadBytes(rtf), "mine");

    // Passing over counts as success: status 0 and a single line on standard output.
    run = Convert({"--skip-existing", pdf});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, pdf + "  passed over: " + rtf + " exists\n");
    EXPECT_EQ(ReadBytes(rtf), "mine");

    run = Convert({"--overwrite", pdf});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_THAT(ReadBytes(rtf), HasSubstr("Hello fixture"));

    // Two PDFs of one name in one output folder: the second would replace the first's output.
    const std::string other = Copy("three-pages.pdf", "b/hello.pdf");
    // Both inputs are named hello.pdf and map to out/hello.rtf. Even with --overwrite, the second
    // file is refused so it cannot replace an output made earlier in the same run.
    run = Convert({"--overwrite", "--out", m_dir / "out", pdf, other});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err, HasSubstr("rivizeriz-convert: " + other + ": its output " + m_dir / "out/hello.rtf" +
                                   " is that of " + pdf + ", converted before\n"));
    // The first file's text is still there, so the refused second file wrote nothing.
    EXPECT_THAT(ReadBytes(m_dir / "out/hello.rtf"), HasSubstr("Hello fixture"));
}

TEST_F(ConvertCli, PagesAndQuiet)
{
    const std::string pdf = Copy("three-pages.pdf", "three.pdf");
    // Page 9 lies past the file's 3 pages, so 2 pages are converted. The missing page is only
    // reported, and the status stays 0.
    CliRun run = Convert({"--pages", "3,1,9", pdf});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr(pdf + "  2 pages  "));
    const std::string rtf = ReadBytes(m_dir / "three.rtf");
    EXPECT_THAT(rtf, HasSubstr("Page one here"));
    EXPECT_THAT(rtf, Not(HasSubstr("Page two here")));
    EXPECT_THAT(rtf, HasSubstr("Page three here"));

    // Pages asked for and not converted are told.
    EXPECT_EQ(run.err, "rivizeriz-convert: " + pdf + ": page 9 is past its last page, 3\n");
    // From a page on to the last.
    run = Convert({"--overwrite", "--pages", "2-", pdf});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_THAT(run.out, HasSubstr(pdf + "  2 pages  "));
    EXPECT_THAT(ReadBytes(m_dir / "three.rtf"), Not(HasSubstr("Page one here")));

    // A range beyond the file fails that file.
    run = Convert({"--overwrite", "--pages", "5-9", pdf});
    // A range with no page in the file fails that file with status 1.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "rivizeriz-convert: " + pdf + ": no page of the range is in the file\n");

    // --quiet empties standard output, but failures still reach standard error.
    run = Convert({"--quiet", "--overwrite", pdf, m_dir / "nope.pdf"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "rivizeriz-convert: " + m_dir / "nope.pdf" + ": does not open: it does not exist\n");
}

// A selection of more pages than a page list takes is cut down, and says so.
TEST_F(ConvertCli, ASelectionCutDownSaysSo)
{
    const std::string pdf = Copy("pages200.pdf", "long.pdf");
    // 150 pages are asked for, but a page list takes 100. Pages 101-150 are dropped with a
    // warning, and the run succeeds with 100 pages.
    const CliRun run = Convert({"--pages", "1-150", pdf});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "rivizeriz-convert: " + pdf + ": pages 101-150 left out: a page list takes at most 100 pages\n");
    EXPECT_THAT(run.out, HasSubstr(pdf + "  100 pages  "));
}

// A folder that cannot be made is named with the reason the system gives.
TEST_F(ConvertCli, AFolderThatCannotBeMadeSaysWhy)
{
    const std::string pdf = Copy("hello.pdf", "hello.pdf");
    const std::string file = m_dir.Write("plain-file", "");
    // The output folder would sit below a plain file, so making it fails with "Not a directory".
    CliRun run = Convert({"--out", file + "/out", pdf});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "rivizeriz-convert: " + pdf + ": cannot make the folder " + file + "/out: Not a directory\n");

    // A folder this process may not write into: immutable, which holds for root too, or else
    // without the write permission.
    fs::create_directory(m_dir / "locked");
    // This is the immutable folder's reason. It becomes the permission reason when the test falls
    // back to mode bits.
    std::string cause = "Operation not permitted";
    {
        apptest::ImmutableFolder immutable(m_dir / "locked");
        // Without the immutable attribute, a read-and-execute-only folder is used instead. Root
        // ignores those mode bits, so the test is skipped for root.
        if (!immutable.Locked()) {
            if (::geteuid() == 0)
                GTEST_SKIP() << "no folder root cannot write into";
            fs::permissions(m_dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
            cause = "Permission denied";
        }
        run = Convert({"--out", m_dir / "locked/out", pdf});
        // Write permission is given back in the mode-bit case only, before the scope ends.
        if (!immutable.Locked())
            fs::permissions(m_dir / "locked", fs::perms::owner_all);
    }
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "rivizeriz-convert: " + pdf + ": cannot make the folder " + m_dir / "locked/out" + ": " +
                           cause + "\n");
}

// Asked for on a terminal, the password is prompted for and not shown as it is typed; the
// answer goes in once the prompt is there.
TEST_F(ConvertCli, PasswordOnATerminalIsPromptedForAndNotShown)
{
    const std::string locked = Copy("hello-user.pdf", "locked.pdf");
    int terminal = -1;
    // forkpty gives the child a pseudo-terminal as its standard streams; terminal is the parent's
    // side of it.
    const pid_t pid = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    ASSERT_GE(pid, 0);
    // The child becomes the program, reading the password from "-". Status 127 marks a failed
    // exec.
    if (pid == 0) {
        ::execl(kProgram.c_str(), kProgram.c_str(), "--password-file", "-", locked.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    std::string shown;
    // False at the end of the program's output, or after ten minutes without a word from it.
    auto readMore = [&] {
        pollfd ready{terminal, POLLIN, 0};
        char bytes[4096];
        // Waits up to 600000 ms. A timeout, an error or the end of output makes n not positive,
        // which returns false.
        const ssize_t n = ::poll(&ready, 1, 600'000) == 1 ? ::read(terminal, bytes, sizeof bytes) : -1;
        if (n > 0)
            shown.append(bytes, size_t(n));
        return n > 0;
    };
    // Reads until the prompt shows or the output ends.
    while (shown.find("Password: ") == std::string::npos && readMore()) {
    }
    ASSERT_THAT(shown, HasSubstr("Password: "));
    // Five bytes: the password and the newline that ends it.
    ASSERT_EQ(::write(terminal, "test\n", 5), 5);
    // Drains the rest until the program closes the terminal, so shown holds everything it printed.
    while (readMore()) {
    }
    ::close(terminal);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << shown;
    // The prompt is followed straight by the terminal's line break and not by the typed text,
    // which shows echo was off.
    EXPECT_THAT(shown, HasSubstr("Password: \r\n"));
    EXPECT_THAT(shown, Not(HasSubstr("Password: test")));
    EXPECT_THAT(ReadBytes(m_dir / "locked.rtf"), HasSubstr("Hello fixture"));
}

// With --out a folder's files keep their sub-folders below it.
TEST_F(ConvertCli, OutputFolderKeepsTheTree)
{
    // Two PDFs at two depths, one with an upper-case extension, and a text file that must be
    // skipped.
    Copy("hello.pdf", "tree/a.pdf");
    Copy("hello.pdf", "tree/sub/b.PDF");
    m_dir.Write("tree/sub/notes.txt", "not a PDF");
    // The trailing slash on the input folder must not change where the sub-folder's output lands.
    const CliRun run = Convert({"--out", m_dir / "out", m_dir / "tree/"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(fs::exists(m_dir / "out/a.rtf"));
    EXPECT_TRUE(fs::exists(m_dir / "out/sub/b.rtf"));
    EXPECT_THAT(run.out, HasSubstr("2 files: 2 converted (2 pages, "));
}

TEST_F(ConvertCli, PicturesLeftOutAreNamed)
{
    // The mask on page 9's second picture is reported on standard error, while the run still exits
    // 0.
    const std::string pdf = Copy("capture.pdf", "capture.pdf");
    const CliRun run = Convert({pdf});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_THAT(run.err,
                HasSubstr("rivizeriz-convert: " + pdf + ": Page 9, picture 2 left out: it has an explicit mask.\n"));
}

// Word documents come from the DOC step; here a stand-in LibreOffice saves them.
TEST_F(ConvertCli, WordDocumentsThroughLibreOffice)
{
    const std::string pdf = Copy("hello.pdf", "hello.pdf");
    {
        // soffice.Args() gives back the arguments the program passed, which is how the doc filter
        // is checked below.
        apptest::FakeSoffice soffice;
        const CliRun run = Convert({"--format", "doc", pdf});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_THAT(run.out, HasSubstr(pdf + "  1 page  "));
        // The document begins with "DOC:" followed by RTF, which shows it was made from the RTF
        // step's output.
        EXPECT_THAT(ReadBytes(m_dir / "hello.doc"), StartsWith("DOC:{\\rtf"));
        EXPECT_THAT(soffice.Args(), ::testing::Contains("doc:MS Word 97"));
        // The RTF file the document was made from is not left beside it.
        EXPECT_FALSE(fs::exists(m_dir / "hello.rtf"));
    }
    {
        // Here the document step ends with status 1: the file fails, and its RTF file is kept and
        // named in the message.
        apptest::FakeSoffice failing(1);
        const CliRun run = Convert({"--format", "doc", "--overwrite", pdf});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, "rivizeriz-convert: " + pdf + ": no Word document was written: LibreOffice ended with status 1; "
                           "its RTF file was kept: " + m_dir / "hello.rtf\n");
        EXPECT_THAT(ReadBytes(m_dir / "hello.rtf"), HasSubstr("Hello fixture"));
    }
    // PATH holds only an empty folder, so no word processor can be found.
    ScopedEnv noOffice("PATH", (m_dir / "empty-bin").c_str());
    const CliRun run = Convert({"--format", "docx", pdf});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "rivizeriz-convert: " + pdf + ": no Word document was written: LibreOffice is not installed\n");
}

// A suite of its own, so gtest filters can pick or exclude these tests by suite name.
class ConvertCliInLibreOffice : public ConvertCli {};

// The real LibreOffice's Word 2007 document, where it is installed.
TEST_F(ConvertCliInLibreOffice, DocxFromLibreOffice)
{
    // Skipped unless both soffice and python3 are on PATH.
    if (!OnPath("soffice") || !OnPath("python3"))
        GTEST_SKIP() << "LibreOffice is not installed";
    const std::string pdf = Copy("hello.pdf", "hello.pdf");
    const CliRun run = Convert({"--format", "docx", "--out", m_dir / "out", pdf});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr(" s  " + m_dir / "out/hello.docx\n"));
    // python3 opens the .docx as a zip archive and prints word/document.xml. No value comes back
    // when it cannot.
    const std::optional<std::string> text = CaptureProgram(
        {"python3", "-c", "import sys, zipfile; print(zipfile.ZipFile(sys.argv[1]).read('word/document.xml').decode())",
         m_dir / "out/hello.docx"});
    ASSERT_TRUE(text.has_value()) << "not a Word 2007 document";
    EXPECT_THAT(*text, HasSubstr("Hello fixture"));
}

// The bar is drawn only where the standard error is a terminal.
TEST_F(ConvertCli, ProgressBarOnATerminalOnly)
{
    const std::string pdf = Copy("three-pages.pdf", "three.pdf");
    CliRun run = Convert({pdf});
    // Standard error is a file here, so no carriage return from a progress bar may appear.
    EXPECT_THAT(run.err, Not(HasSubstr("\r")));
    if (!OnPath("script"))
        GTEST_SKIP() << "no script(1) to give the program a terminal";
    const std::optional<std::string> shown =
        CaptureProgram({"script", "-qec", kProgram + " --overwrite " + pdf, "/dev/null"});
    ASSERT_TRUE(shown.has_value());
    // \r\033[K returns to the start of the line and clears it before each redraw. The last bar
    // shows 100% and 1/1 files.
    EXPECT_THAT(*shown, HasSubstr("\r\033[K[########################] 100%  1/1  three.pdf"));
    // The file's result line clears the bar's line first, so the bar does not remain under it.
    EXPECT_THAT(*shown, HasSubstr("\r\033[K" + pdf + "  3 pages  "));
}

} // namespace
