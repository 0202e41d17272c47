// Converts the PDFs named on the command line to RTF, one after another, and reports how long
// each took: the measure of the converter's speed.
//
//   rtfbench [--out DIR] [--password PW] FILE.pdf...
//
// The password is given to the files that do not open without one.

#include "converter/job/entry_points.h"
#include "platform/paths.h"
#include "xml2rtf/base/convert_para.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Nobody watches a bench run: the callbacks report nothing.
struct BenchPara final : CConvertPara {
    void SetProgress(int32_t) override {}
    void SetStatus(const char*) override {}
    void OnFileStart(const std::string&, const std::string&) override {}
    void OnNotice(int32_t, const char*) override {}
};

int Usage()
{
    std::fprintf(stderr, "usage: rtfbench [--out DIR] [--password PW] FILE.pdf...\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string outFolder = "rtfbench-out";
    const char* password = nullptr;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--out") == 0 && hasValue)
            outFolder = argv[++i];
        else if (std::strcmp(argv[i], "--password") == 0 && hasValue)
            password = argv[++i];
        else if (argv[i][0] == '-' && argv[i][1] == '-')
            return Usage();
        else
            files.push_back(argv[i]);
    }
    if (files.empty())
        return Usage();
    std::error_code ec;
    fs::create_directories(outFolder, ec);
    outFolder = TrimTrailingSeparator(outFolder);

    BenchPara para;
    long long totalPages = 0;
    double totalSeconds = 0;
    for (const std::string& file : files) {
        // As the desktop program does, a file gets the password only when it does not open
        // without one: a wrong password refuses a file that needs none.
        const char* filePassword = nullptr;
        int32_t pages = GetPdfPageCount(file, nullptr);
        if (pages < 0 && password) {
            filePassword = password;
            pages = GetPdfPageCount(file, password);
        }
        const std::string rtfPath = JoinPath(outFolder, BaseNameOf(file) + ".rtf");
        fs::remove(rtfPath, ec); // the size printed is this run's

        para.m_strSourcePath = file;
        para.m_strDestFolder = outFolder;
        para.m_nFlags = CConvertPara::kAllPages;
        para.m_nFirstPage = 1;
        para.m_nLastPage = -1;
        para.m_strImageDevice = "jpeg";
        const auto start = std::chrono::steady_clock::now();
        Pdf2Word(para, filePassword);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

        const uintmax_t size = fs::file_size(rtfPath, ec);
        std::printf("%s  %d pages  %.3f s  %ju bytes\n", file.c_str(), pages, seconds,
                    ec ? uintmax_t(0) : size);
        std::fflush(stdout);
        if (pages > 0)
            totalPages += pages;
        totalSeconds += seconds;
    }
    std::printf("total: %lld pages, %.3f s, %.1f pages/s\n", totalPages, totalSeconds,
                totalSeconds > 0 ? double(totalPages) / totalSeconds : 0.0);
    return 0;
}
