#include "app/core/convert_run.h"
#include "app/core/log.h"
#include "app/core/my_convert_para.h"
#include "app/core/page_range.h"
#include "converter/job/entry_points.h"
#include "platform/paths.h"
#include "tests/app/core/fake_page.h"
#include "tests/app/core/fake_soffice.h"
#include "tests/app/core/immutable_folder.h"
#include "tests/support/built_fixture.h"
#include "tests/support/process_alive.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using apptest::FakePage;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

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

// The messages the log holds at the level named (e.g. "ERROR").
std::vector<std::string> LogMessagesAt(const std::string& path, const std::string& level)
{
    std::vector<std::string> messages;
    std::ifstream in(path);
    const std::string tag = "  " + level + "  ";
    for (std::string line; std::getline(in, line);) {
        const size_t at = line.find(tag);
        if (at != std::string::npos)
            messages.push_back(line.substr(at + tag.size()));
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

    // Presses Convert, Stop by then, the first time the status field shows that text;
    // m_pressed tells whether it came.
    void PressWhenStatusShows(const std::string& status)
    {
        m_page.onStatus = [this, status](const std::string& text) {
            if (text == status && !m_pressed) {
                m_pressed = true;
                m_run.OnConvertClicked();
            }
        };
    }

    TempFolder m_dir{"run"};
    ScopedEnv m_state{"RIVIZERIZ_STATE_DIR", (m_dir / "state").c_str()};
    ScopedEnv m_config{"RIVIZERIZ_CONFIG_DIR", (m_dir / "config").c_str()};
    std::string m_dest = m_dir / "out";
    bool m_pressed = false;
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
    SelectionCase{false, "2-3", false, true, true}));

// A range that selects no page would fail every file, and one the rules read only in part
// would convert other pages than asked: both are refused before the run starts.
TEST_F(ConvertRun, RangeThatSelectsNoPageIsRefused)
{
    AddRow(FixturePdf("hello.pdf"));
    m_page.allPages = false;
    for (const char* range : {"0", "9-3", "", "-5", "x", "2;3", "1 2"}) {
        m_page.boxes.clear();
        m_page.pageRange = range;
        m_run.OnConvertClicked();
        EXPECT_FALSE(m_run.IsBusy()) << range;
        ASSERT_EQ(m_page.boxes.size(), 1u) << range;
        const bool readable = IsReadablePageRange(range);
        EXPECT_EQ(m_page.boxes[0].text,
                  "The page range \"" + std::string(range) +
                      (readable ? "\" selects no page. Enter pages such as 1,3,5-9."
                                : "\" cannot be read. Enter pages such as 1,3,5-9 or 12-."));
        EXPECT_EQ(m_page.boxes[0].owner, BoxOwner::Page);
    }
    EXPECT_FALSE(m_page.listBusy);
    EXPECT_FALSE(fs::exists(Dest("hello.rtf")));
    // A range with a page runs.
    m_page.pageRange = "0,1";
    RunToEnd();
    EXPECT_TRUE(fs::exists(Dest("hello.rtf")));
}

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
    PressWhenStatusShows("Conversion of <3> page started.");
    RunToEnd();

    ASSERT_TRUE(m_pressed);
    ASSERT_EQ(m_page.boxes.size(), 1u);
    EXPECT_EQ(m_page.boxes[0].text, "Are you sure you want to stop the conversion? ");
    EXPECT_EQ(m_page.boxes[0].caption, "Ozrel RIV Iz Eriz");
    EXPECT_EQ(m_page.boxes[0].icon, BoxIcon::Information);
    EXPECT_EQ(m_page.boxes[0].buttons, BoxButtons::YesNo);
    EXPECT_FALSE(Contains(m_page.statuses, "Conversion of <4> page started."));
    EXPECT_TRUE(Contains(m_page.statuses, "Stoped"));
    // Where the stop ended the file, once the worker has ended.
    EXPECT_EQ(m_page.LastStatus(), "Stoped: pages200.pdf stopped after page 3 of 200.");
    EXPECT_TRUE(m_page.rows.empty());
    EXPECT_EQ(m_page.caption, "Convert");
    EXPECT_FALSE(m_page.convertEnabled);
    EXPECT_EQ(m_page.optionsEnabled, 1);
    EXPECT_FALSE(m_page.listBusy);
    // The pages under way and before it were written and are listed as stopped; the next file
    // never started.
    const std::string rtf = ReadBytes(Dest("pages200.rtf"));
    EXPECT_EQ(rtf.rfind("{\\rtf", 0), 0u);
    EXPECT_EQ(rtf.back(), '}');
    EXPECT_FALSE(fs::exists(Dest("hello.rtf")));
    EXPECT_EQ(FilesIn(m_dest), std::vector<std::string>{"pages200.rtf"});
    EXPECT_EQ(m_run.FinishList().m_names, std::vector<std::string>{"pages200.rtf (stopped after page 3 of 200)"});
    EXPECT_EQ(m_run.FinishList().m_paths, std::vector<std::string>{Dest("pages200.rtf")});
    ASSERT_TRUE(m_page.timerArmed);
    m_run.OnFinishTimer();
    EXPECT_EQ(m_page.finishShown, std::vector<std::string>{"pages200.rtf (stopped after page 3 of 200)"});
    const std::vector<std::string> log = LogMessages(m_dir / "run.log");
    EXPECT_EQ(std::count(log.begin(), log.end(), "Begin call Pdf2Word function."), 1);
    EXPECT_EQ(log.back(), "End call Pdf2Word function.");
}

// A file that stood under the output's name is replaced only by a whole new one: stopped, the
// file keeps it, and the person is told.
TEST_F(ConvertRun, StoppedFileKeepsTheFileThatWasThere)
{
    std::ofstream(Dest("pages200.rtf")) << "old";
    AddRow(FixturePdf("pages200.pdf"));
    m_page.waitForPostedTasks = true;
    PressWhenStatusShows("Conversion of <3> page started.");
    RunToEnd();
    ASSERT_TRUE(m_pressed);
    EXPECT_EQ(ReadBytes(Dest("pages200.rtf")), "old");
    EXPECT_EQ(FilesIn(m_dest), std::vector<std::string>{"pages200.rtf"});
    EXPECT_TRUE(m_run.FinishList().Empty());
    EXPECT_EQ(m_page.LastStatus(), "Stoped: pages200.pdf stopped after page 3 of 200.");
    ASSERT_TRUE(m_page.timerArmed);
    m_page.boxes.clear();
    m_run.OnFinishTimer();
    ASSERT_EQ(m_page.boxes.size(), 1u);
    EXPECT_EQ(m_page.boxes[0].text, "These file(s) were not converted as asked:\n" + FixturePdf("pages200.pdf") +
                                        ": stopped after page 3 of 200; " + Dest("pages200.rtf") +
                                        " was kept as it was before the run");
}

// Each run's finish list is its own: a stopped run's files are shown after it, and the next run
// into another folder lists only what it wrote there.
TEST_F(ConvertRun, FinishListIsEachRunsOwn)
{
    AddRow(FixturePdf("hello.pdf"));
    AddRow(FixturePdf("pages200.pdf"));
    m_page.waitForPostedTasks = true;
    PressWhenStatusShows("Conversion of <2> page started.");
    RunToEnd();
    ASSERT_TRUE(m_pressed);
    EXPECT_EQ(m_run.FinishList().m_names,
              (std::vector<std::string>{"hello.rtf", "pages200.rtf (stopped after page 2 of 200)"}));
    EXPECT_EQ(m_run.FinishList().m_paths, (std::vector<std::string>{Dest("hello.rtf"), Dest("pages200.rtf")}));
    // Not shown yet when the next run starts.
    const std::string other = m_dir / "other";
    fs::create_directories(other);
    m_page.outputFolder = other;
    m_page.onStatus = nullptr;
    m_page.waitForPostedTasks = false;
    m_page.rows.clear();
    AddRow(FixturePdf("three-pages.pdf"));
    RunToEnd();
    EXPECT_EQ(m_run.FinishList().m_names, std::vector<std::string>{"three-pages.rtf"});
    EXPECT_EQ(m_run.FinishList().m_paths, std::vector<std::string>{other + "/three-pages.rtf"});
}

// The settings' layout and Discard Images reach the converter: Plain Text writes the lines as
// plain paragraphs, without drawings or pictures; Discard Images leaves the pictures out of the
// flowing layout.
TEST_F(ConvertRun, LayoutAndDiscardImagesDoWhatTheySay)
{
    const struct {
        const char* layout;
        const char* imageFilter;
        int32_t jobMode;
        bool pictures;
    } cases[] = {
        {"FLOWING", "No", 0, true},
        {"Flowing Text", "Yes", 0, false},
        {"Text in Texts", "No", 1, true},
        {"Plain Text", "No", 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout + std::string(" / ") + c.imageFilter);
        fs::remove_all(m_dest);
        fs::create_directories(m_dest);
        m_page.rows.clear();
        AddRow(FixturePdf("pictures.pdf"));
        m_para.m_strLayout = c.layout;
        m_para.m_strImageFilter = c.imageFilter;
        RunToEnd();
        EXPECT_EQ(m_para.m_nJobMode, c.jobMode);
        const std::string rtf = ReadBytes(Dest("pictures.rtf"));
        EXPECT_NE(rtf.find("Pictures"), std::string::npos);
        EXPECT_EQ(rtf.find("\\pict") != std::string::npos, c.pictures);
        if (c.jobMode == 1) {
            EXPECT_NE(rtf.find("\\pvpg\\phpg\\posx"), std::string::npos);
        }
        // Plain paragraphs: no drawing, and runs with their font only.
        if (c.jobMode == 3) {
            EXPECT_EQ(rtf.find("{\\shp"), std::string::npos);
            EXPECT_EQ(rtf.find("\\charscalex"), std::string::npos);
        }
    }
}

// Pages asked for that a page list leaves out are told with the file's problems.
TEST_F(ConvertRun, ASelectionCutDownSaysSo)
{
    AddRow(FixturePdf("pages200.pdf"));
    m_page.allPages = false;
    m_page.pageRange = "1-150";
    RunToEnd();
    EXPECT_EQ(m_run.FinishList().m_names, std::vector<std::string>{"pages200.rtf"});
    m_run.OnFinishTimer();
    ASSERT_EQ(m_page.boxes.size(), 1u);
    EXPECT_EQ(m_page.boxes[0].text, "These file(s) were not converted as asked:\n" + FixturePdf("pages200.pdf") +
                                        ": pages 101-150 left out: a page list takes at most 100 pages");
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

// Stop pressed just as the last file ended: whatever the answer, the page keeps the run's end.
class StopAfterTheEnd : public ConvertRun, public ::testing::WithParamInterface<bool> {};

TEST_P(StopAfterTheEnd, LeavesTheEndAsItIs)
{
    const bool yes = GetParam();
    AddRow(FixturePdf("hello.pdf"));
    m_page.answer = [&](const BoxRequest&) {
        // The end of the run arrives while the question is open.
        m_page.PumpUntil([&] { return !m_run.IsBusy(); });
        return yes ? BoxAnswer::Yes : BoxAnswer::No;
    };
    PressWhenStatusShows("File(s) converted successfully.");
    RunToEnd();
    ASSERT_TRUE(m_pressed);
    EXPECT_EQ(m_page.LastStatus(), "File(s) converted successfully.");
    EXPECT_EQ(m_page.caption, "Convert");
    EXPECT_FALSE(m_page.convertEnabled);
    EXPECT_TRUE(m_page.progressFill);
    EXPECT_EQ(m_para.m_bStop, 0);
    EXPECT_TRUE(m_page.timerArmed);
    EXPECT_EQ(m_run.FinishList().m_names, std::vector<std::string>{"hello.rtf"});
}

INSTANTIATE_TEST_SUITE_P(Answers, StopAfterTheEnd, ::testing::Bool());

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

TEST_F(ConvertRun, DocOutputLeavesTheRtfOfTheSameName)
{
    apptest::FakeSoffice soffice;
    // The RTF file the Word document is made from lies in a folder of its own: an RTF file of
    // the same name, which the question did not cover, stays as it is.
    std::ofstream(Dest("hello.rtf")) << "old";
    AddRow(FixturePdf("hello.pdf"));
    m_page.rtf = false;
    RunToEnd();
    EXPECT_TRUE(m_page.boxes.empty());
    const std::string doc = ReadBytes(Dest("hello.doc"));
    EXPECT_EQ(doc.rfind("DOC:{\\rtf", 0), 0u);
    EXPECT_NE(doc.find("Hello fixture"), std::string::npos);
    EXPECT_EQ(ReadBytes(Dest("hello.rtf")), "old");
    EXPECT_EQ(FilesIn(m_dest), (std::vector<std::string>{"hello.doc", "hello.rtf"}));
    EXPECT_EQ(m_run.FinishList().m_names, std::vector<std::string>{"hello.doc"});
    EXPECT_EQ(m_para.m_strDocFormat, "doc");
    EXPECT_EQ(m_para.m_nOutputFormat, 1);
    // While the word processor works the bar stands full; the status says what goes on.
    const auto saving = std::find(m_page.statuses.begin(), m_page.statuses.end(),
                                  "Saving the Word document of <hello.pdf>...");
    ASSERT_NE(saving, m_page.statuses.end());
    EXPECT_EQ(m_page.LastStatus(), "File(s) converted successfully.");
}

// Without a Word document the RTF file is what the user has: it stays, is listed in its place
// and the user is told, whether the word processor is missing or fails.
class DocStepFails : public ConvertRun, public ::testing::WithParamInterface<bool> {};

TEST_P(DocStepFails, KeepsAndListsTheRtf)
{
    const bool installed = GetParam();
    std::unique_ptr<apptest::FakeSoffice> failing;
    std::unique_ptr<apptest::NoSoffice> none;
    if (installed)
        failing = std::make_unique<apptest::FakeSoffice>(1);
    else
        none = std::make_unique<apptest::NoSoffice>();
    AddRow(FixturePdf("hello.pdf"));
    AddRow(FixturePdf("three-pages.pdf"));
    m_page.rtf = false;
    RunToEnd();

    EXPECT_FALSE(fs::exists(Dest("hello.doc")));
    EXPECT_NE(ReadBytes(Dest("hello.rtf")).find("Hello fixture"), std::string::npos);
    EXPECT_NE(ReadBytes(Dest("three-pages.rtf")).find("Page three here"), std::string::npos);
    EXPECT_EQ(m_run.FinishList().m_names, (std::vector<std::string>{"hello.rtf", "three-pages.rtf"}));
    EXPECT_EQ(m_page.LastStatus(), "File(s) converted successfully.");
    const std::string why = installed ? "LibreOffice ended with status 1" : "LibreOffice is not installed";
    const std::vector<std::string> errors = LogMessagesAt(m_dir / "run.log", "ERROR");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "No Word document for " + FixturePdf("hello.pdf") + " (" + why +
                             "): its RTF file was kept: " + Dest("hello.rtf"));
    // Missing, the word processor is asked for once per file, as before.
    const size_t asked = installed ? 0 : 2;
    ASSERT_EQ(m_page.boxes.size(), asked);
    for (const BoxRequest& box : m_page.boxes) {
        EXPECT_EQ(box.owner, BoxOwner::None);
        EXPECT_EQ(box.text, "Please install Microsoft Word first!");
    }

    m_run.OnFinishTimer();
    ASSERT_EQ(m_page.boxes.size(), asked + 1);
    const BoxRequest& told = m_page.boxes.back();
    EXPECT_EQ(told.owner, BoxOwner::Page);
    EXPECT_EQ(told.icon, BoxIcon::Exclamation);
    EXPECT_EQ(told.text, "These file(s) were not converted as asked:\n" + FixturePdf("hello.pdf") +
                             ": no Word document was written (" + why + "); its RTF file was kept: " +
                             Dest("hello.rtf") + "\n" + FixturePdf("three-pages.pdf") +
                             ": no Word document was written (" + why + "); its RTF file was kept: " +
                             Dest("three-pages.rtf"));
    EXPECT_EQ(m_page.finishShown, (std::vector<std::string>{"hello.rtf", "three-pages.rtf"}));
}

INSTANTIATE_TEST_SUITE_P(InstalledOrNot, DocStepFails, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Fails" : "Missing"; });

// Stop during the DOC step ends the word processor's work at once, not after it: the run ends,
// the RTF file is kept as after a failed DOC step and the user is told, nothing half written is
// left, and the next file is not started.
TEST_F(ConvertRun, StopDuringTheDocStepEndsTheWordProcessor)
{
    apptest::FakeSoffice soffice(0, /*convertSeconds=*/600);
    fs::create_directories(m_dir / "tmp");
    ScopedEnv tmpdir("TMPDIR", (m_dir / "tmp").c_str());
    AddRow(FixturePdf("hello.pdf"));
    AddRow(FixturePdf("three-pages.pdf"));
    m_page.rtf = false;
    m_run.OnConvertClicked();
    m_page.PumpUntil([&] { return !soffice.ConvertPids().empty(); });
    ASSERT_EQ(m_page.LastStatus(), "Saving the Word document of <hello.pdf>...");
    m_run.OnConvertClicked();
    m_page.PumpUntil([&] { return !m_run.IsBusy(); });

    ASSERT_EQ(soffice.KeptPids().size(), 1u);
    EXPECT_TRUE(ProcessEnds(soffice.ConvertPids()[0], 600s));
    EXPECT_TRUE(ProcessEnds(soffice.KeptPids()[0], 600s));
    EXPECT_EQ(soffice.ConvertPids().size(), 1u);
    EXPECT_NE(ReadBytes(Dest("hello.rtf")).find("Hello fixture"), std::string::npos);
    EXPECT_EQ(FilesIn(m_dest), std::vector<std::string>{"hello.rtf"});
    // The run's work folder, where the half-written document was, went with the run.
    EXPECT_TRUE(FilesIn(m_dir / "tmp").empty());
    EXPECT_EQ(m_page.LastStatus(), "Stoped");
    EXPECT_FALSE(m_page.listBusy);
    // The RTF file is whole: it is listed, and the DOC step's stop told, after the run.
    EXPECT_EQ(m_run.FinishList().m_names, std::vector<std::string>{"hello.rtf"});
    ASSERT_TRUE(m_page.timerArmed);
    m_run.OnFinishTimer();
    ASSERT_EQ(m_page.boxes.size(), 2u);
    EXPECT_EQ(m_page.boxes[0].text, "Are you sure you want to stop the conversion? ");
    EXPECT_EQ(m_page.boxes[1].text, "These file(s) were not converted as asked:\n" + FixturePdf("hello.pdf") +
                                        ": no Word document was written (the conversion was stopped); its RTF "
                                        "file was kept: " +
                                        Dest("hello.rtf"));
}

// Closing the program in the DOC step: the worker ends the word processor at once and ends on
// its own, asking nothing.
TEST_F(ConvertRun, ExitDuringTheDocStepEndsTheWordProcessor)
{
    apptest::FakeSoffice soffice(0, /*convertSeconds=*/600);
    AddRow(FixturePdf("hello.pdf"));
    m_page.rtf = false;
    m_run.OnConvertClicked();
    m_page.PumpUntil([&] { return !soffice.ConvertPids().empty(); });
    m_run.RequestExit();
    EXPECT_TRUE(m_run.IsBusy());
    m_page.PumpUntil([&] { return !m_run.IsBusy(); });
    EXPECT_FALSE(ProcessRuns(soffice.ConvertPids()[0]));
    ASSERT_EQ(soffice.KeptPids().size(), 1u);
    EXPECT_FALSE(ProcessRuns(soffice.KeptPids()[0]));
    EXPECT_TRUE(m_page.boxes.empty());
    EXPECT_FALSE(m_page.listBusy);
    EXPECT_FALSE(m_para.m_hThread.joinable());
    EXPECT_EQ(FilesIn(m_dest), std::vector<std::string>{"hello.rtf"});
}

struct FailedCase {
    const char* name;
    const char* range;      // null: all pages
    int32_t forcedResult;   // not 0: the converter's result, put in place of Pdf2Word's
    const char* reason;
};

// A file whose output was not written completely is not listed; the log and the user are told.
class FailedFile : public ConvertRun, public ::testing::WithParamInterface<FailedCase> {
protected:
    FailedFile()
        : m_failing{m_para, m_page, m_log, [this](CConvertPara& para, const char* password) {
                        const int32_t result = Pdf2Word(para, password);
                        const int32_t forced = GetParam().forcedResult;
                        return forced != 0 && para.m_strSourcePath == m_bad ? forced : result;
                    }}
    {
    }
    std::string m_bad;
    CConvertRun m_failing;
};

TEST_P(FailedFile, IsReportedAndNotListed)
{
    const FailedCase& c = GetParam();
    m_bad = c.forcedResult != 0 ? FixturePdf("three-pages.pdf") : m_dir.Write("empty.pdf", "");
    if (c.range) {
        m_bad = FixturePdf("hello.pdf"); // one page
        m_page.allPages = false;
        m_page.pageRange = c.range;
    }
    m_page.rows.push_back({m_bad, ""});
    m_failing.OnConvertClicked();
    m_page.PumpUntil([&] { return !m_failing.IsBusy(); });

    EXPECT_TRUE(m_failing.FinishList().Empty());
    EXPECT_EQ(m_page.LastStatus(), "Stoped");
    EXPECT_FALSE(m_page.listBusy);
    EXPECT_TRUE(m_page.timerArmed);
    if (c.range || c.forcedResult == 0) {
        EXPECT_FALSE(fs::exists(Dest(BaseNameOf(m_bad) + ".rtf")));
    }
    EXPECT_EQ(LogMessagesAt(m_dir / "run.log", "ERROR"),
              std::vector<std::string>{"Conversion failed: " + m_bad + ": " + c.reason});
    EXPECT_TRUE(m_page.boxes.empty());

    m_failing.OnFinishTimer();
    ASSERT_EQ(m_page.boxes.size(), 1u);
    EXPECT_EQ(m_page.boxes[0].text, "These file(s) were not converted as asked:\n" + m_bad + ": " + c.reason);
    EXPECT_EQ(m_page.boxes[0].caption, "Ozrel RIV Iz Eriz");
    EXPECT_TRUE(m_page.finishShown.empty());
    EXPECT_TRUE(m_failing.Problems().empty());
}

INSTANTIATE_TEST_SUITE_P(Causes, FailedFile, ::testing::Values(
    FailedCase{"DoesNotOpen", nullptr, 0, "does not open"},
    FailedCase{"RangeBeyondTheFile", "5-9", 0, "no page of the range is in the file"},
    FailedCase{"RtfNotWritten", nullptr, 50, "cannot write the RTF file"},
    FailedCase{"PageFailed", nullptr, 51, "a page failed"}),
    [](const auto& info) { return std::string(info.param.name); });

// A failed file among good ones: the good ones are listed, and the failure is told before the
// finish dialog.
TEST_F(ConvertRun, FailedFileAmongConvertedOnes)
{
    const std::string empty = m_dir.Write("empty.pdf", "");
    AddRow(FixturePdf("hello.pdf"));
    AddRow(empty);
    AddRow(FixturePdf("three-pages.pdf"));
    RunToEnd();
    EXPECT_EQ(m_run.FinishList().m_names, (std::vector<std::string>{"hello.rtf", "three-pages.rtf"}));
    EXPECT_EQ(m_page.LastStatus(), "File(s) converted successfully.");
    m_run.OnFinishTimer();
    ASSERT_EQ(m_page.boxes.size(), 1u);
    EXPECT_EQ(m_page.boxes[0].text, "These file(s) were not converted as asked:\n" + empty + ": does not open");
    EXPECT_EQ(m_page.finishShown, (std::vector<std::string>{"hello.rtf", "three-pages.rtf"}));
}

// Root writes through mode bits; an immutable folder it cannot write.
TEST_F(ConvertRun, FolderThatCannotBeWrittenIsRefused)
{
    AddRow(FixturePdf("hello.pdf"));
    apptest::ImmutableFolder locked(m_dest);
    if (!locked.Locked())
        GTEST_SKIP() << "chattr +i does not work here";
    m_run.OnConvertClicked();
    ASSERT_EQ(m_page.boxes.size(), 1u);
    EXPECT_EQ(m_page.boxes[0].owner, BoxOwner::Application);
    EXPECT_EQ(m_page.boxes[0].text, "Cannot write to the folder " + m_dest + ". Choose another folder.");
    EXPECT_FALSE(m_run.IsBusy());
    EXPECT_FALSE(m_page.listBusy);
    EXPECT_FALSE(m_para.m_hThread.joinable());
    EXPECT_TRUE(m_run.FinishList().Empty());
}

// The same through the run's folder check, where no file system attribute is needed.
TEST_F(ConvertRun, FolderTheCheckRefusesStartsNothing)
{
    std::vector<std::string> asked;
    CConvertRun run(m_para, m_page, m_log, {}, [&](const std::string& folder) {
        asked.push_back(folder);
        return false;
    });
    AddRow(FixturePdf("hello.pdf"));
    run.OnConvertClicked();
    EXPECT_EQ(asked, std::vector<std::string>{m_dest});
    ASSERT_EQ(m_page.boxes.size(), 1u);
    EXPECT_EQ(m_page.boxes[0].text, "Cannot write to the folder " + m_dest + ". Choose another folder.");
    EXPECT_FALSE(run.IsBusy());
    EXPECT_FALSE(fs::exists(Dest("hello.rtf")));
}

// A folder that stops being writable during the run: the file cannot take its name there, and
// nothing is listed as converted.
TEST_F(ConvertRun, FolderLockedDuringTheRunListsNothing)
{
    std::unique_ptr<apptest::ImmutableFolder> locked;
    CConvertRun run(m_para, m_page, m_log, [&](CConvertPara& para, const char* password) {
        locked = std::make_unique<apptest::ImmutableFolder>(m_dest);
        return Pdf2Word(para, password);
    });
    AddRow(FixturePdf("hello.pdf"));
    run.OnConvertClicked();
    m_page.PumpUntil([&] { return !run.IsBusy(); });
    if (!locked || !locked->Locked())
        GTEST_SKIP() << "chattr +i does not work here";
    EXPECT_FALSE(fs::exists(Dest("hello.rtf")));
    EXPECT_TRUE(run.FinishList().Empty());
    EXPECT_EQ(m_page.LastStatus(), "Stoped");
    EXPECT_EQ(LogMessagesAt(m_dir / "run.log", "ERROR"),
              std::vector<std::string>{"Conversion failed: " + FixturePdf("hello.pdf") + ": cannot write " +
                                       Dest("hello.rtf") + ": Operation not permitted"});
}

enum class RunEnd { Normal, StopAnsweredYes, EveryReplaceRefused, FileFailed, DocStepFailed };

// However a run ends, both busy flags are clear afterwards: closing asks nothing, and the page
// takes a new run.
class EveryRunEnd : public ConvertRun, public ::testing::WithParamInterface<RunEnd> {};

TEST_P(EveryRunEnd, ClearsTheBusyFlags)
{
    std::unique_ptr<apptest::FakeSoffice> failing;
    switch (GetParam()) {
    case RunEnd::Normal:
        AddRow(FixturePdf("hello.pdf"));
        break;
    case RunEnd::StopAnsweredYes: {
        AddRow(FixturePdf("pages200.pdf"));
        m_page.waitForPostedTasks = true;
        m_page.onStatus = [this](const std::string& text) {
            if (text == "Conversion of <2> page started.")
                m_run.OnConvertClicked();
        };
        break;
    }
    case RunEnd::EveryReplaceRefused:
        std::ofstream(Dest("hello.rtf")) << "old";
        std::ofstream(Dest("three-pages.rtf")) << "old";
        AddRow(FixturePdf("hello.pdf"));
        AddRow(FixturePdf("three-pages.pdf"));
        m_page.answer = [](const BoxRequest&) { return BoxAnswer::No; };
        break;
    case RunEnd::FileFailed:
        AddRow(m_dir.Write("empty.pdf", ""));
        break;
    case RunEnd::DocStepFailed:
        failing = std::make_unique<apptest::FakeSoffice>(1);
        m_page.rtf = false;
        AddRow(FixturePdf("hello.pdf"));
        break;
    }
    RunToEnd();
    m_page.PumpUntil([] { return true; });
    EXPECT_EQ(m_para.m_bBusy, 0);
    EXPECT_FALSE(m_page.listBusy);
    EXPECT_FALSE(m_para.m_hThread.joinable());
    if (m_page.timerArmed)
        m_run.OnFinishTimer();

    // A new run starts, and ends clear as well.
    m_page.onStatus = nullptr;
    m_page.waitForPostedTasks = false;
    m_page.answer = nullptr;
    m_page.rtf = true;
    m_page.rows.clear();
    AddRow(FixturePdf("three-pages.pdf"));
    RunToEnd();
    EXPECT_FALSE(m_page.listBusy);
    EXPECT_TRUE(fs::exists(Dest("three-pages.rtf")));
}

std::string RunEndName(const ::testing::TestParamInfo<RunEnd>& info)
{
    static const char* const names[] = {"Normal", "StopAnsweredYes", "EveryReplaceRefused", "FileFailed",
                                        "DocStepFailed"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Ends, EveryRunEnd,
                         ::testing::Values(RunEnd::Normal, RunEnd::StopAnsweredYes, RunEnd::EveryReplaceRefused,
                                           RunEnd::FileFailed, RunEnd::DocStepFailed),
                         RunEndName);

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
