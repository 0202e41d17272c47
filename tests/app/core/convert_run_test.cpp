#include "app/core/convert_run.h"
#include "app/core/log.h"
#include "app/core/my_convert_para.h"
#include "converter/job/entry_points.h"
#include "tests/app/core/fake_page.h"
#include "tests/app/core/fake_soffice.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using apptest::FakePage;
using apptest::ReadBytes;
namespace fs = std::filesystem;

std::string FixturePdf(const std::string& name)
{
    return std::string(RIV_BINARY_DIR) + "/fixtures/" + name;
}

std::vector<std::string> LogMessages(const std::string& path)
{
    std::vector<std::string> messages;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        // "time: H:M:S  LEVEL  message"
        const size_t level = line.find("  ");
        const size_t message = line.find("  ", level + 2);
        messages.push_back(line.substr(message + 2));
    }
    return messages;
}

// A run over fixture PDFs into a destination folder of its own, with its own scratch folder,
// settings and log.
class ConvertRun : public ::testing::Test {
protected:
    ConvertRun()
    {
        fs::create_directories(m_dest);
        m_page.outputFolder = m_dest;
        m_log.Open(m_dir / "run.log");
        m_para.SetStartupDefaults();
    }

    void AddRow(const std::string& path, const std::string& password = {}) { m_page.rows.push_back({path, password}); }

    // Presses Convert and runs the interface thread until the worker has ended.
    void RunToEnd()
    {
        m_run.OnConvertClicked();
        ASSERT_TRUE(m_run.IsBusy());
        m_page.PumpUntil([&] { return !m_run.IsBusy(); });
    }

    std::string Dest(const std::string& name) const { return m_dest + "/" + name; }

    TempFolder m_dir{"run"};
    ScopedEnv m_state{"RIVIZERIZ_STATE_DIR", (m_dir / "state").c_str()};
    ScopedEnv m_config{"RIVIZERIZ_CONFIG_DIR", (m_dir / "config").c_str()};
    std::string m_dest = m_dir / "out";
    FakePage m_page;
    CLog m_log;
    MyConvertPara m_para;
    CConvertRun m_run{m_para, m_page, m_log};
};

TEST_F(ConvertRun, ConvertsEveryRowAndEndsTheRun)
{
    AddRow(FixturePdf("hello.pdf"));
    AddRow(FixturePdf("three-pages.pdf"));
    RunToEnd();

    EXPECT_NE(ReadBytes(Dest("hello.rtf")).find("Hello fixture"), std::string::npos);
    EXPECT_NE(ReadBytes(Dest("three-pages.rtf")).find("Page three here"), std::string::npos);
    EXPECT_EQ(m_page.LastStatus(), "File(s) converted successfully.");
    EXPECT_TRUE(m_page.rows.empty());
    EXPECT_EQ(m_page.progressPosition, 100);
    EXPECT_EQ(m_page.progressRange, 100);
    EXPECT_TRUE(m_page.progressFill);
    EXPECT_FALSE(m_page.listBusy);
    EXPECT_EQ(m_page.optionsEnabled, 1);
    EXPECT_EQ(m_page.caption, "Convert");
    EXPECT_FALSE(m_page.convertEnabled);
    EXPECT_TRUE(m_page.timerArmed);
    EXPECT_TRUE(m_page.boxes.empty());
    EXPECT_EQ(m_run.FinishList().m_strFolder, m_dest + "/");
    EXPECT_EQ(m_run.FinishList().m_names, (std::vector<std::string>{"hello.rtf", "three-pages.rtf"}));
    EXPECT_EQ(m_para.m_strImageDevice, "jpeg");
    // The converter's own reports reached the status field on the way.
    EXPECT_NE(std::find(m_page.statuses.begin(), m_page.statuses.end(), "Conversion of <3> page started."),
              m_page.statuses.end());

    EXPECT_EQ(LogMessages(m_dir / "run.log"),
              (std::vector<std::string>{"Start convert thread...", "Begin call Pdf2Word function.",
                                        "End call Pdf2Word function.", "Begin call Pdf2Word function.",
                                        "End call Pdf2Word function."}));

    m_run.OnFinishTimer();
    EXPECT_EQ(m_page.finishShown, (std::vector<std::string>{"hello.rtf", "three-pages.rtf"}));
    EXPECT_TRUE(m_run.FinishList().Empty());
    EXPECT_FALSE(m_page.progressFill);
    EXPECT_EQ(m_page.passwordClears, 1);
}

bool Contains(const std::vector<std::string>& list, const std::string& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

struct RefusedCase {
    bool withRow;
    const char* folder; // below the test folder; null: empty text
    const char* message;
};

class ConvertRefused : public ConvertRun, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(ConvertRefused, ShowsTheMessageAndStartsNothing)
{
    const RefusedCase& c = GetParam();
    if (c.withRow)
        AddRow(FixturePdf("hello.pdf"));
    m_page.outputFolder = c.folder ? m_dir / c.folder : std::string();
    m_run.OnConvertClicked();
    ASSERT_EQ(m_page.boxes.size(), 1u);
    EXPECT_EQ(m_page.boxes[0].owner, BoxOwner::Application);
    EXPECT_EQ(m_page.boxes[0].text, c.message);
    EXPECT_FALSE(m_run.IsBusy());
    EXPECT_FALSE(m_page.listBusy);
    EXPECT_EQ(m_page.caption, "Convert");
    EXPECT_EQ(m_page.optionsEnabled, -1);
    EXPECT_FALSE(m_para.m_hThread.joinable());
}

INSTANTIATE_TEST_SUITE_P(Checks, ConvertRefused, ::testing::Values(
    RefusedCase{false, "out", "No PDF File"},
    RefusedCase{true, "no-such-folder", "Wrong Path cause wrong, Input a valid file path!"},
    RefusedCase{true, nullptr, "Wrong Path cause wrong, Input a valid file path!"},
    RefusedCase{true, "run.log", "Wrong Path cause wrong, Input a valid file path!"}));

class Overwrite : public ConvertRun, public ::testing::WithParamInterface<bool> {};

TEST_P(Overwrite, QuestionDecidesWhetherTheFileIsConverted)
{
    const bool replace = GetParam();
    std::ofstream(Dest("hello.rtf")) << "old";
    AddRow(FixturePdf("hello.pdf"));
    AddRow(FixturePdf("three-pages.pdf"));
    m_page.answer = [&](const BoxRequest&) { return replace ? BoxAnswer::Yes : BoxAnswer::No; };
    RunToEnd();

    ASSERT_EQ(m_page.boxes.size(), 1u);
    EXPECT_EQ(m_page.boxes[0].owner, BoxOwner::Page);
    EXPECT_EQ(m_page.boxes[0].text, Dest("hello.rtf") + " already exists. Do you want to replace it?");
    EXPECT_EQ(m_page.boxes[0].caption, "Ozrel RIV Iz Eriz");
    EXPECT_EQ(m_page.boxes[0].buttons, BoxButtons::YesNo);
    const std::string hello = ReadBytes(Dest("hello.rtf"));
    EXPECT_EQ(hello.find("Hello fixture") != std::string::npos, replace);
    EXPECT_EQ(hello == "old", !replace);
    EXPECT_TRUE(fs::exists(Dest("three-pages.rtf")));
    const std::vector<std::string> names = replace ? std::vector<std::string>{"hello.rtf", "three-pages.rtf"}
                                                   : std::vector<std::string>{"three-pages.rtf"};
    EXPECT_EQ(m_run.FinishList().m_names, names);
    EXPECT_EQ(m_page.LastStatus(), "File(s) converted successfully.");
}

INSTANTIATE_TEST_SUITE_P(Answers, Overwrite, ::testing::Bool());

TEST_F(ConvertRun, EveryFileDeclinedEndsStoped)
{
    std::ofstream(Dest("hello.rtf")) << "old";
    AddRow(FixturePdf("hello.pdf"));
    m_page.answer = [](const BoxRequest&) { return BoxAnswer::No; };
    RunToEnd();
    EXPECT_EQ(m_page.LastStatus(), "Stoped");
    EXPECT_TRUE(m_page.timerArmed);
    EXPECT_TRUE(m_run.FinishList().Empty());
    // Nothing to show one second later.
    const size_t boxes = m_page.boxes.size();
    m_run.OnFinishTimer();
    EXPECT_EQ(m_page.boxes.size(), boxes);
    EXPECT_TRUE(m_page.finishShown.empty());
}

TEST_F(ConvertRun, SameNameFromTwoFoldersIsAskedAboutAndListedOnce)
{
    fs::create_directories(m_dir / "a");
    fs::create_directories(m_dir / "b");
    fs::copy_file(FixturePdf("hello.pdf"), m_dir / "a/same.pdf");
    fs::copy_file(FixturePdf("three-pages.pdf"), m_dir / "b/same.pdf");
    AddRow(m_dir / "a/same.pdf");
    AddRow(m_dir / "b/same.pdf");
    // A trailing separator gives the same names.
    m_page.outputFolder = m_dest + "/";
    RunToEnd();
    ASSERT_EQ(m_page.boxes.size(), 1u);
    EXPECT_EQ(m_page.boxes[0].text, Dest("same.rtf") + " already exists. Do you want to replace it?");
    EXPECT_NE(ReadBytes(Dest("same.rtf")).find("Page one here"), std::string::npos);
    EXPECT_EQ(m_run.FinishList().m_names, std::vector<std::string>{"same.rtf"});
    EXPECT_EQ(m_run.FinishList().m_strFolder, m_dest + "/");
}

struct SelectionCase {
    bool allPages;
    const char* range;
    bool one, two, three;
};

class PageSelection : public ConvertRun, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(PageSelection, ConvertsTheChosenPages)
{
    const SelectionCase& c = GetParam();
    AddRow(FixturePdf("three-pages.pdf"));
    m_page.allPages = c.allPages;
    m_page.pageRange = c.range;
    m_para.m_nFlags = 0x10031; // bits the run clears with a page range, and "all pages"
    RunToEnd();
    const std::string rtf = ReadBytes(Dest("three-pages.rtf"));
    // A selection without a page of the file gives no RTF file at all.
    ASSERT_EQ(rtf.empty(), !(c.one || c.two || c.three));
    EXPECT_EQ(rtf.find("Page one here") != std::string::npos, c.one);
    EXPECT_EQ(rtf.find("Page two here") != std::string::npos, c.two);
    EXPECT_EQ(rtf.find("Page three here") != std::string::npos, c.three);
    EXPECT_EQ(m_para.m_strPageRange, c.allPages ? std::string("Yes") : std::string(c.range));
    EXPECT_EQ(m_para.m_nFlags & 1, c.allPages ? 1 : 0);
    if (!c.allPages) {
        EXPECT_EQ(m_para.m_nFlags, 0x30);
    }
    EXPECT_EQ(m_para.m_nFirstPage, 1);
}

INSTANTIATE_TEST_SUITE_P(Selections, PageSelection, ::testing::Values(
    SelectionCase{true, "2", true, true, true},
    SelectionCase{false, "1,3", true, false, true},
    SelectionCase{false, "2-3", false, true, true},
    SelectionCase{false, "2-", false, false, false}));

TEST_F(ConvertRun, RowPasswordOpensTheFile)
{
    AddRow(FixturePdf("hello-user.pdf"), "test");
    RunToEnd();
    EXPECT_NE(ReadBytes(Dest("hello-user.rtf")).find("Hello fixture"), std::string::npos);
}

TEST_F(ConvertRun, StopAnsweredYesEndsAfterThePageUnderWay)
{
    AddRow(FixturePdf("pages200.pdf"));
    AddRow(FixturePdf("hello.pdf"));
    m_page.waitForPostedTasks = true;
    bool pressed = false;
    m_page.onStatus = [&](const std::string& text) {
        if (text == "Conversion of <3> page started." && !pressed) {
            pressed = true;
            m_run.OnConvertClicked();
        }
    };
    RunToEnd();

    ASSERT_TRUE(pressed);
    ASSERT_EQ(m_page.boxes.size(), 1u);
    EXPECT_EQ(m_page.boxes[0].text, "Are you sure you want to stop the conversion? ");
    EXPECT_EQ(m_page.boxes[0].caption, "Ozrel RIV Iz Eriz");
    EXPECT_EQ(m_page.boxes[0].icon, BoxIcon::Information);
    EXPECT_EQ(m_page.boxes[0].buttons, BoxButtons::YesNo);
    EXPECT_FALSE(Contains(m_page.statuses, "Conversion of <4> page started."));
    EXPECT_EQ(m_page.LastStatus(), "Stoped");
    EXPECT_TRUE(m_page.rows.empty());
    EXPECT_EQ(m_page.caption, "Convert");
    EXPECT_FALSE(m_page.convertEnabled);
    EXPECT_EQ(m_page.optionsEnabled, 1);
    EXPECT_FALSE(m_page.listBusy);
    EXPECT_FALSE(m_page.timerArmed);
    EXPECT_TRUE(m_run.FinishList().Empty());
    // The page under way was written, the next file never started.
    EXPECT_NE(ReadBytes(Dest("pages200.rtf")).find("\\rtf"), std::string::npos);
    EXPECT_FALSE(fs::exists(Dest("hello.rtf")));
    const std::vector<std::string> log = LogMessages(m_dir / "run.log");
    EXPECT_EQ(std::count(log.begin(), log.end(), "Begin call Pdf2Word function."), 1);
    EXPECT_EQ(log.back(), "End call Pdf2Word function.");
}

TEST_F(ConvertRun, StopAnsweredNoGoesOn)
{
    AddRow(FixturePdf("three-pages.pdf"));
    AddRow(FixturePdf("hello.pdf"));
    m_page.waitForPostedTasks = true;
    m_page.answer = [](const BoxRequest&) { return BoxAnswer::No; };
    std::string captionAfterNo;
    m_page.onStatus = [&](const std::string& text) {
        if (text == "Conversion of <2> page started." && captionAfterNo.empty()) {
            m_run.OnConvertClicked();
            captionAfterNo = m_page.caption;
        }
    };
    RunToEnd();
    EXPECT_EQ(captionAfterNo, "Stop");
    EXPECT_EQ(m_page.boxes.size(), 1u);
    EXPECT_EQ(m_run.FinishList().m_names, (std::vector<std::string>{"three-pages.rtf", "hello.rtf"}));
    EXPECT_NE(ReadBytes(Dest("three-pages.rtf")).find("Page three here"), std::string::npos);
    EXPECT_EQ(m_page.LastStatus(), "File(s) converted successfully.");
    EXPECT_TRUE(m_page.timerArmed);
}

TEST_F(ConvertRun, FinishMessageInsteadOfDialog)
{
    AddRow(FixturePdf("hello.pdf"));
    m_para.m_bShowFinish = 0;
    RunToEnd();
    m_run.OnFinishTimer();
    EXPECT_TRUE(m_page.finishShown.empty());
    ASSERT_EQ(m_page.boxes.size(), 1u);
    EXPECT_EQ(m_page.boxes[0].owner, BoxOwner::Page);
    EXPECT_EQ(m_page.boxes[0].text, "File(s) converted successfully.");
    EXPECT_EQ(m_page.boxes[0].caption, "");
    EXPECT_TRUE(m_run.FinishList().Empty());
}

TEST_F(ConvertRun, DocOutputReplacesTheRtf)
{
    apptest::FakeSoffice soffice;
    // Overwritten by the conversion without a question: the question covers the ".doc" only.
    std::ofstream(Dest("hello.rtf")) << "old";
    AddRow(FixturePdf("hello.pdf"));
    m_page.rtf = false;
    RunToEnd();
    EXPECT_TRUE(m_page.boxes.empty());
    const std::string doc = ReadBytes(Dest("hello.doc"));
    EXPECT_EQ(doc.rfind("DOC:{\\rtf", 0), 0u);
    EXPECT_NE(doc.find("Hello fixture"), std::string::npos);
    EXPECT_FALSE(fs::exists(Dest("hello.rtf")));
    EXPECT_EQ(m_run.FinishList().m_names, std::vector<std::string>{"hello.doc"});
    EXPECT_EQ(m_para.m_strDocFormat, "doc");
    EXPECT_EQ(m_para.m_nOutputFormat, 1);
}

TEST_F(ConvertRun, DocOutputWithoutWordProcessor)
{
    apptest::NoSoffice none;
    AddRow(FixturePdf("hello.pdf"));
    m_page.rtf = false;
    RunToEnd();
    ASSERT_EQ(m_page.boxes.size(), 1u);
    EXPECT_EQ(m_page.boxes[0].owner, BoxOwner::None);
    EXPECT_EQ(m_page.boxes[0].text, "Please install Microsoft Word first!");
    EXPECT_FALSE(fs::exists(Dest("hello.doc")));
    EXPECT_FALSE(fs::exists(Dest("hello.rtf")));
    EXPECT_EQ(m_run.FinishList().m_names, std::vector<std::string>{"hello.doc"});
}

TEST_F(ConvertRun, ReportsBeforeTheFirstConvertAreDropped)
{
    m_para.SetStatus("early");
    m_para.SetProgress(10);
    m_page.PumpUntil([] { return true; });
    EXPECT_TRUE(m_page.statuses.empty());
    EXPECT_EQ(m_page.progressPosition, -1);
}

TEST_F(ConvertRun, ReportsKeepTheirOwnCopy)
{
    m_para.m_pConvertDlg = &m_page;
    char buffer[] = "Conversion of <1> page started.";
    m_para.SetStatus(buffer);
    buffer[0] = 'X';
    m_para.SetProgress(150);
    m_page.PumpUntil([&] { return m_page.progressPosition != -1; });
    EXPECT_EQ(m_page.statuses, std::vector<std::string>{"Conversion of <1> page started."});
    EXPECT_EQ(m_page.progressPosition, 150);
    EXPECT_EQ(m_page.progressRange, 100);
}

TEST_F(ConvertRun, EndingForExitAnswersNoAndWaitsForTheWorker)
{
    std::ofstream(Dest("hello.rtf")) << "old";
    AddRow(FixturePdf("hello.pdf"));
    m_run.OnConvertClicked();
    m_run.EndForExit();
    EXPECT_FALSE(m_para.m_hThread.joinable());
    // Whatever the worker had posted shows no question any more.
    m_page.PumpUntil([] { return true; });
    EXPECT_TRUE(m_page.boxes.empty());
    EXPECT_EQ(ReadBytes(Dest("hello.rtf")), "old");
}

} // namespace
