// Converts the PDFs named on the command line to RTF, one after another, and reports how long
// each took: the measure of the converter's speed.
//
//   rtfbench [--out DIR] [--password PW | --password-file FILE] FILE.pdf...
//
// The password is given to the files that do not open without one; from a file (its first line;
// "-" is standard input) it stays off the command line, which every user may read. Each file that
// gives no complete RTF is named on standard error with the reason, and the exit status is then 1.

#include "converter/job/convert_doc.h"
#include "converter/job/entry_points.h"
#include "converter/job/job_result.h"
#include "converter/job/open_failure.h"
#include "platform/password_file.h"
#include "platform/paths.h"
#include "xml2rtf/base/convert_para.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kDefaultOutFolder = "rtfbench-out";

// Nobody watches a bench run: only what the output lacks is reported.
struct BenchPara final : CConvertPara {
    void SetProgress(int32_t) override {}
    void SetStatus(const char*) override {}
    void OnFileStart(const std::string&, const std::string&) override {}
    void OnNotice(int32_t, const char* text) override
    {
        std::fprintf(stderr, "rtfbench: %s: %s\n", m_strSourcePath.c_str(), text);
    }
};

int Usage(FILE* to)
{
    std::fprintf(to,
                 "usage: rtfbench [--out DIR] [--password PW] FILE.pdf...\n"
                 "       rtfbench [--out DIR] --password-file FILE FILE.pdf...\n"
                 "Converts each PDF into DIR/NAME.rtf (DIR is %s by default) and prints its pages,\n"
                 "seconds and size, then the pages per second of the whole run. PW is given to\n"
                 "the files that do not open without one; --password-file reads it from the first\n"
                 "line of FILE (- for standard input), off the command line that every user can\n"
                 "read. Exits 1 when a file gives no RTF.\n",
                 kDefaultOutFolder);
    return to == stdout ? 0 : 2;
}

// Empty when a file can be created in the folder (made when missing), else why not. Tried,
// not judged from the permission bits, which do not tell for every user and file system.
std::string WhyNotWritable(const std::string& folder)
{
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec))
        return ec ? ec.message() : "not a folder";
    std::string probe = JoinPath(folder, ".rtfbench-XXXXXX");
    const int fd = mkstemp(probe.data());
    if (fd < 0)
        return std::strerror(errno);
    close(fd);
    fs::remove(probe, ec);
    return {};
}

// An RTF the converter finished: there and closed by its last brace.
bool IsCompleteRtf(const std::string& path)
{
    std::error_code ec;
    const uintmax_t size = fs::file_size(path, ec);
    if (ec || size < 2)
        return false;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    std::fseek(file, -1, SEEK_END);
    const int last = std::fgetc(file);
    std::fclose(file);
    return last == '}';
}

// One conversion of the whole file, every page, as the desktop program asks for it.
int32_t Convert(BenchPara& para, const std::string& file, const std::string& outFolder, const char* password)
{
    para.m_strSourcePath = file;
    para.m_strDestFolder = outFolder;
    para.m_nFlags = CConvertPara::kAllPages;
    para.m_nFirstPage = 1;
    para.m_nLastPage = -1;
    para.m_strImageDevice = "jpeg";
    return Pdf2Word(para, password);
}

} // namespace

int main(int argc, char** argv)
{
    std::string outFolder = kDefaultOutFolder;
    std::optional<std::string> password;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            return Usage(stdout);
        if (std::strcmp(argv[i], "--out") == 0 && hasValue)
            outFolder = argv[++i];
        else if (std::strcmp(argv[i], "--password") == 0 && hasValue)
            password = argv[++i];
        else if (std::strcmp(argv[i], "--password-file") == 0 && hasValue) {
            const std::string from = argv[++i];
            std::string why;
            const auto passwords = ReadPasswordFile(from, why);
            if (!passwords) {
                std::fprintf(stderr, "rtfbench: cannot read the password from %s: %s\n",
                             from == "-" ? "standard input" : from.c_str(), why.c_str());
                return 2;
            }
            password = passwords->empty() ? std::string() : passwords->front();
        }
        else if (argv[i][0] == '-' && argv[i][1] == '-')
            return Usage(stderr);
        else
            files.push_back(argv[i]);
    }
    if (files.empty())
        return Usage(stderr);
    outFolder = TrimTrailingSeparator(outFolder);
    if (const std::string why = WhyNotWritable(outFolder); !why.empty()) {
        std::fprintf(stderr, "rtfbench: cannot write to %s: %s\n", outFolder.c_str(), why.c_str());
        return 1;
    }

    BenchPara para;
    long long totalPages = 0;
    double totalSeconds = 0;
    int failed = 0;
    // An RTF takes its name only when complete, replacing an older one, so nothing is removed
    // beforehand: another process converting the same name may just have completed it.
    const char* given = password ? password->c_str() : nullptr;
    for (const std::string& file : files) {
        const std::string rtfPath = JoinPath(outFolder, BaseNameOf(file) + ".rtf");
        std::error_code ec;

        // The job counts the pages (the last page of the range, after its text step), so the
        // file is not opened beforehand. As the desktop program does, a file gets the password
        // only when it does not open without one: a wrong password refuses a file that needs none.
        const auto start = std::chrono::steady_clock::now();
        const char* filePassword = nullptr;
        int32_t result = Convert(para, file, outFolder, nullptr);
        if (result == kJobNoDocument && given) {
            filePassword = given;
            result = Convert(para, file, outFolder, given);
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const int32_t pages = para.m_nLastPage;

        if (result == kJobNoDocument) {
            const std::string why = PdfOpenFailure(file, filePassword ? filePassword : given);
            if (!why.empty()) {
                std::fprintf(stderr, "rtfbench: %s %s\n", file.c_str(), why.c_str());
                ++failed;
                continue;
            }
        }
        if (result != 0 || !IsCompleteRtf(rtfPath)) {
            const std::string why = result != 0 ? JobResultReason(result) : "no complete RTF was written";
            std::fprintf(stderr, "rtfbench: %s: %s (code %d)\n", file.c_str(), why.c_str(), result);
            ++failed;
            continue;
        }
        std::printf("%s  %d pages  %.3f s  %ju bytes\n", file.c_str(), pages, seconds, fs::file_size(rtfPath, ec));
        std::fflush(stdout);
        totalPages += pages;
        totalSeconds += seconds;
    }
    std::printf("total: %lld pages, %.3f s, %.1f pages/s", totalPages, totalSeconds,
                totalSeconds > 0 ? double(totalPages) / totalSeconds : 0.0);
    if (failed > 0)
        std::printf(", %d of %zu files gave no RTF", failed, files.size());
    std::printf("\n");
    return failed > 0 ? 1 : 0;
}
