#include "app/core/rtf2doc.h"
#include "tests/app/core/fake_soffice.h"
#include "tests/support/run_program.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <unistd.h>

namespace {

using namespace apptest;
namespace fs = std::filesystem;

class Rtf2Doc : public ::testing::Test {
protected:
    CRtf2Doc m_word{[this](const BoxRequest& request) { m_boxes.push_back(request); }};
    std::vector<BoxRequest> m_boxes;
    TempFolder m_dir{"rtf2doc"};
};

TEST_F(Rtf2Doc, SavesTheDocumentWhereAsked)
{
    FakeSoffice soffice;
    const std::string rtf = m_dir.Write("report.rtf", "{\\rtf1 x}");
    const std::string doc = m_dir.Write("saved.doc", "old");
    EXPECT_EQ(m_word.Convert(rtf, doc), 1);
    EXPECT_EQ(ReadBytes(doc), "DOC:{\\rtf1 x}");
    EXPECT_TRUE(m_boxes.empty());

    const std::vector<std::string> args = soffice.Args();
    ASSERT_EQ(args.size(), 8u);
    EXPECT_EQ(args[0], "--headless");
    EXPECT_EQ(args[1], "--norestore");
    EXPECT_EQ(args[2].rfind("-env:UserInstallation=file:///", 0), 0u) << args[2];
    EXPECT_EQ(args[3], "--convert-to");
    EXPECT_EQ(args[4], "doc:MS Word 97");
    EXPECT_EQ(args[5], "--outdir");
    EXPECT_EQ(args[7], rtf);
    // The throw-away profile and output folder are gone afterwards.
    EXPECT_FALSE(fs::exists(fs::path(args[6]).parent_path()));
}

TEST_F(Rtf2Doc, RelativeAndOddNamesReachItWhole)
{
    FakeSoffice soffice;
    TempFolder tmp("tmp a%b");
    ScopedEnv tmpdir("TMPDIR", tmp.Path().c_str());
    m_dir.Write("-x $(y) 'z'.rtf", "{\\rtf1 odd}");
    const fs::path cwd = fs::current_path();
    fs::current_path(m_dir.Path());
    const int32_t result = m_word.Convert("-x $(y) 'z'.rtf", "out.doc");
    fs::current_path(cwd);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(ReadBytes(m_dir / "out.doc"), "DOC:{\\rtf1 odd}");
    const std::vector<std::string> args = soffice.Args();
    ASSERT_EQ(args.size(), 8u);
    EXPECT_EQ(args[7], m_dir / "-x $(y) 'z'.rtf");
    // The profile folder as a file URL: blanks and "%" escaped.
    EXPECT_NE(args[2].find("tmp%20a%25b"), std::string::npos) << args[2];
}

TEST_F(Rtf2Doc, FailedRunWritesNothing)
{
    FakeSoffice soffice(1);
    const std::string rtf = m_dir.Write("a.rtf", "{\\rtf1 x}");
    EXPECT_EQ(m_word.Convert(rtf, m_dir / "a.doc"), 0);
    EXPECT_FALSE(fs::exists(m_dir / "a.doc"));
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(Rtf2Doc, MissingWordProcessorSaysSo)
{
    NoSoffice none;
    const std::string rtf = m_dir.Write("a.rtf", "{\\rtf1 x}");
    EXPECT_EQ(m_word.Convert(rtf, m_dir / "a.doc"), 0);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].owner, BoxOwner::None);
    EXPECT_EQ(m_boxes[0].text, "Please install Microsoft Word first!");
    EXPECT_EQ(m_boxes[0].caption, "Error");
    EXPECT_EQ(m_boxes[0].buttons, BoxButtons::Ok);
    EXPECT_FALSE(fs::exists(m_dir / "a.doc"));
}

// The real word processor, where it is installed: the file is a Word 97 document.
TEST_F(Rtf2Doc, RealWordProcessorWritesAWordDocument)
{
    if (!OnPath("soffice"))
        GTEST_SKIP() << "no soffice on PATH";
    const std::string rtf = m_dir.Write("real.rtf", "{\\rtf1\\ansi Hello from RTF\\par}");
    ASSERT_EQ(m_word.Convert(rtf, m_dir / "real.doc"), 1);
    const std::string doc = ReadBytes(m_dir / "real.doc");
    // The compound-file signature of .doc files.
    EXPECT_EQ(doc.substr(0, 8), std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
}

} // namespace
