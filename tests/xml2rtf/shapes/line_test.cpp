#include "tests/xml2rtf/rtf/rtf_job.h"
#include "tests/xml2rtf/shapes/shape_rtf.h"
#include "xml2rtf/base/units.h"
#include "xml2rtf/rtf/page.h"
#include "xml2rtf/shapes/line.h"
#include "xml2rtf/shapes/shape_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using shapetest::ParseShapes;
using shapetest::Shape;
using shapetest::VertexCount;

constexpr char kScale[] = "[1.5 0 0 1.5 0 0] cm\n";

// A path text as the capturing device writes it: matrix, the rest of the graphics state with
// the given colour lines, the path lines and the paint operator.
std::string PathText(const std::string& path, const std::string& paint, const std::string& colors = "0 g\n0 G\n",
                     const std::string& matrix = kScale, const std::string& dashAndWidth = "[] 0 d\n0 i\n0 j\n0 J\n10 M\n1 w\n")
{
    return matrix + dashAndWidth + colors + path + paint + "\n";
}

class PathShapeTest : public ::testing::Test {
protected:
    PathShapeTest() { m_page.SetHeight(1188); }

    // The shapes the record makes on the page; its RTF stays in m_line.
    std::vector<Shape> Build(const std::string& text)
    {
        m_line.SetPathText(text);
        m_built = m_line.BuildRtf(&m_page);
        return ParseShapes(m_line.m_strRtf);
    }

    CRtfPage m_page{nullptr, 1};
    CRtfLine m_line;
    bool m_built = false;
};

TEST_F(PathShapeTest, FilledRectangleBecomesOneClosedFreeformShape)
{
    const int32_t id = g_nextShapeId + 1;
    m_line.m_nZOrder = 3;
    Build(PathText("10 20 30 40 re\n", "f"));
    ASSERT_TRUE(m_built);
    const std::string expected =
        "\n{\\shp{\\*\\shpinst\\shpleft204\\shptop15005\\shpright819\\shpbottom15825\\shpfhdr1\\shpwr3\\shpwrk0"
        "\\shpfblwtxt1\\shplid" + std::to_string(id) + "\\shpbxpage\\shpbypage"
        "\n{\\sp{\\sn shapeType}{\\sv 0}}"
        "\n{\\sp{\\sn fFlipH}{\\sv 0}}"
        "\n{\\sp{\\sn fFlipV}{\\sv 0}}"
        "\n{\\sp{\\sn rotation}{\\sv 0}}"
        "\n{\\sp{\\sn geoRight}{\\sv 615}}"
        "\n{\\sp{\\sn geoBottom}{\\sv 820}}"
        "\n{\\sp{\\sn shapePath}{\\sv 4}}"
        "\n{\\sp{\\sn pVerticies}{\\sv 8;5;(0,0);(0,819);(614,819);(614,0);(0,0);}}"
        "\n{\\sp{\\sn pSegmentInfo}{\\sv 2;12;16384;45824;1;45824;1;45824;1;45824;1;45824;24577;32768}}"
        "\n{\\sp{\\sn fFillOK}{\\sv 1}}"
        "\n{\\sp{\\sn fFilled}{\\sv 1}}"
        "\n{\\sp{\\sn fillColor}{\\sv 0}}"
        "\n{\\sp{\\sn fLine}{\\sv 0}}{\\sp{\\sn lineColor}{\\sv 0}}"
        "\n{\\sp{\\sn lineType}{\\sv 0}}"
        "\n{\\sp{\\sn fArrowheadsOK}{\\sv 0}}"
        "\n{\\sp{\\sn fBehindDocument}{\\sv 1}}"
        "\n{\\sp{\\sn fLayoutInCell}{\\sv 1}}}}";
    EXPECT_EQ(expected, m_line.m_strRtf);
    EXPECT_EQ(id, g_nextShapeId);
    EXPECT_EQ(CRect(15, 1098, 60, 1158), m_line.m_rcBounds);
    EXPECT_EQ(0, m_line.m_nRotation);
    EXPECT_EQ("f", m_line.m_strPaintOp);
    EXPECT_EQ(612, m_line.m_nPageWidth);
    EXPECT_EQ(1188, m_line.m_nPageHeight);
    EXPECT_EQ(1188, m_line.m_dClipBottom);
    EXPECT_EQ(0, m_line.m_bClipped);
}

TEST_F(PathShapeTest, StrokeNamesWidthColourAndDashing)
{
    const std::vector<Shape> shapes = Build(PathText("0 0 m\n100 0 l\n", "S", "0 g\n1 0 0 RG\n", kScale,
                                                     "[3 2] 0 d\n0 i\n0 j\n0 J\n10 M\n0.5 w\n"));
    ASSERT_EQ(1u, shapes.size());
    const Shape& s = shapes[0];
    EXPECT_EQ("0", s.Prop("fFilled"));
    EXPECT_EQ("(none)", s.Prop("fillColor"));
    EXPECT_EQ(6350, s.Int("lineWidth"));
    EXPECT_EQ(6, s.Int("lineDashing"));
    EXPECT_EQ(1, s.Int("fLine"));
    // The line colour is named twice, both times the stroke colour.
    EXPECT_EQ(2, s.Count("lineColor"));
    for (const auto& [name, value] : s.props) {
        if (name == "lineColor") {
            EXPECT_EQ("255", value);
        }
    }
    EXPECT_EQ("8;2;(0,0);(2049,0);", s.Prop("pVerticies"));
    EXPECT_EQ("2;5;16384;45824;1;45824;32768", s.Prop("pSegmentInfo")) << "an open stroke stays open";
}

// A page beyond 2375 is written scaled down to fit: its paths are scaled with it, line widths
// too. On the page 4750 x 2375 (scale 0.5) the rectangle keeps its place in the page's units and
// comes out at half the twips it has on the page 2375 x 2375.
TEST_F(PathShapeTest, PathsOnAScaledPageAreScaledWithIt)
{
    struct Case {
        int32_t width;
        int64_t lineWidth;
        const char* vertices;
        int64_t left;
    } cases[] = {
        {2375, 12700, "8;5;(0,0);(0,819);(614,819);(614,0);(0,0);", 204},
        {4750, 6350, "8;5;(0,0);(0,409);(307,409);(307,0);(0,0);", 102},
    };
    for (const Case& c : cases) {
        m_page.SetWidth(c.width);
        m_page.SetHeight(2375);
        const CRtfPageScale scale(m_page.ContentScale());
        const std::vector<Shape> shapes = Build(PathText("10 20 30 40 re\n", "S"));
        ASSERT_EQ(1u, shapes.size()) << c.width;
        EXPECT_EQ(CRect(15, 2285, 60, 2345), m_line.m_rcBounds) << c.width;
        EXPECT_EQ(c.lineWidth, shapes[0].Int("lineWidth")) << c.width;
        EXPECT_EQ(c.vertices, shapes[0].Prop("pVerticies")) << c.width;
        EXPECT_EQ(c.left, shapes[0].words.at("left")) << c.width;
    }
}

TEST_F(PathShapeTest, ColourLines)
{
    struct Case {
        const char* colors;
        const char* paint;
        const char* property;
        int64_t value;
    } cases[] = {
        {"0 g\n0 G\n", "f", "fillColor", 0},
        {"1 g\n0 G\n", "f", "fillColor", 16777215},
        {"0.5 g\n0 G\n", "f", "fillColor", 8355711},
        {"0.2 0.4 0.6 rg\n0 G\n", "f", "fillColor", 10053171},
        {"0 0 0 1 k\n0 G\n", "f", "fillColor", 0},
        {"0 0 0 0 k\n0 G\n", "f", "fillColor", 16777215},
        {"1 0 0 0 k\n0 G\n", "f*", "fillColor", 16776960},
        {"0.5 0.5 0.5 (Spot) ck\n0 G\n", "f", "fillColor", 0},
        {"0 g\n0.5 G\n", "S", "lineWidth", 12700},
        {"0 g\n0.5 G\n", "S", "lineColor", 8355711},
        {"0 g\n0 1 0 RG\n", "S", "lineColor", 65280},
        // The inks are shared by "k" and "K": a "K" line with one ink keeps the other three.
        {"0 0 0.5 0 k\n1 K\n", "S", "lineColor", 255 * 256 + 128 * 65536},
        {"0 g\n0 0 0 1 K\n", "S", "lineColor", 0},
    };
    for (const Case& c : cases) {
        const std::vector<Shape> shapes = Build(PathText("0 0 m\n10 0 l\n10 10 l\nh\n", c.paint, c.colors));
        ASSERT_EQ(1u, shapes.size()) << c.colors;
        EXPECT_EQ(c.value, shapes[0].Int(c.property)) << c.colors << c.paint;
    }
}

TEST_F(PathShapeTest, DashingAndLineWidth)
{
    struct Case {
        const char* matrix;
        const char* lines;
        int64_t width;
        int64_t dashing;
        int32_t rotation;
    } cases[] = {
        {kScale, "[] 0 d\n1 w\n", 12700, 0, 0},
        {kScale, "[3 2] 0 d\n0.5 w\n", 6350, 6, 0},
        {kScale, "[] 3 d\n2 w\n", 25400, 6, 0},
        {"[1 0 0 1 0 0] cm\n", "[] 0 d\n1.5 w\n", 12700, 0, 0},
        // Turned by 90 degrees the width scales with b.
        {"[0 -1.5 1.5 0 100 700] cm\n", "[] 0 d\n1 w\n", 12700, 0, 90},
    };
    for (const Case& c : cases) {
        const std::vector<Shape> shapes = Build(PathText("0 0 m\n10 0 l\n", "S", "0 g\n0 G\n", c.matrix, c.lines));
        ASSERT_EQ(1u, shapes.size()) << c.lines;
        EXPECT_EQ(c.width, shapes[0].Int("lineWidth")) << c.matrix << c.lines;
        EXPECT_EQ(c.dashing, shapes[0].Int("lineDashing")) << c.lines;
        EXPECT_EQ(c.rotation, m_line.m_nRotation) << c.matrix;
    }
}

TEST_F(PathShapeTest, RotationFromTheMatrix)
{
    struct Case {
        const char* matrix;
        int32_t rotation;
    } cases[] = {
        {"[1.5 0 0 1.5 0 0] cm\n", 0},   {"[0 -1.5 1.5 0 0 0] cm\n", 90}, {"[0 1.5 -1.5 0 0 0] cm\n", 0},
        {"[0 0 0 0 0 0] cm\n", 270},     {"[0 0 0 -1.5 0 0] cm\n", 180}, {"[-0 1 1 -0 0 0] cm\n", 90},
        {"[-1.5 0 0 -1.5 0 0] cm\n", 0},
    };
    for (const Case& c : cases) {
        Build(PathText("0 0 m\n10 0 l\n", "S", "0 g\n0 G\n", c.matrix));
        EXPECT_EQ(c.rotation, m_line.m_nRotation) << c.matrix;
    }
}

TEST_F(PathShapeTest, RectangleCornersFollowTheRotation)
{
    struct Case {
        const char* matrix;
        const char* rect;
        CRect bounds;
        bool thin;
    } cases[] = {
        {kScale, "10 20 30 40 re\n", {15, 1098, 60, 1158}, false},
        // Negative extents are turned round first.
        {kScale, "40 60 -30 -40 re\n", {15, 1098, 60, 1158}, false},
        {kScale, "10 20 30 1 re\n", {15, 1157, 60, 1158}, true},
        // Unrotated, a rectangle is thin when an extent is below 2 units (and not 0).
        {"[1 0 0 1 0 0] cm\n", "10 20 2 40 re\n", {10, 1128, 12, 1168}, false},
        {"[1 0 0 1 0 0] cm\n", "10 20 1.9 40 re\n", {10, 1128, 12, 1168}, true},
        {"[1 0 0 1 0 0] cm\n", "10 20 30 2 re\n", {10, 1166, 40, 1168}, false},
        {"[1 0 0 1 0 0] cm\n", "10 20 30 1.9 re\n", {10, 1166, 40, 1168}, true},
        // Mirrored vertically the rectangle hangs from its corner.
        {"[1.5 0 0 -1.5 0 1188] cm\n", "10 20 30 40 re\n", {15, 30, 60, 90}, false},
        {"[0 1.5 1.5 0 0 0] cm\n", "10 20 30 40 re\n", {30, 1173, 90, 1218}, false},
        {"[0 -1.5 1.5 0 0 100] cm\n", "10 20 1 40 re\n", {30, 1103, 90, 1105}, true},
        {"[1.5 0 0 0 0 0] cm\n", "10 20 30 40 re\n", {15, 1188, 60, 1188}, false},
        // c < 0 with a = d = 0 keeps rotation 0: both extents are 0 (moved onto the page).
        {"[0 1.5 -1.5 0 100 0] cm\n", "10 20 30 40 re\n", {70, 1173, 70, 1173}, false},
    };
    for (const Case& c : cases) {
        const std::vector<Shape> shapes = Build(PathText(c.rect, "f", "1 0 0 rg\n0 G\n", c.matrix));
        ASSERT_EQ(1u, shapes.size()) << c.matrix << c.rect;
        EXPECT_EQ(c.bounds, m_line.m_rcBounds) << c.matrix << c.rect;
        EXPECT_EQ(5, VertexCount(shapes[0].Prop("pVerticies"))) << c.rect;
        // A thin rectangle carries a line in its fill colour.
        EXPECT_EQ(c.thin ? 1 : 0, shapes[0].Int("fLine")) << c.matrix << c.rect;
        EXPECT_EQ(c.thin ? 255 : 0, shapes[0].Int("lineColor")) << c.matrix << c.rect;
    }
}

TEST_F(PathShapeTest, SubpathsMakeShapesByPaint)
{
    const std::string square = "0 0 m\n10 0 l\n10 10 l\n0 10 l\n0 0 l\nh\n";
    const std::string farSquare = "100 0 m\n110 0 l\n110 10 l\n100 10 l\n100 0 l\nh\n";
    m_line.m_nZOrder = 7;

    // Stroked, every closed subpath is a shape with a number of its own.
    const int32_t first = g_nextShapeId + 1;
    std::vector<Shape> shapes = Build(PathText(square + farSquare, "S"));
    ASSERT_EQ(2u, shapes.size());
    EXPECT_EQ(first, shapes[0].words["lid"]);
    EXPECT_EQ(first + 1, shapes[1].words["lid"]);
    // Stacked by their place in the file, as pictures are: no \shpz.
    EXPECT_EQ(0u, shapes[0].words.count("z"));
    EXPECT_EQ(0u, shapes[1].words.count("z"));
    EXPECT_EQ(CRect(150, 1173, 165, 1188), m_line.m_rcBounds) << "the bounds of the last shape";

    // Filled, the closed subpaths stay one shape, joined by a straight piece and closed back
    // to the first point.
    shapes = Build(PathText(square + farSquare, "f"));
    ASSERT_EQ(1u, shapes.size());
    EXPECT_EQ("8;11;(0,204);(204,204);(204,0);(0,0);(0,204);(2049,204);(2254,204);(2254,0);(2049,0);(2049,204);(0,204);",
              shapes[0].Prop("pVerticies"));
    EXPECT_EQ(CRect(0, 1173, 165, 1188), m_line.m_rcBounds);

    // Filled open subpaths are shapes of their own, each closed.
    shapes = Build(PathText("0 0 m\n10 0 l\n10 10 l\n100 0 m\n110 0 l\n110 10 l\n", "f"));
    ASSERT_EQ(2u, shapes.size());
    for (const Shape& s : shapes) {
        EXPECT_EQ(4, VertexCount(s.Prop("pVerticies")));
        EXPECT_EQ("2;10;16384;45824;1;45824;1;45824;1;45824;24577;32768", s.Prop("pSegmentInfo"));
    }
}

TEST_F(PathShapeTest, CurvesAreFlattenedInto20Pieces)
{
    const std::vector<Shape> shapes = Build(PathText("0 0 m\n0 100 100 100 100 0 c\n", "S", "0 g\n0 G\n",
                                                     "[1 0 0 1 0 0] cm\n"));
    ASSERT_EQ(1u, shapes.size());
    EXPECT_EQ(21, VertexCount(shapes[0].Prop("pVerticies")));
    EXPECT_EQ(0, shapes[0].Prop("pVerticies").rfind("8;21;(0,1024);", 0));
    // Ends at the curve's end point; the top of the arc is 75 units up.
    EXPECT_EQ(CRect(0, 1113, 100, 1188), m_line.m_rcBounds);

    RtfPointList points{{0, 0}, {0, 100}, {100, 100}, {100, 0}};
    CRtfLine::FlattenBezier(points);
    ASSERT_EQ(20u, points.size());
    EXPECT_NEAR(100, points.back().x, 1e-9);
    EXPECT_NEAR(0, points.back().y, 1e-9);
    EXPECT_NEAR(50, points[9].x, 1e-9) << "t = 0.5 is the middle";
    EXPECT_NEAR(75, points[9].y, 1e-9);

    RtfPointList three{{0, 0}, {1, 1}, {2, 2}};
    CRtfLine::FlattenBezier(three);
    EXPECT_EQ(3u, three.size());
}

TEST_F(PathShapeTest, DroppedAndDegeneratePaths)
{
    const int32_t before = g_nextShapeId;

    // A white even-odd fill makes no RTF and uses no number.
    m_line.m_strRtf = "old";
    Build(PathText("10 20 30 40 re\n", "f*", "1 g\n0 G\n"));
    EXPECT_FALSE(m_built);
    EXPECT_EQ("", m_line.m_strRtf);
    EXPECT_EQ(before, g_nextShapeId);

    // No page or no text: nothing is built and the old RTF stays.
    m_line.m_strRtf = "old";
    m_line.SetPathText(PathText("10 20 30 40 re\n", "f"));
    EXPECT_FALSE(m_line.BuildRtf(nullptr));
    EXPECT_EQ("old", m_line.m_strRtf);
    m_line.SetPathText("");
    EXPECT_FALSE(m_line.BuildRtf(&m_page));
    EXPECT_EQ(before, g_nextShapeId);

    // A white plain fill is drawn.
    std::vector<Shape> shapes = Build(PathText("10 20 30 40 re\n", "f", "1 g\n0 G\n"));
    ASSERT_EQ(1u, shapes.size());
    EXPECT_EQ(16777215, shapes[0].Int("fillColor"));

    // Without path lines there is still one shape, empty and at 0.
    shapes = Build(PathText("", "f"));
    ASSERT_EQ(1u, shapes.size());
    EXPECT_EQ("", shapes[0].Prop("pVerticies"));
    EXPECT_EQ("", shapes[0].Prop("pSegmentInfo"));
    EXPECT_EQ(0, shapes[0].words["left"]);
    EXPECT_EQ(0, shapes[0].words["bottom"]);
}

TEST_F(PathShapeTest, ClipPathsAreNotDrawnAndPointsOffThePageStay)
{
    const std::string clip = "0 0 m\n600 0 l\n600 600 l\nh\nW\n0 0 300 300 re\nW*\n";
    std::vector<Shape> shapes = Build(clip + PathText("-10 -20 30 40 re\n", "f", "0 g\n0 G\n", "[1 0 0 1 0 0] cm\n"));
    ASSERT_EQ(1u, shapes.size());
    EXPECT_EQ(5, VertexCount(shapes[0].Prop("pVerticies")));
    EXPECT_EQ(CRect(-9, 1168, 20, 1208), m_line.m_rcBounds);
    EXPECT_EQ(-122, shapes[0].words["left"]) << "rounded halves go toward zero";
    EXPECT_EQ(16509, shapes[0].words["bottom"]) << "beyond the page's bottom edge";
}

// On the page 612 x 1188 (8363 x 16235 twips): a shape wholly outside it is left out, and
// reported once for its path; one that reaches more than a page's size beyond an edge has that
// edge brought back to the page, its path seen through a view that starts where the box now
// does, so what lies on the page stays where it was.
TEST_F(PathShapeTest, ShapesOffThePage)
{
    rtftest::ScopedRtfJob job("unused.rtf");
    job.Para().m_nCurPage = 5;
    m_line.m_nSeq = 2;
    const std::string unit = "[1 0 0 1 0 0] cm\n";

    const std::string onPage = "10 10 m\n20 10 l\n20 20 l\nh\n";
    const std::string offPage = "700 10 m\n720 10 l\n720 20 l\nh\n";
    const int32_t first = g_nextShapeId + 1;
    std::vector<Shape> shapes = Build(PathText(onPage + offPage + offPage, "S", "0 g\n0 G\n", unit));
    ASSERT_EQ(1u, shapes.size());
    EXPECT_EQ(first, shapes[0].words["lid"]);
    EXPECT_EQ(first, g_nextShapeId) << "numbers only for shapes written";
    ASSERT_EQ(1u, job.Para().m_notices.size());
    EXPECT_EQ(CConvertPara::kNoticeShapeLeftOut, job.Para().m_notices[0].first);
    EXPECT_EQ("Page 5, drawing 3 left out: it lies outside the page.", job.Para().m_notices[0].second);

    job.Para().m_notices.clear();
    EXPECT_EQ(0u, Build(PathText(offPage, "f", "0 g\n0 G\n", unit)).size());
    EXPECT_FALSE(m_built) << "a path with no shape left is not placed";
    EXPECT_EQ(1u, job.Para().m_notices.size());

    // 2300 high from y 1000 up: its top lies 28850 twips above the page.
    job.Para().m_notices.clear();
    shapes = Build(PathText("10 1000 100 2300 re\n", "f", "0 g\n0 G\n", unit));
    ASSERT_EQ(1u, shapes.size());
    EXPECT_TRUE(job.Para().m_notices.empty());
    EXPECT_EQ(136, shapes[0].words["left"]);
    EXPECT_EQ(0, shapes[0].words["top"]);
    EXPECT_EQ(1503, shapes[0].words["right"]);
    EXPECT_EQ(2569, shapes[0].words["bottom"]);
    EXPECT_EQ(0, shapes[0].Int("geoLeft"));
    EXPECT_EQ(28850, shapes[0].Int("geoTop"));
    EXPECT_EQ(1367, shapes[0].Int("geoRight"));
    EXPECT_EQ(31419, shapes[0].Int("geoBottom"));
    EXPECT_EQ("8;5;(0,0);(0,31433);(1366,31433);(1366,0);(0,0);", shapes[0].Prop("pVerticies"));

    // Less far beyond the page: as it is.
    shapes = Build(PathText("10 1000 100 500 re\n", "f", "0 g\n0 G\n", unit));
    ASSERT_EQ(1u, shapes.size());
    EXPECT_GT(0, shapes[0].words["top"]);
    EXPECT_EQ("(none)", shapes[0].Prop("geoLeft"));
    EXPECT_EQ("(none)", shapes[0].Prop("geoTop"));
}

TEST_F(PathShapeTest, MalformedTextReadsAsZeros)
{
    // Numbers that are none read as 0; unknown operators and a matrix of more than six
    // numbers change nothing else.
    const std::vector<Shape> shapes = Build("[1 0 0 1 0 0 9 9] cm\nxx w\n0 0 0 QQ\n  0 g\n0 x y G\n"
                                            "0 0 m\nabc 10 l\n10 10 l\nS\n");
    ASSERT_EQ(1u, shapes.size());
    EXPECT_EQ(0, shapes[0].Int("lineWidth"));
    EXPECT_EQ(0, shapes[0].Int("lineColor"));
    EXPECT_EQ("8;3;(0,136);(0,0);(136,0);", shapes[0].Prop("pVerticies"));
}

} // namespace
