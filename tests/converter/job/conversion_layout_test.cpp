// Whole conversions of small fixtures: the page's text reaches the RTF in sections and
// columns.
#include "tests/converter/job/job_test_support.h"
#include "tests/support/occurrences.h"
#include "tests/support/run_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <regex>
#include <sstream>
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

TEST(LayoutInLibreOffice, TwoColumnPageIsOneSectionOfTwoColumns)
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

// A page that would draw without end is written with what was drawn before its drawing stopped,
// and told of once: a million strokes stop at 100000, text and all on; a million nested "q" stop
// both the drawing and the text where they nest 10000 deep.
TEST(ConversionLayout, PageThatWouldDrawWithoutEndStops)
{
    const struct {
        const char* fixture;
        bool textAfter;
        const char* notice;
    } cases[] = {
        {"many-paths.pdf", true,
         "notice 3 Page 1: the rest of its drawings left out: it has more than 100000 drawings and pictures."},
        {"nested-states.pdf", false,
         "notice 3 Page 1: the rest of its drawings left out: its graphics states nest more than 10000 deep."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        TempRoot root;
        std::vector<std::string> log;
        jobtest::RecordingPara para(log);
        const auto run = ConvertPdf(para, FixturePdf(c.fixture), root.Root() / "out");
        ASSERT_EQ(run.result, 0);
        EXPECT_EQ(std::count(log.begin(), log.end(), c.notice), 1);
        EXPECT_NE(run.rtf.find("Before the drawing"), std::string::npos);
        EXPECT_EQ(run.rtf.find("After the drawing") != std::string::npos, c.textAfter);
        EXPECT_LE(Occurrences(run.rtf, "{\\shp"), size_t(100000));
    }
}

// The RTF converted to PDF by a word processor, as text laid out line by line; empty when
// either program fails (the test fails with it).
std::string ShownText(const TempRoot& root, const std::string& rtfPath, const std::string& name)
{
    if (!jobtest::OfficeConverts(root.Root(), rtfPath, "pdf")) {
        ADD_FAILURE() << "LibreOffice did not convert " << rtfPath;
        return {};
    }
    const auto text = root.Root() / (name + ".txt");
    if (!RunProcess({"pdftotext", "-layout", (root.Root() / (name + ".pdf")).string(), text.string()}).Succeeded()) {
        ADD_FAILURE() << "pdftotext failed";
        return {};
    }
    return ReadBytes(text);
}

TEST(ConversionLayout, LineOfIdeographsFitsItsBox)
{
    TempRoot root;
    const auto run = ConvertPdf(FixturePdf("cjk-line.pdf"), root.Root() / "out");
    ASSERT_EQ(run.result, 0);
    // The twenty ideographs, one em each, in one run: at its size they take no more than the
    // line's box, 361 units or 4933 twips.
    std::smatch match;
    ASSERT_TRUE(std::regex_search(run.rtf, match, std::regex("\\\\fs([0-9]+)[^{]*\\{((\\\\uc1\\\\u[0-9]+X)+)\\}")))
        << run.rtf;
    const int halfPoints = std::stoi(match[1]);
    EXPECT_EQ(Occurrences(match[2], "\\uc1\\u"), 20u);
    EXPECT_LE(20 * halfPoints * 10, 4933) << match[0];
}

TEST(LayoutInLibreOffice, TableColumnsAreAsWideAsTheRowsAReaderSets)
{
    TempRoot root;
    const auto run = ConvertPdf(FixturePdf("table-close-numbers.pdf"), root.Root() / "out");
    ASSERT_EQ(run.result, 0);
    // Names, numbers, totals. The 310 units (4236 twips) from the numbers' left edge to the
    // totals' are too few for a row as a reader sets it, about 4245 twips: the numbers' column
    // reaches past the totals' left edge.
    std::smatch match;
    ASSERT_TRUE(std::regex_search(run.rtf, match,
                                  std::regex("\\\\cols3\\\\colno1\\\\colw[0-9]+\\\\colsr-0\\\\colno2\\\\colw([0-9]+)")))
        << run.rtf;
    EXPECT_GT(std::stoi(match[1]), 4236);

    // A word processor sets every row on one line: its name, five numbers and its total.
    if (!OnPath("soffice") || !OnPath("pdftotext"))
        GTEST_SKIP() << "no soffice or pdftotext on PATH";
    const std::string shown = ShownText(root, run.rtfPath, "table-close-numbers");
    ASSERT_FALSE(shown.empty());
    std::istringstream lines(shown);
    int rows = 0;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::vector<std::string> tokens{std::istream_iterator<std::string>(words), {}};
        if (tokens.empty())
            continue;
        EXPECT_EQ(tokens.size(), 8u) << line;
        EXPECT_EQ(tokens[0], "row") << line;
        ++rows;
    }
    EXPECT_EQ(rows, 10) << shown;
}

} // namespace
