/*
 * Checks the text formatting in capture_text: AppendG and AppendD for numbers, and AppendPathText
 * for a GfxPath from the PDF library. PathText builds a GfxPath from a list of letter-coded
 * segments and returns the text AppendPathText writes for it. The cases cover the single-rectangle
 * shorthand and the point-by-point form used for every other path.
 */
#include "converter/graphics/capture_text.h"

#include <GfxState.h>
#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

// "%g" as in the "C" locale: six significant digits, exponent form outside 1e-4 .. 1e6.
TEST(CaptureText, NumbersLikePrintfG)
{
    // 999999.5 rounds to 1.00000e+06 at six significant digits, and the zeros are dropped, giving
    // "1e+06". -0.0 keeps its sign.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},          {-0.0, "-0"},          {1.5, "1.5"},           {10, "10"},
        {1.0 / 3, "0.333333"}, {-2.25, "-2.25"},  {0.0001, "0.0001"},     {0.00001, "1e-05"},
        {123456, "123456"}, {1234567, "1.23457e+06"}, {999999.5, "1e+06"}, {1e-300, "1e-300"},
    };
    for (const auto& c : cases) {
        std::string out;
        AppendG(out, c.value);
        EXPECT_EQ(out, c.text) << c.value;
    }
    std::string out;
    // The most negative int cannot be negated within int, so this case checks that its digits
    // still come out whole.
    AppendD(out, std::numeric_limits<int>::min());
    EXPECT_EQ(out, "-2147483648");
}

// Each op letter takes its operands from xy: two numbers for a move or line, six for a curve, and
// none for a close.
struct Segment {
    char op; // 'm', 'l', 'c' (three points), 'h'
    std::vector<double> xy;
};

std::string PathText(const std::vector<Segment>& segments)
{
    GfxPath path;
    for (const Segment& s : segments) {
        const auto& p = s.xy;
        switch (s.op) {
        // Each 'm' starts a new subpath, which is what makes "two rectangles" count as two.
        case 'm': path.moveTo(p[0], p[1]); break;
        case 'l': path.lineTo(p[0], p[1]); break;
        case 'c': path.curveTo(p[0], p[1], p[2], p[3], p[4], p[5]); break;
        case 'h': path.close(); break;
        }
    }
    std::string out;
    AppendPathText(out, path);
    return out;
}

// One "re" line only for a single five-point axis-aligned subpath back at its start, in
// either winding and from any corner; anything else point by point.
TEST(CaptureText, PathText)
{
    // For the rectangle, the corners (5,7) to (15,27) become "re" with the lower-left corner and
    // positive sizes, 10 = 15 - 5 and 20 = 27 - 7, whichever corner the path starts at. The
    // diamond's closing "0 5 l" line, written before "h", shows that close() adds a line back to
    // the start.
    const struct {
        const char* name;
        std::vector<Segment> path;
        const char* text;
    } cases[] = {
        {"rectangle", {{'m', {5, 7}}, {'l', {15, 7}}, {'l', {15, 27}}, {'l', {5, 27}}, {'h', {}}}, "5 7 10 20 re\n"},
        {"other winding", {{'m', {5, 7}}, {'l', {5, 27}}, {'l', {15, 27}}, {'l', {15, 7}}, {'h', {}}}, "5 7 10 20 re\n"},
        {"from the far corner", {{'m', {15, 27}}, {'l', {5, 27}}, {'l', {5, 7}}, {'l', {15, 7}}, {'h', {}}},
         "5 7 10 20 re\n"},
        {"open but back at start",
         {{'m', {5, 7}}, {'l', {15, 7}}, {'l', {15, 27}}, {'l', {5, 27}}, {'l', {5, 7}}}, "5 7 10 20 re\n"},
        {"diamond", {{'m', {0, 5}}, {'l', {5, 0}}, {'l', {10, 5}}, {'l', {5, 10}}, {'h', {}}},
         "0 5 m\n5 0 l\n10 5 l\n5 10 l\n0 5 l\nh\n"},
        {"open three sides", {{'m', {5, 7}}, {'l', {15, 7}}, {'l', {15, 27}}, {'l', {5, 27}}},
         "5 7 m\n15 7 l\n15 27 l\n5 27 l\n"},
        {"two rectangles",
         {{'m', {0, 0}}, {'l', {1, 0}}, {'l', {1, 1}}, {'l', {0, 1}}, {'h', {}},
          {'m', {2, 2}}, {'l', {3, 2}}, {'l', {3, 3}}, {'l', {2, 3}}, {'h', {}}},
         "0 0 m\n1 0 l\n1 1 l\n0 1 l\n0 0 l\nh\n2 2 m\n3 2 l\n3 3 l\n2 3 l\n2 2 l\nh\n"},
        {"curve then line", {{'m', {0, 0}}, {'c', {1, 2, 3, 4, 5, 6}}, {'l', {7, 8}}},
         "0 0 m\n1 2 3 4 5 6 c\n7 8 l\n"},
        {"empty", {}, ""},
    };
    // The case name is printed on failure, because the texts of different cases can look alike.
    for (const auto& c : cases)
        EXPECT_EQ(PathText(c.path), c.text) << c.name;
}

} // namespace
