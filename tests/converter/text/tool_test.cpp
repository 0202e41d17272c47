// The pdf2xml tool: the same file as the job's extraction, and clear failures.
#include <gtest/gtest.h>

#include "tests/converter/text/pdf2xml_test_util.h"
#include "tests/support/run_program.h"

namespace {

using pdf2xml_test::FixturePath;
using pdf2xml_test::ReadBytes;

const std::string kTool = std::string(RIV_BINARY_DIR) + "/bin/pdf2xml";

TEST(Pdf2XmlTool, WritesTheExtractionsFile)
{
    TempFolder folder("pdf2xml");
    std::string out = folder.Path() + "/runs.xml";
    ASSERT_EQ(RunProgram({kTool, FixturePath("text-runs"), out}).exitCode, 0);
    EXPECT_EQ(ReadBytes(out), pdf2xml_test::Extract(FixturePath("text-runs")).bytes);
}

TEST(Pdf2XmlTool, OpensWithTheUserPassword)
{
    TempFolder folder("pdf2xml");
    std::string out = folder.Path() + "/hello.xml";
    std::string err = folder.Path() + "/err.txt";
    EXPECT_EQ(RunProgram({kTool, FixturePath("hello-user"), out}, "", err).exitCode, 1);
    EXPECT_NE(ReadBytes(err).find("cannot open"), std::string::npos);
    EXPECT_EQ(RunProgram({kTool, "--password", "wrong", FixturePath("hello-user"), out}).exitCode, 1);

    ASSERT_EQ(RunProgram({kTool, "--password", "test", FixturePath("hello-user"), out}).exitCode, 0);
    pdf2xml_test::File file = pdf2xml_test::Parse(ReadBytes(out));
    EXPECT_EQ(file.Texts(), (std::vector<std::string>{"Hello fixture"}));
}

TEST(Pdf2XmlTool, RefusesBadArguments)
{
    TempFolder folder("pdf2xml");
    std::string in = FixturePath("hello");
    struct Case {
        std::vector<std::string> args;
        int exitCode;
    };
    const Case cases[] = {
        {{kTool}, 2},
        {{kTool, in}, 2},
        {{kTool, "--password"}, 2},
        {{kTool, in, folder.Path() + "/out.txt"}, 2},
        {{kTool, in, folder.Path() + "/a.xml", "extra"}, 2},
        {{kTool, folder.Path() + "/missing.pdf", folder.Path() + "/b.xml"}, 1},
        {{kTool, in, folder.Path() + "/no-such-folder/c.xml"}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RunProgram(c.args).exitCode, c.exitCode) << c.args.back();
}

} // namespace
