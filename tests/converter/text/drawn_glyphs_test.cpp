#include "converter/text/drawn_glyphs.h"

#include <gtest/gtest.h>

namespace {

// A glyph at (100, 200) of size 15 by run 0, then one more glyph each time; those not drawn
// before are remembered too.
TEST(DrawnGlyphs, SameCodePointOfAnotherRunWithinATenthOfItsSize)
{
    struct Case {
        uint32_t codePoint;
        double x;
        double y;
        double size;
        size_t run;
        bool drawnBefore;
    };
    const Case cases[] = {
        {'A', 100, 200, 15, 1, true},
        {'A', 101.4, 198.6, 15, 1, true},
        {'A', 98.6, 201.4, 15, 2, true},
        // A tenth of the size away, either way, is another place.
        {'A', 101.5, 200, 15, 1, false},
        {'A', 100, 198.5, 15, 1, false},
        // The same run draws its repeats on purpose; another character is another glyph.
        {'A', 99.9, 200, 15, 0, false},
        {'B', 100, 200, 15, 1, false},
        // The tolerance grows with the glyph: a glyph of size 150 is matched 14 units away.
        {'A', 114, 200, 150, 1, false},
        {'A', 128, 200, 150, 2, true},
        // No size, no tolerance; positions far off the page are still compared exactly.
        {'A', 100, 200, 0, 1, false},
        {'C', 5e12, 200, 15, 0, false},
        {'C', 5e12 + 1, 200, 15, 1, true},
        {'C', 6e12, 200, 15, 1, false},
    };
    DrawnGlyphs glyphs;
    ASSERT_FALSE(glyphs.DrawnBefore('A', 100, 200, 15, 0));
    for (const Case& c : cases)
        EXPECT_EQ(glyphs.DrawnBefore(c.codePoint, c.x, c.y, c.size, c.run), c.drawnBefore)
            << char(c.codePoint) << " " << c.x << " " << c.y << " " << c.size;
    glyphs.Clear();
    EXPECT_FALSE(glyphs.DrawnBefore('A', 100, 200, 15, 1));
}

} // namespace
