#include "tests/support/occurrences.h"
#include "tests/xml2rtf/shapes/shape_rtf.h"
#include "xml2rtf/rtf/page.h"
#include "xml2rtf/shapes/image.h"
#include "xml2rtf/shapes/line.h"
#include "xml2rtf/shapes/path_merge.h"
#include "xml2rtf/shapes/shape_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using shapetest::ParseShapes;
using shapetest::Shape;

constexpr char kPicture[] = "picture";
constexpr char kBlue[] = "0 0 1 RG\n";
constexpr char kRed[] = "1 0 0 RG\n";
constexpr char kSolid[] = "[] 0 d\n";

// A short stroke from (x, y), in the page's own units (the matrix is the identity).
std::string Stroke(int x, int y = 100, const std::string& color = kBlue, const std::string& width = "1 w\n",
                   const std::string& dash = kSolid, const std::string& fill = "0 g\n")
{
    return "[1 0 0 1 0 0] cm\n" + dash + "0 i\n0 j\n0 J\n10 M\n" + width + fill + color + std::to_string(x) + " " +
           std::to_string(y) + " m\n" + std::to_string(x + 10) + " " + std::to_string(y) + " l\nS\n";
}

// The outline of the square Square(x) fills, in black.
std::string Outline(int x)
{
    const std::string left = std::to_string(x), right = std::to_string(x + 10);
    return "[1 0 0 1 0 0] cm\n[] 0 d\n0 i\n0 j\n0 J\n10 M\n1 w\n0 g\n0 G\n" + left + " 100 m\n" + right +
           " 100 l\n" + right + " 110 l\n" + left + " 110 l\nh\nS\n";
}

// A filled square of the given size with its lower left corner at (x, 100).
std::string Square(int x, int size = 10, const std::string& paint = "f", const std::string& fill = "0 1 0 rg\n")
{
    return "[1 0 0 1 0 0] cm\n[] 0 d\n0 i\n0 j\n0 J\n10 M\n1 w\n" + fill + "0 G\n" + std::to_string(x) +
           " 100 " + std::to_string(size) + " " + std::to_string(size) + " re\n" + paint + "\n";
}

class PathMergeTest : public ::testing::Test {
protected:
    PathMergeTest() { m_page.SetHeight(1188); }

    // The page takes the records over (paths and pictures, in drawing order) and merges them.
    // By default every page is merged.
    void Take(const std::vector<std::string>& items, MergeLimits limits = {0, INT64_MAX})
    {
        m_firstId = g_nextShapeId;
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i] == kPicture) {
                m_images.push_back(std::make_unique<CRtfImage>());
                m_page.m_shapes.push_back(m_images.back().get());
                continue;
            }
            m_paths.push_back(std::make_unique<CRtfLine>());
            CRtfLine& line = *m_paths.back();
            line.m_nZOrder = static_cast<int32_t>(i);
            line.SetPathText(items[i]);
            if (line.BuildRtf(&m_page))
                m_page.m_shapes.push_back(&line);
        }
        MergePathRuns(m_page, m_firstId, m_fileShapes, limits);
    }

    std::string PathRtf() const
    {
        std::string rtf;
        for (CRtfShpObject* shape : m_page.m_shapes)
            if (shape->m_nType == CRtfShpObject::kPath)
                rtf += static_cast<CRtfLine*>(shape)->m_strRtf;
        return rtf;
    }

    // The page's shapes in order: "P" a picture, a path shape as the number of its sub-paths.
    std::string Summary() const
    {
        std::string summary;
        auto add = [&summary](const std::string& item) {
            if (!summary.empty())
                summary += ' ';
            summary += item;
        };
        for (CRtfShpObject* shape : m_page.m_shapes) {
            if (shape->m_nType == CRtfShpObject::kImage) {
                add("P");
                continue;
            }
            // Counted by hand: a merged shape's lists are too long for the regular expressions.
            const std::string& rtf = static_cast<CRtfLine*>(shape)->m_strRtf;
            const std::string start = "\n{\\shp{";
            for (size_t at = rtf.find(start); at != std::string::npos;) {
                const size_t next = rtf.find(start, at + 1);
                const std::string one = rtf.substr(at, next == std::string::npos ? next : next - at);
                add(std::to_string(Occurrences(one, "16384;")));
                at = next;
            }
        }
        return summary;
    }

    CRtfPage m_page{nullptr, 1};
    std::vector<std::unique_ptr<CRtfLine>> m_paths;
    std::vector<std::unique_ptr<CRtfImage>> m_images;
    int32_t m_firstId = 0;
    int64_t m_fileShapes = 0;
};

TEST_F(PathMergeTest, PathsOfOneLookBecomeOneShape)
{
    struct Case {
        const char* what;
        std::vector<std::string> items;
        const char* shapes;
    } cases[] = {
        {"strokes of one look", {Stroke(0), Stroke(20), Stroke(40)}, "3"},
        {"strokes that cross", {Stroke(0), Stroke(5)}, "2"},
        // Drawn with the first, the third would pass under the one between.
        {"another colour between, where the path lies", {Stroke(0), Stroke(20, 100, kRed), Stroke(25)}, "1 1 1"},
        {"another width between", {Stroke(0), Stroke(20, 100, kBlue, "2 w\n"), Stroke(25)}, "1 1 1"},
        {"dashed between solid", {Stroke(0), Stroke(20, 100, kBlue, "1 w\n", "[3 2] 0 d\n"), Stroke(25)}, "1 1 1"},
        {"a fill between", {Stroke(0), Square(20), Stroke(25)}, "1 1 1"},
        {"another colour between, elsewhere", {Stroke(0), Stroke(0, 300, kRed), Stroke(20)}, "2 1"},
        {"strokes close to one between", {Stroke(0), Stroke(20, 103, kRed), Stroke(20)}, "1 1 1"},
        {"a picture between", {Stroke(0), Stroke(20), kPicture, Stroke(40), Stroke(60)}, "2 P 2"},
        // The third starts a run of its own, which the fourth joins.
        {"runs go on after a break", {Stroke(0), Stroke(20, 100, kRed), Stroke(25), Stroke(40)}, "1 1 2"},
        {"marks filled, then outlined",
         {Square(0), Outline(0), Square(30), Outline(30), Square(60), Outline(60)},
         "3 3"},
        // A stroke names no fill colour: the graphics state's fill colour does not count.
        {"strokes with another fill colour set", {Stroke(0), Stroke(20, 100, kBlue, "1 w\n", kSolid, "1 g\n")}, "2"},
        {"fills side by side", {Square(0), Square(20), Square(40)}, "3"},
        // One shape's sub-paths are filled every other crossing: overlapping fills stay apart.
        {"overlapping fills", {Square(0), Square(5), Square(30)}, "1 2"},
        {"a fill of another look under the fill", {Square(0), Square(20, 10, "f", "1 0 0 rg\n"), Square(25)},
         "1 1 1"},
        {"a fill and an even-odd fill", {Square(0), Square(20, 10, "f*")}, "1 1"},
        {"fills of another colour", {Square(0), Square(20, 10, "f", "1 0 0 rg\n")}, "1 1"},
        // A thin rectangle also gets a line in its fill colour, which LibreOffice draws thinner
        // in a shape of its own.
        {"a thin fill beside a square", {Square(0), Square(20, 1)}, "1 1"},
        {"thin fills", {Square(0, 1), Square(20, 1), Square(40, 1)}, "1 1 1"},
        // LibreOffice moves a shape that reaches beyond the page back onto it, all of it; one
        // wholly off the page is left out.
        {"a stroke beyond the page", {Stroke(0), Stroke(-5), Stroke(20), Stroke(0, 1190)}, "2 1"},
        {"two closed sub-paths of one stroke",
         {"[1 0 0 1 0 0] cm\n[] 0 d\n0 i\n0 j\n0 J\n10 M\n1 w\n0 g\n0 G\n"
          "0 0 m\n10 0 l\n10 10 l\nh\n20 0 m\n30 0 l\n30 10 l\nh\nS\n"},
         "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_page.m_shapes.clear();
        Take(c.items);
        EXPECT_EQ(c.shapes, Summary());
    }
}

TEST_F(PathMergeTest, SegmentListHasAMoveToPerSubpath)
{
    // Layout units: (10, 1088) to (20, 1088), then (30, 1078) to (40, 1078).
    Take({Stroke(10, 100), Stroke(30, 110)});
    const std::vector<Shape> shapes = ParseShapes(PathRtf());
    ASSERT_EQ(1u, shapes.size());
    // Each sub-path lies where its own shape would: the first 14869 - 14732 twips down.
    EXPECT_EQ("8;4;(0,137);(136,137);(273,0);(409,0);", shapes[0].Prop("pVerticies"));
    EXPECT_EQ("2;9;16384;45824;1;45824;16384;45824;1;45824;32768", shapes[0].Prop("pSegmentInfo"));
    EXPECT_EQ(136, shapes[0].words.at("left"));
    EXPECT_EQ(14732, shapes[0].words.at("top"));
    EXPECT_EQ(546, shapes[0].words.at("right"));
    EXPECT_EQ(14869, shapes[0].words.at("bottom"));
    EXPECT_EQ(410, shapes[0].Int("geoRight"));
    EXPECT_EQ(137, shapes[0].Int("geoBottom"));
    EXPECT_EQ(8467, shapes[0].Int("lineWidth"));
    EXPECT_EQ(255 * 65536, shapes[0].Int("lineColor"));
}

TEST_F(PathMergeTest, MergedShapesTakeNewNumbersAndTheirFirstPathsPlace)
{
    Take({Stroke(0), Stroke(20), kPicture, Stroke(40, 100, kRed), Stroke(60, 100, kRed), Stroke(0, 300, "0 1 0 RG\n")});
    ASSERT_EQ(4u, m_page.m_shapes.size());
    EXPECT_EQ(m_paths[0].get(), m_page.m_shapes[0]);
    EXPECT_EQ(m_images[0].get(), m_page.m_shapes[1]);
    EXPECT_EQ(m_paths[2].get(), m_page.m_shapes[2]);
    EXPECT_EQ(m_paths[4].get(), m_page.m_shapes[3]);
    const std::vector<Shape> shapes = ParseShapes(PathRtf());
    ASSERT_EQ(3u, shapes.size());
    // The five strokes took the numbers up to m_firstId + 5; the two merged shapes take new ones.
    EXPECT_EQ(m_firstId + 6, shapes[0].words.at("lid"));
    EXPECT_EQ(m_firstId + 7, shapes[1].words.at("lid"));
    EXPECT_EQ(m_firstId + 5, shapes[2].words.at("lid"));
    EXPECT_EQ(255 * 65536, shapes[0].Int("lineColor"));
    EXPECT_EQ(255, shapes[1].Int("lineColor"));
    EXPECT_EQ(255 * 256, shapes[2].Int("lineColor"));
    EXPECT_EQ(3, m_fileShapes);
}

TEST_F(PathMergeTest, PagesBelowTheLimitsStayAsTheyWere)
{
    struct Case {
        const char* what;
        MergeLimits limits;
        int64_t fileShapesBefore;
        const char* shapes;
        int64_t fileShapesAfter;
    } cases[] = {
        {"as many path shapes as a page may hold", {3, INT64_MAX}, 0, "1 1 1", 3},
        {"one more than a page may hold", {2, INT64_MAX}, 0, "3", 1},
        {"the file at its limit with the page", {SIZE_MAX, 5}, 2, "1 1 1", 5},
        {"the file beyond its limit with the page", {SIZE_MAX, 5}, 3, "3", 4},
    };
    const std::vector<std::string> items = {Stroke(0), Stroke(20), Stroke(40)};
    const int32_t start = g_nextShapeId;
    Take(items, {SIZE_MAX, INT64_MAX});
    const std::string unmerged = PathRtf();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_page.m_shapes.clear();
        m_fileShapes = c.fileShapesBefore;
        g_nextShapeId = start;
        Take(items, c.limits);
        EXPECT_EQ(c.shapes, Summary());
        EXPECT_EQ(c.fileShapesAfter, m_fileShapes);
        if (c.fileShapesAfter - c.fileShapesBefore == 3) {
            EXPECT_EQ(unmerged, PathRtf()) << "byte for byte as before";
        }
        // Three numbers for the strokes, one more for a merged shape.
        EXPECT_EQ(start + 3 + (c.fileShapesAfter - c.fileShapesBefore == 3 ? 0 : 1), g_nextShapeId);
    }
}

TEST_F(PathMergeTest, FullShapeTakesNoFurtherPath)
{
    // Every stroke has two points.
    std::vector<std::string> items(kMergedPointsMax / 2 + 1, Stroke(0));
    Take(items);
    EXPECT_EQ(std::to_string(kMergedPointsMax / 2) + " 1", Summary());
}

} // namespace
