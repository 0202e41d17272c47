// docbench quotes no figure over outputs that are not Word documents: each is named, and the
// exit status says so.
#include "tests/app/core/fake_soffice.h"
#include "tests/support/run_program.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using ::testing::HasSubstr;

// RIV_BINARY_DIR places the binary under the build tree, so the test runs the docbench that was
// just built.
const std::string kDocBench = std::string(RIV_BINARY_DIR) + "/bin/docbench";

TEST(DocBench, NamesEveryOutputThatIsNoWordDocument)
{
    TempFolder folder("docbench");
    // Giving each test its own state folder keeps its run apart from other runs.
    ScopedEnv state("RIVIZERIZ_STATE_DIR", (folder / "state").c_str());
    const std::string rtf = folder.Write("page.rtf", "{\\rtf1 x}");
    apptest::FakeSoffice soffice;
    const int exitCode =
        RunProgram({kDocBench, "--rounds", "1", "--out", folder / "out", rtf}, folder / "out.txt", folder / "err.txt")
            .exitCode;
    // The plain RTF input gives outputs that are not Word documents, so exit status 1 reports
    // them.
    EXPECT_EQ(exitCode, 1);
    const std::string err = ReadBytes(folder / "err.txt");
    // With one round, each of the four modes writes into "<mode>-1", and every page.doc there is
    // named on its own line.
    for (const char* mode : {"fresh", "own", "batch", "run"})
        EXPECT_THAT(err, HasSubstr("docbench: not a Word document: " + folder / "out/" + mode + "-1/page.doc\n"));
    // The line label is still printed on standard output even though the outputs failed.
    EXPECT_THAT(ReadBytes(folder / "out.txt"), HasSubstr("median seconds per file: "));
}

// Stopped while LibreOffice works, the step ends at once and says so.
TEST(DocBench, TimesAStopOfTheStep)
{
    TempFolder folder("docbench");
    ScopedEnv state("RIVIZERIZ_STATE_DIR", (folder / "state").c_str());
    const std::string rtf = folder.Write("page.rtf", "{\\rtf1 x}");
    // Each conversion takes 600 seconds, far longer than the 0.5-second stop, so the stop always
    // lands mid-conversion.
    apptest::FakeSoffice soffice(0, /*convertSeconds=*/600);
    const int exitCode = RunProgram({kDocBench, "--stop-after", "0.5", "--out", folder / "out", rtf},
                                    folder / "out.txt", folder / "err.txt")
                             .exitCode;
    // A stopped step is not a failure: the exit status is 0.
    EXPECT_EQ(exitCode, 0);
    const std::string out = ReadBytes(folder / "out.txt");
    EXPECT_THAT(out, HasSubstr("stop after 0.5 s: ended "));
    EXPECT_THAT(out, HasSubstr(" s later (the conversion was stopped)  " + rtf + "\n"));
}

} // namespace
