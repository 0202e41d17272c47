#pragma once
// Helpers of the job tests: a private state folder, recording parameters, whole conversions and
// the PDF core's settings for one test.
#include "converter/job/entry_points.h"
#include "platform/process.h"
#include "tests/support/built_fixture.h"
#include "tests/support/file_bytes.h"
#include "tests/support/scoped_env.h"
#include "tests/support/test_scratch.h"
#include "xml2rtf/base/convert_para.h"

#include <GlobalParams.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace jobtest {

namespace fs = std::filesystem;

inline void WriteFile(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A folder of its own per test, which is also the program's state folder, so the scratch
// folder "tmpd" lands inside it.
class TempRoot {
public:
    TempRoot()
        : m_root(TestScratchRoot() /
                 ("rivjob-" + std::to_string(::getpid()) + "-" + CurrentTestName())),
          m_state("RIVIZERIZ_STATE_DIR", (m_root / "state").c_str())
    {
        fs::remove_all(m_root);
        fs::create_directories(m_root / "state");
    }
    ~TempRoot() { fs::remove_all(m_root); }

    const fs::path& Root() const { return m_root; }
    // The scratch folder of this process's jobs.
    fs::path Scratch() const { return m_root / "state" / ("tmpd-" + std::to_string(::getpid())); }

private:
    static std::string CurrentTestName()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "x";
        for (char& c : name)
            if (c == '/')
                c = '_';
        return name;
    }

    fs::path m_root;
    ScopedEnv m_state;
};

// Job parameters that write every callback into a log.
struct RecordingPara : CConvertPara {
    explicit RecordingPara(std::vector<std::string>& log) : m_log(log) {}
    void SetProgress(int32_t percent) override { m_log.push_back("progress " + std::to_string(percent)); }
    void SetStatus(const char* text) override { m_log.push_back(std::string("status ") + text); }
    void OnFileStart(const std::string& source, const std::string& output) override
    {
        m_log.push_back("start " + source + " -> " + output);
    }
    void OnNotice(int32_t code, const char* text) override
    {
        m_log.push_back("notice " + std::to_string(code) + " " + text);
    }

    std::vector<std::string>& m_log;
};

// What a whole conversion gave: the entry point's result and the RTF file it wrote.
struct ConvertedPdf {
    int32_t result;
    std::string rtfPath;
    std::string rtf;
};

// Converts every page of the PDF into the folder out (made here), pictures as JPEG, as the
// program runs a job. The parameters may serve one file after another, as the program's do.
inline ConvertedPdf ConvertPdf(CConvertPara& para, const std::string& source, const fs::path& out,
                             const char* password = nullptr)
{
    para.m_strSourcePath = source;
    para.m_strDestFolder = out.string();
    para.m_strImageDevice = "jpeg";
    para.m_nFlags = CConvertPara::kAllPages;
    para.m_nFirstPage = 1;
    para.m_nLastPage = -1;
    fs::create_directories(out);
    ConvertedPdf run{Pdf2Word(para, password), (out / (fs::path(source).stem().string() + ".rtf")).string(), {}};
    run.rtf = ReadBytes(run.rtfPath);
    return run;
}

// The same with parameters of its own.
inline ConvertedPdf ConvertPdf(const std::string& source, const fs::path& out)
{
    std::vector<std::string> log;
    RecordingPara para(log);
    return ConvertPdf(para, source, out);
}

// LibreOffice converts the RTF into the format (its file in folder), on a profile of its own
// there, as a reader would open it. Its limit only ends a LibreOffice that hangs: on a busy
// machine a small file may take it minutes.
inline bool OfficeConverts(const fs::path& folder, const std::string& rtfPath, const std::string& format)
{
    ProcessOptions options;
    options.timeLimit = std::chrono::minutes(30);
    return RunProcess({"soffice", "-env:UserInstallation=file://" + (folder / "profile").string(), "--headless",
                       "--norestore", "--infilter=Rich Text Format", "--convert-to", format, "--outdir",
                       folder.string(), rtfPath},
                      options)
        .Succeeded();
}

// The PDF core's settings for a test that runs a loop without an entry point.
struct ScopedGlobalParams {
    ScopedGlobalParams() { globalParams = std::make_unique<GlobalParams>(); }
    ~ScopedGlobalParams() { globalParams.reset(); }
};

} // namespace jobtest
