// Whole conversions of plots drawn as thousands of short strokes: each page's strokes reach the
// RTF as a few shapes, one per look, that LibreOffice opens.
#include "tests/converter/job/job_test_support.h"
#include "tests/support/occurrences.h"
#include "tests/support/run_program.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using jobtest::ConvertPdf;
using jobtest::TempRoot;

// The fixture's two pages each hold a frame and 21 ticks (black), 1200 blue strokes, 1200 red
// dashed strokes, 60 green squares and 400 diamonds, each filled yellow and then outlined in
// black: 3282 paths of six looks.
constexpr size_t kPathsPerPage = 3282;
constexpr size_t kLooks = 6;

std::vector<std::string> Pages(const std::string& rtf)
{
    std::vector<std::string> pages;
    const std::string pageBreak = "\\sbkpage";
    size_t start = 0;
    for (size_t at = rtf.find(pageBreak); at != std::string::npos; at = rtf.find(pageBreak, start)) {
        pages.push_back(rtf.substr(start, at - start));
        start = at + pageBreak.size();
    }
    pages.push_back(rtf.substr(start));
    return pages;
}

TEST(PlotsInLibreOffice, StrokesOfOneLookShareAShape)
{
    TempRoot root;
    const auto run = ConvertPdf(FixturePdf("plots.pdf"), root.Root() / "out");
    ASSERT_EQ(run.result, 0);

    const std::vector<std::string> pages = Pages(run.rtf);
    ASSERT_EQ(2u, pages.size());
    for (const std::string& page : pages) {
        const size_t shapes = Occurrences(page, "{\\sp{\\sn shapeType}{\\sv 0}}");
        EXPECT_GE(shapes, kLooks);
        // A few per look: where marks lie close, the fill of one cannot be drawn before the
        // outline of another.
        EXPECT_LE(shapes, 8 * kLooks);
        // Every path is there, as a sub-path begun with a move-to.
        EXPECT_EQ(kPathsPerPage, Occurrences(page, ";16384;"));
        EXPECT_NE(std::string::npos, page.find("gives every piece of its curves a path of its own."));
    }

    if (!OnPath("soffice"))
        GTEST_SKIP() << "no soffice on PATH";
    ASSERT_TRUE(jobtest::OfficeConverts(root.Root(), run.rtfPath, "pdf"));
    EXPECT_EQ(2, GetPdfPageCount((root.Root() / "plots.pdf").string(), nullptr));
}

} // namespace
