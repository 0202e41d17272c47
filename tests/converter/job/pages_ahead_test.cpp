// Pages printed ahead of the layout, on threads of their own, against pages printed in their
// turn: the same RTF, and the same callbacks in the same order, on the job's own thread.
#include "converter/job/entry_points.h"
#include "converter/job/production_stages.h"
#include "tests/converter/job/job_test_support.h"
#include "xml2rtf/shapes/shape_list.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace jobtest;
using ::testing::ElementsAre;

// Job parameters that log every callback with the thread it came on, and may press Stop.
struct WatchingPara final : RecordingPara {
    explicit WatchingPara(std::vector<std::string>& log) : RecordingPara(log) {}
    void SetProgress(int32_t percent) override
    {
        Note();
        RecordingPara::SetProgress(percent);
    }
    void SetStatus(const char* text) override
    {
        Note();
        RecordingPara::SetStatus(text);
        if (text == m_stopAt)
            m_bStop = 1;
    }
    void OnNotice(int32_t code, const char* text) override
    {
        Note();
        RecordingPara::OnNotice(code, text);
    }
    void Note()
    {
        if (std::this_thread::get_id() != m_thread)
            ++m_otherThreadCalls;
    }

    std::thread::id m_thread = std::this_thread::get_id();
    int m_otherThreadCalls = 0;
    std::string m_stopAt;
};

struct Conversion {
    int32_t result = -1;
    std::string rtf;
    std::vector<std::string> log;
    int otherThreadCalls = 0;
};

class PagesAhead : public ::testing::Test {
protected:
    Conversion Convert(const std::string& fixture, int printers, const char* password = nullptr,
                       const std::string& stopAt = {})
    {
        // Shape numbers run on through a process's conversions: each conversion starts them alike.
        g_nextShapeId = 2027;
        Conversion c;
        WatchingPara para(c.log);
        para.m_strSourcePath = FixturePdf(fixture);
        para.m_strDestFolder = (m_root.Root() / "out").string();
        para.m_strImageDevice = "jpeg";
        para.m_nFlags = CConvertPara::kAllPages;
        para.m_stopAt = stopAt;
        const std::string rtf = para.m_strDestFolder + "/" + fs::path(fixture).stem().string() + ".rtf";
        fs::create_directories(para.m_strDestFolder);
        fs::remove(rtf);
        const std::unique_ptr<IJobStages> stages = MakeProductionJobStages(printers);
        c.result = RunPdf2Word(para, password, *stages);
        c.rtf = ReadBytes(rtf);
        c.otherThreadCalls = para.m_otherThreadCalls;
        EXPECT_FALSE(fs::exists(m_root.Scratch())) << fixture;
        EXPECT_TRUE(g_shapeList.empty()) << fixture;
        return c;
    }

    TempRoot m_root;
};

struct AheadCase {
    const char* fixture;
    const char* password;
};

class PagesAheadCases : public PagesAhead, public ::testing::WithParamInterface<AheadCase> {};

TEST_P(PagesAheadCases, GiveWhatPagesInTheirTurnGive)
{
    const AheadCase& c = GetParam();
    const Conversion inTurn = Convert(c.fixture, 0, c.password);
    ASSERT_EQ(inTurn.result, 0);
    ASSERT_FALSE(inTurn.rtf.empty());
    for (int printers : {1, 3}) {
        const Conversion ahead = Convert(c.fixture, printers, c.password);
        EXPECT_EQ(ahead.result, 0) << printers;
        EXPECT_TRUE(ahead.rtf == inTurn.rtf) << c.fixture << " with " << printers << " printers";
        EXPECT_EQ(ahead.log, inTurn.log) << printers;
        EXPECT_EQ(ahead.otherThreadCalls, 0) << printers;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, PagesAheadCases,
    ::testing::Values(
        // Pictures on every page, the same one on every other page.
        AheadCase{"picture-pages.pdf", nullptr},
        // Paths and pictures of every kind, a picture with an explicit mask left out (a notice).
        AheadCase{"capture.pdf", nullptr},
        // ICC-based colour spaces used on both pages, carried from one page's printing to the next.
        AheadCase{"icc-pages.pdf", nullptr},
        // Content that stops at an object that does not parse, which only the text step finds:
        // the pages printed before must not count.
        AheadCase{"content-malformed.pdf", nullptr},
        // Every printer opens the file with its password.
        AheadCase{"picture-pages-user.pdf", "test"}),
    [](const auto& info) {
        std::string name = info.param.fixture;
        name.erase(name.find('.'));
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

// Stop pressed while a page starts: that page is the last, printed ahead or not.
TEST_F(PagesAhead, StopEndsTheRunAfterThePageUnderWay)
{
    for (int printers : {0, 1, 3}) {
        const Conversion c = Convert("picture-pages.pdf", printers, nullptr, "Conversion of <2> page started.");
        EXPECT_EQ(c.result, 0) << printers;
        std::vector<std::string> pages;
        for (const std::string& line : c.log)
            if (line.rfind("status Conversion of", 0) == 0)
                pages.push_back(line);
        EXPECT_THAT(pages, ElementsAre("status Conversion of <1> page started.",
                                       "status Conversion of <2> page started."))
            << printers;
        EXPECT_NE(c.rtf.find("Page 2"), std::string::npos) << printers;
        EXPECT_EQ(c.rtf.find("Page 3"), std::string::npos) << printers;
        EXPECT_EQ(c.otherThreadCalls, 0) << printers;
    }
}

// A file that does not open, damaged or locked without its password: nothing is printed ahead,
// and the run fails as it does with every page in its turn.
TEST_F(PagesAhead, AFileWithoutPagesToPrintFailsAlike)
{
    for (const char* fixture : {"damaged-cut-trailer.pdf", "picture-pages-user.pdf"}) {
        const Conversion inTurn = Convert(fixture, 0);
        const Conversion ahead = Convert(fixture, 3);
        EXPECT_NE(inTurn.result, 0) << fixture;
        EXPECT_EQ(ahead.result, inTurn.result) << fixture;
        EXPECT_EQ(ahead.log, inTurn.log) << fixture;
    }
}

} // namespace
