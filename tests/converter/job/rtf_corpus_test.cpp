// Every PDF of the shared corpus that opens becomes a complete RTF file. Skips where the
// corpus is not there.
#include "converter/job/entry_points.h"
#include "tests/converter/job/job_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace jobtest;

const fs::path kCorpus = fs::path(RIV_SOURCE_DIR) / ".." / "shared" / "corpus";
// The password of the corpus's protected files.
constexpr const char* kCorpusPassword = "test";

// Braces balance, an escaped brace or backslash counting as text, and the outermost group
// closes at the last byte.
bool IsOneGroup(const std::string& rtf)
{
    int depth = 0;
    for (size_t i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            ++i;
        } else if (rtf[i] == '{') {
            ++depth;
        } else if (rtf[i] == '}') {
            if (--depth < 0 || (depth == 0 && i + 1 != rtf.size()))
                return false;
        }
    }
    return depth == 0;
}

TEST(RtfCorpus, EveryPdfThatOpensGivesACompleteRtf)
{
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(kCorpus, ec))
        if (entry.path().extension() == ".pdf")
            files.push_back(entry.path());
    if (files.empty())
        GTEST_SKIP() << "no corpus at " << kCorpus;
    std::sort(files.begin(), files.end());

    TempRoot root;
    std::vector<std::string> log;
    RecordingPara para(log);
    int converted = 0;
    for (const fs::path& file : files) {
        const char* password = GetPdfPageCount(file.string(), nullptr) >= 0 ? nullptr : kCorpusPassword;
        if (GetPdfPageCount(file.string(), password) < 0)
            continue;
        const std::string rtf = ConvertPdf(para, file.string(), root.Root() / "out", password).rtf;
        EXPECT_TRUE(rtf.starts_with("{\\rtf\\ansi\\deff0\\ansicpg1252\r\n{\\fonttbl\r\n")) << file;
        EXPECT_TRUE(IsOneGroup(rtf)) << file;
        ++converted;
    }
    EXPECT_GT(converted, 0);
}

} // namespace
