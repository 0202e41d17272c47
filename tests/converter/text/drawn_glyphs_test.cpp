/*
 * Tests DrawnGlyphs, which takes each glyph's code point, position, size and run number through
 * Add. RedrawnRuns(n) then answers with one flag per run, true where a run draws the same glyphs
 * again at nearly the same places. Add returns whether the glyph lies on an earlier like glyph.
 * Clear forgets every glyph, together with the runs they marked.
 */
#include "converter/text/drawn_glyphs.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Glyph {
    uint32_t codePoint;
    double x;
    double y;
    size_t run;
};

struct Scenario {
    const char* name;
    // Glyphs of size 15 (tolerance 1.5) in drawing order.
    std::vector<Glyph> glyphs;
    std::vector<bool> redrawn;
};

TEST(DrawnGlyphs, RunsThatDrawTheSameGlyphsAgainAtTheSamePlaces)
{
    // The tolerance is a tenth of the size, 1.5 here, and it holds per axis. The last run of the
    // second scenario sits 1.4 off on both axes, about 1.98 in a straight line, yet still counts.
    // Exactly 1.5 away counts as another place. 5e12 + 1 matches 5e12 while 6e12 does not, so
    // large coordinates are not rounded together.
    const Scenario scenarios[] = {
        {"a string drawn again a quarter point away",
         {{'A', 0, 0, 0}, {'B', 9, 0, 0}, {'A', 0.4, 0.4, 1}, {'B', 9.4, 0.4, 1}},
         {false, true}},
        {"three more times, either way",
         {{'A', 0, 0, 0}, {'B', 9, 0, 0}, {'A', -0.4, 0, 1}, {'B', 8.6, 0, 1}, {'A', 0, -0.4, 2}, {'B', 9, -0.4, 2},
          {'A', 1.4, 1.4, 3}, {'B', 10.4, 1.4, 3}},
         {false, true, true, true}},
        {"glyph by glyph, then again glyph by glyph",
         {{'T', 0, 0, 0}, {'w', 9, 0, 1}, {'o', 18, 0, 2}, {'T', 0.5, 0, 3}, {'w', 9.5, 0, 4}, {'o', 18.5, 0, 5}},
         {false, false, false, true, true, true}},
        {"one glyph drawn twice in a row", {{'Q', 0, 0, 0}, {'Q', 0, 0, 1}}, {false, true}},
        {"one glyph drawn four times in a row",
         {{':', 0, 0, 0}, {':', 0.4, 0, 1}, {':', 0, 0.4, 2}, {':', 0.4, 0.4, 3}},
         {false, true, true, true}},
        {"a tenth of the size away is another place",
         {{'Z', 0, 0, 0}, {'Z', 1.5, 0, 1}, {'Y', 0, 30, 2}, {'Y', 0, 31.5, 3}},
         {false, false, false, false}},
        // Overlapping text of two fields: a digit of one lies on the same digit of the other.
        {"one glyph of other text on the same glyph",
         {{'1', 0, 0, 0}, {'4', 8, 0, 0}, {'4', 16, 0, 0}, {'4', 16.3, 0, 1}, {'0', 24, 0, 1}, {'6', 32, 0, 1}},
         {false, false}},
        {"a single glyph of other text on the same glyph",
         {{'1', 0, 0, 0}, {'5', 8, 0, 1}, {'6', 16, 0, 2}, {'2', 1, 0, 3}, {'5', 8.2, 0, 4}, {'7', 16, 0, 5}},
         {false, false, false, false, false, false}},
        {"part of a run drawn again keeps the run",
         {{'A', 0, 0, 0}, {'B', 9, 0, 0}, {'A', 0.4, 0, 1}, {'B', 9.4, 0, 1}, {'C', 18.4, 0, 1}},
         {false, false}},
        // Repeats within one string are its text: kerned back onto itself, or a rule.
        {"glyphs of one run never match", {{'_', 0, 0, 0}, {'_', 0.5, 0, 0}, {'_', 1, 0, 0}}, {false}},
        {"other characters at the same place", {{'O', 0, 0, 0}, {'/', 0, 0, 1}}, {false, false}},
        {"far off the page positions still compare exactly",
         {{'C', 5e12, 0, 0}, {'C', 5e12 + 1, 0, 1}, {'C', 6e12, 0, 2}},
         {false, true, false}},
    };
    for (const Scenario& s : scenarios) {
        DrawnGlyphs glyphs;
        for (const Glyph& g : s.glyphs)
            glyphs.Add(g.codePoint, g.x, g.y, 15, g.run);
        // A run that adds a glyph, such as the C, stays unmarked. So does a one-glyph run whose
        // neighbouring runs match nothing, even though its 5 lies 0.2 from an earlier 5.
        EXPECT_EQ(glyphs.RedrawnRuns(s.redrawn.size()), s.redrawn) << s.name;
    }
}

TEST(DrawnGlyphs, ToleranceGrowsWithTheGlyphAndClearForgets)
{
    DrawnGlyphs glyphs;
    // Size 150 gives a tolerance of 15, so 114 against 100, 14 apart, matches. Size 0 never
    // matches, and a glyph of size 15 is not compared with glyphs of size 150.
    EXPECT_FALSE(glyphs.Add('A', 100, 200, 150, 0));
    EXPECT_TRUE(glyphs.Add('A', 114, 200, 150, 1)) << "within 15 of a glyph of size 150";
    EXPECT_FALSE(glyphs.Add('A', 100, 200, 0, 2)) << "no size, no tolerance";
    EXPECT_FALSE(glyphs.Add('A', 100, 200, 15, 3)) << "another size class";
    // After Clear, the run marked by the second Add is forgotten too, so both flags read false.
    glyphs.Clear();
    EXPECT_FALSE(glyphs.Add('A', 100, 200, 150, 1));
    EXPECT_EQ(glyphs.RedrawnRuns(2), (std::vector<bool>{false, false}));
}

} // namespace
