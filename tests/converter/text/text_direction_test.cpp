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

// Directions are those the reader of the page sees: the page's /Rotate and a cm turn the text
// as the text matrix does, and a page turned back by its content is upright.
TEST(GetTextDirection, IsTheDirectionOnTheDisplayedPage)
{
    PDFRectangle box(0, 0, 612, 792);
    struct Case {
        int rotate;
        double cm[6];
        double tm[4];
        int direction;
    };
    const Case cases[] = {
        {0, {1, 0, 0, 1, 0, 0}, {1, 0, 0, 1}, 1},
        {90, {1, 0, 0, 1, 0, 0}, {1, 0, 0, 1}, 3},
        {180, {1, 0, 0, 1, 0, 0}, {1, 0, 0, 1}, 2},
        {270, {1, 0, 0, 1, 0, 0}, {1, 0, 0, 1}, 4},
        // Landscape content on turned pages, turned back by a cm or by the text matrix.
        {90, {0, 1, -1, 0, 595, 0}, {1, 0, 0, 1}, 1},
        {270, {1, 0, 0, 1, 0, 0}, {0, -1, 1, 0}, 1},
        {270, {1, 0, 0, 1, 0, 0}, {0, 1, -1, 0}, 2},
        {180, {-1, 0, 0, -1, 612, 792}, {1, 0, 0, 1}, 1},
        // A line turned against the turned page.
        {90, {0, 1, -1, 0, 595, 0}, {0, 1, -1, 0}, 4},
        // A cm that only scales changes nothing, however small; nor does a mirrored one.
        {0, {0.12, 0, 0, 0.12, 0, 0}, {0, -1, 1, 0}, 3},
        {0, {0.001, 0, 0, 0.001, 0, 0}, {-1, 0.0009, -0.0009, -1}, 2},
        {0, {1, 0, 0, -1, 0, 792}, {1, 0, 0, -1}, 1},
        // A cm that turns the text on an unturned page.
        {0, {0, 1, -1, 0, 300, 100}, {1, 0, 0, 1}, 4},
        // A degenerate cm leaves the text matrix to decide.
        {0, {0, 0, 0, 0, 0, 0}, {0, -1, 1, 0}, 3},
    };
    for (const Case& c : cases) {
        GfxState state(108, 108, &box, c.rotate, true);
        state.concatCTM(c.cm[0], c.cm[1], c.cm[2], c.cm[3], c.cm[4], c.cm[5]);
        state.setTextMat(c.tm[0], c.tm[1], c.tm[2], c.tm[3], 0, 0);
        EXPECT_EQ(GetTextDirection('A', &state), c.direction)
            << "rotate " << c.rotate << " cm " << c.cm[0] << " " << c.cm[1] << " tm " << c.tm[0] << " " << c.tm[1];
        EXPECT_EQ(GetTextDirection(0x5D0, &state), 2) << "rotate " << c.rotate;
    }
}

} // namespace
