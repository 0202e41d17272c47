#include "app/core/app_globals.h"
#include "app/core/convert_run.h"
#include "app/core/log.h"
#include "app/core/my_convert_para.h"
#include "tests/app/core/fake_page.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// The part of each log line after the time: "LEVEL  message".
std::vector<std::string> LevelsAndMessages(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line.substr(line.find("  ") + 2));
    return lines;
}

// What the converter leaves out (a picture, say) reaches the program's log at ERROR, as it
// stands: a "%" of the file's own is no format.
TEST(Notices, GoToTheLogAtError)
{
    TempFolder dir("notice");
    CLog log;
    log.Open(dir / "run.log");
    MyConvertPara para;
    EXPECT_EQ(para.m_pLog, &g_log);
    para.m_pLog = &log;
    para.OnNotice(1, "Page 2, picture 3 left out: Ghostscript failed");
    para.OnNotice(2, "Page 4, picture 1 left out: 100%s masked");
    para.OnNotice(3, nullptr);
    EXPECT_EQ(LevelsAndMessages(dir / "run.log"),
              (std::vector<std::string>{"ERROR  Page 2, picture 3 left out: Ghostscript failed",
                                        "ERROR  Page 4, picture 1 left out: 100%s masked"}));
}

// Sent from the worker while a file converts, a notice lands between the calls' milestones.
TEST(Notices, DuringARunLandBetweenTheMilestones)
{
    TempFolder dir("notice-run");
    TempFolder out("notice-out");
    CLog log;
    log.Open(dir / "run.log");
    MyConvertPara para;
    para.SetStartupDefaults();
    para.m_pLog = &log;
    apptest::FakePage page;
    page.outputFolder = out.Path();
    page.rows.push_back({dir.Write("a.pdf", "%PDF"), ""});
    CConvertRun run(para, page, log, [](CConvertPara& job, const char*) {
        job.OnNotice(1, "Page 1, picture 1 left out: no Ghostscript");
        // The RTF file the converter writes into the folder it is given.
        job.m_strRtfPath = job.m_strDestFolder + "/a.rtf";
        std::ofstream(job.m_strRtfPath) << "{\\rtf1 }";
        return 0;
    });
    run.OnConvertClicked();
    page.PumpUntil([&] { return !run.IsBusy(); });
    EXPECT_EQ(LevelsAndMessages(dir / "run.log"),
              (std::vector<std::string>{"INFO  Start convert thread...", "INFO  Begin call Pdf2Word function.",
                                        "ERROR  Page 1, picture 1 left out: no Ghostscript",
                                        "INFO  End call Pdf2Word function."}));
}

} // namespace
