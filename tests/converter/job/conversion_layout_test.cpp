// Whole conversions of small fixtures: the page's text reaches the RTF in sections and
// columns.
#include "converter/job/entry_points.h"
#include "platform/process.h"
#include "tests/converter/job/job_test_support.h"
#include "tests/support/occurrences.h"
#include "tests/support/run_program.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using jobtest::FixturePdf;
using jobtest::ReadFile;
using jobtest::RecordingPara;
using jobtest::TempRoot;

// Each text in order, every one found after the one before it.
bool InOrder(const std::string& text, const std::vector<std::string>& parts)
{
    size_t at = 0;
    for (const std::string& part : parts) {
        at = text.find(part, at);
        if (at == std::string::npos)
            return false;
        at += part.size();
    }
    return true;
}

TEST(ConversionLayout, TwoColumnPageIsOneSectionOfTwoColumns)
{
    TempRoot root;
    std::vector<std::string> log;
    RecordingPara para(log);
    para.m_strSourcePath = FixturePdf("two-columns.pdf");
    para.m_strDestFolder = (root.Root() / "out").string();
    para.m_strImageDevice = "jpeg";
    para.m_nFlags = CConvertPara::kAllPages;
    jobtest::fs::create_directories(para.m_strDestFolder);
    ASSERT_EQ(Pdf2Word(para, nullptr), 0);

    const std::string rtf = ReadFile(para.m_strDestFolder + "/two-columns.rtf");
    // One column definition ("\\colsr" is the space after a column).
    EXPECT_EQ(Occurrences(rtf, "\\cols") - Occurrences(rtf, "\\colsr"), 1u) << rtf;
    EXPECT_EQ(Occurrences(rtf, "\\cols2\\colno1\\colw"), 1u);
    EXPECT_EQ(Occurrences(rtf, "\\sect"), 0u);
    EXPECT_EQ(Occurrences(rtf, "\\column"), 1u);
    std::vector<std::string> lines;
    for (const char* column : {"left", "right"})
        for (int i = 1; i <= 20; ++i)
            lines.push_back(std::string("{") + column + " " + std::to_string(i) + " ");
    lines.insert(lines.begin() + 20, "\\column");
    EXPECT_TRUE(InOrder(rtf, lines)) << rtf;

    // A word processor reading the RTF lays the page out in two columns.
    if (!OnPath("soffice"))
        GTEST_SKIP() << "no soffice on PATH";
    const std::string profile = (root.Root() / "profile").string();
    ProcessOptions options;
    options.timeLimit = std::chrono::seconds(180);
    ASSERT_TRUE(RunProcess({"soffice", "-env:UserInstallation=file://" + profile, "--headless", "--norestore",
                            "--infilter=Rich Text Format", "--convert-to", "fodt", "--outdir", root.Root().string(),
                            para.m_strDestFolder + "/two-columns.rtf"},
                           options)
                    .Succeeded());
    const std::string document = ReadFile((root.Root() / "two-columns.fodt").string());
    EXPECT_EQ(Occurrences(document, "fo:column-count=\"2\""), 1u) << document;
    EXPECT_EQ(Occurrences(document, "fo:column-count="), 1u);
}

} // namespace
