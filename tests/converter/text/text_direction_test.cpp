#include "converter/text/text_direction.h"

#include <GfxState.h>
#include <Page.h>
#include <gtest/gtest.h>

namespace {

TEST(ClassifyTextMatrix, GivesTheDirectionOfEachMatrix)
{
    struct Case {
        double m[4];
        int direction;
    };
    const Case cases[] = {
        {{1, 0, 0, 1}, 1},
        {{-1, 0, 0, -1}, 2},
        {{0, 1, -1, 0}, 4},
        {{0, -1, 1, 0}, 3},
        {{0.0005, 1, -1, 0.0005}, 4},
        {{1, 0, 0, -1}, 1},
        {{-1, 0, 0, 1}, 1},
        // Elements within 0.001 of zero count as zero.
        {{-1, 0.0009, -0.0009, -1}, 2},
        {{-1, 0.001, -0.001, -1}, 4},
        {{0.7, 0.7, -0.7, 0.7}, 4},
        {{-0.7, -0.7, 0.7, -0.7}, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyTextMatrix(c.m), c.direction) << c.m[0] << " " << c.m[1] << " " << c.m[2] << " " << c.m[3];
}

TEST(GetTextDirection, HebrewIsRightToLeftUnderAnyState)
{
    for (uint32_t u : {0x590u, 0x5D0u, 0x5FFu})
        EXPECT_EQ(GetTextDirection(u, nullptr), 2) << u;
    EXPECT_EQ(GetTextDirection(0x58F, nullptr), 1);
    EXPECT_EQ(GetTextDirection(0x600, nullptr), 1);
}

TEST(GetTextDirection, UprightTextOnAPageTurnedBy270RunsUp)
{
    PDFRectangle box(0, 0, 612, 792);
    struct Case {
        int rotate;
        int direction;
    };
    for (Case c : {Case{0, 1}, Case{90, 1}, Case{180, 1}, Case{270, 4}}) {
        GfxState state(108, 108, &box, c.rotate, true);
        EXPECT_EQ(GetTextDirection('A', &state), c.direction) << "rotate " << c.rotate;
        EXPECT_EQ(GetTextDirection(0x5D0, &state), 2) << "rotate " << c.rotate;
    }
    GfxState turned(108, 108, &box, 0, true);
    turned.setTextMat(0, -1, 1, 0, 0, 0);
    EXPECT_EQ(GetTextDirection('A', &turned), 3);
}

} // namespace
