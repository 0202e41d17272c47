// Whole conversions of small fixtures: the page's text reaches the RTF in sections and
// columns.
#include "tests/converter/job/job_test_support.h"
#include "tests/support/occurrences.h"
#include "tests/support/run_program.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using jobtest::ConvertPdf;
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
    const auto run = ConvertPdf(FixturePdf("two-columns.pdf"), root.Root() / "out");
    ASSERT_EQ(run.result, 0);

    const std::string& rtf = run.rtf;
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
    ASSERT_TRUE(jobtest::OfficeConverts(root.Root(), run.rtfPath, "fodt"));
    const std::string document = ReadBytes(root.Root() / "two-columns.fodt");
    EXPECT_EQ(Occurrences(document, "fo:column-count=\"2\""), 1u) << document;
    EXPECT_EQ(Occurrences(document, "fo:column-count="), 1u);
}

} // namespace
