// Whole conversions of pages with /Rotate: the text upright as the page is displayed is the
// page's text, on a page of the displayed size; a line turned against it is WordArt.
#include "tests/converter/job/job_test_support.h"
#include "tests/support/occurrences.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using jobtest::ConvertPdf;
using jobtest::TempRoot;

TEST(TurnedPages, UprightTextIsTextAndTheTurnedLineWordArt)
{
    struct Case {
        const char* name;
        const char* paper;
        const char* turned;
        const char* rotation;
    };
    const Case cases[] = {
        {"rotate-90", "\\paperw16235\\paperh12545", "Turned upward line", "17694720"},
        // A full turn is written as none.
        {"rotate-180", "\\paperw12545\\paperh16235", "Turned downward line", "0"},
        {"rotate-270", "\\paperw16235\\paperh12545", "Turned upside down line", "0"},
    };
    for (const Case& c : cases) {
        TempRoot root;
        const auto run = ConvertPdf(FixturePdf(std::string(c.name) + ".pdf"), root.Root() / "out");
        ASSERT_EQ(run.result, 0) << c.name;
        const std::string& rtf = run.rtf;

        EXPECT_NE(rtf.find(c.paper), std::string::npos) << c.name << "\n" << rtf;
        // The one shape stands in the page's shape layer, before the three lines, which are
        // paragraphs, top to bottom.
        const size_t shape = rtf.find("{\\shp{");
        const size_t first = rtf.find("{First upright line of text}\\par");
        const size_t second = rtf.find("{Second upright line follows}\\par");
        const size_t third = rtf.find("{Third line ends here}\\par");
        EXPECT_NE(first, std::string::npos) << c.name << "\n" << rtf;
        EXPECT_LT(shape, first) << c.name;
        EXPECT_LT(first, second) << c.name;
        EXPECT_LT(second, third) << c.name;
        EXPECT_EQ(Occurrences(rtf, "{\\shp{"), 1u) << c.name;
        ASSERT_NE(shape, std::string::npos) << c.name;
        const std::string wordArt = rtf.substr(shape, first - shape);
        EXPECT_NE(wordArt.find("{\\sp{\\sn shapeType}{\\sv 136}}"), std::string::npos) << c.name;
        EXPECT_NE(wordArt.find(std::string("{\\sp{\\sn rotation}{\\sv ") + c.rotation + "}}"), std::string::npos)
            << c.name << "\n" << wordArt;
        EXPECT_NE(wordArt.find(std::string("{\\sp{\\sn gtextUNICODE}{\\sv ") + c.turned + "}}"), std::string::npos)
            << c.name << "\n" << wordArt;
        EXPECT_EQ(Occurrences(rtf, "Turned"), 1u) << c.name;
    }
}

} // namespace
