// The pdf2xml tool: the same file as the job's extraction, and clear failures.
#include <gtest/gtest.h>

#include "tests/converter/text/pdf2xml_test_util.h"
#include "tests/support/run_program.h"

namespace {


// The tool is run as a separate program from the build's bin folder, so these tests judge it only
// by its exit code, its standard error and the file it writes.
const std::string kTool = std::string(RIV_BINARY_DIR) + "/bin/pdf2xml";

TEST(Pdf2XmlTool, WritesTheExtractionsFile)
{
    TempFolder folder("pdf2xml");
    std::string out = folder.Path() + "/runs.xml";
    // The written file must match, byte for byte, what the test helper's extraction produces from
    // the same fixture.
    ASSERT_EQ(RunProgram({kTool, FixturePdf("text-runs.pdf"), out}).exitCode, 0);
    EXPECT_EQ(ReadBytes(out), pdf2xml_test::Extract(FixturePdf("text-runs.pdf")).bytes);
}

TEST(Pdf2XmlTool, OpensWithTheUserPassword)
{
    TempFolder folder("pdf2xml");
    std::string out = folder.Path() + "/hello.xml";
    // The "--password" option comes before the input and output paths. With the right user
    // password, the locked fixture yields its one text.
    ASSERT_EQ(RunProgram({kTool, "--password", "test", FixturePdf("hello-user.pdf"), out}).exitCode, 0);
    pdf2xml_test::File file = pdf2xml_test::Parse(ReadBytes(out));
    EXPECT_EQ(file.Texts(), (std::vector<std::string>{"Hello fixture"}));
}

// The tool opens a PDF as the conversion does, and says why one does not open.
TEST(Pdf2XmlTool, NamesWhyAFileGivesNoText)
{
    TempFolder folder("pdf2xml");
    const std::string empty = folder.Write("empty.pdf", "");
    const std::string out = folder / "out.xml";
    const std::string locked = FixturePdf("hello-user.pdf");
    const std::string damaged = FixturePdf("damaged-cut-trailer.pdf");
    // Each case lists the arguments that follow the tool's name, and the message the tool must
    // print after "pdf2xml: ".
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{locked, out}, locked + " needs a password"},
        {{"--password", "wrong", locked, out}, locked + " the password is wrong"},
        {{folder / "missing.pdf", out}, folder / "missing.pdf" + " does not exist"},
        {{empty, out}, empty + " is empty"},
        // Poppler alone would read it; the conversion refuses a rebuilt file whose last trailer is cut.
        {{damaged, out}, damaged + " does not open"},
        {{FixturePdf("hello.pdf"), folder / "no-such-folder/c.xml"}, "cannot write " + folder / "no-such-folder/c.xml"},
    };
    // Standard error goes to a file so that its text can be searched after each run.
    const std::string err = folder / "err.txt";
    for (const auto& c : cases) {
        std::vector<std::string> args = {kTool};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // Each case that fails to open or write exits with 1, prints its message as a whole line,
        // and leaves out.xml uncreated.
        EXPECT_EQ(RunProgram(args, "", err).exitCode, 1) << c.message;
        EXPECT_NE(ReadBytes(err).find("pdf2xml: " + c.message + "\n"), std::string::npos) << ReadBytes(err);
        EXPECT_FALSE(std::filesystem::exists(out)) << c.message;
    }
}

TEST(Pdf2XmlTool, RefusesBadArguments)
{
    TempFolder folder("pdf2xml");
    std::string in = FixturePdf("hello.pdf");
    struct Case {
        std::vector<std::string> args;
        int exitCode;
    };
    // Exit code 2 marks arguments the tool refuses before reading anything: none, no output path,
    // a dangling "--password", an output not ending in ".xml", or an extra argument. Exit code 1
    // marks a read or write failure once the arguments are accepted.
    const Case cases[] = {
        {{kTool}, 2},
        {{kTool, in}, 2},
        {{kTool, "--password"}, 2},
        {{kTool, in, folder.Path() + "/out.txt"}, 2},
        {{kTool, in, folder.Path() + "/a.xml", "extra"}, 2},
        {{kTool, folder.Path() + "/missing.pdf", folder.Path() + "/b.xml"}, 1},
        {{kTool, in, folder.Path() + "/no-such-folder/c.xml"}, 1},
    };
    // The last argument is printed so that a failing case can be told apart.
    for (const Case& c : cases)
        EXPECT_EQ(RunProgram(c.args).exitCode, c.exitCode) << c.args.back();
}

} // namespace
