#include "app/core/convert_run.h"
#include "app/core/log.h"
#include "app/core/my_convert_para.h"
#include "converter/job/entry_points.h"
#include "tests/app/core/fake_page.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using apptest::FakePage;
namespace fs = std::filesystem;

std::string FixturePdf(const std::string& name)
{
    return std::string(RIV_BINARY_DIR) + "/fixtures/" + name;
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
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

} // namespace
