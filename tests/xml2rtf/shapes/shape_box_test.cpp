/*
 * Runs FitShapeBox and ClampShapeBox on boxes against a page 1000 by 2000 twips. A box that
 * reaches no more than one page width or height past any edge counts as on the page and clamps to
 * itself. One that reaches further is far beyond, and clamping pulls its far edges onto the page.
 * A box wholly past an edge is outside.
 */
#include "xml2rtf/shapes/shape_box.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

// The full int32_t range shows that even the widest box is judged far beyond and clamped onto the
// page.
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// Boxes in twips against a page 1000 wide and 2000 high.
TEST(ShapeBox, FitAgainstThePage)
{
    // Each case gives the box, the fit it must get and the box ClampShapeBox must return for it.
    const struct {
        CRect box;
        ShapeBoxFit fit;
        CRect clamped;
    } cases[] = {
        {{10, 20, 900, 1900}, ShapeBoxFit::kOnPage, {10, 20, 900, 1900}},
        {{0, 0, 0, 0}, ShapeBoxFit::kOnPage, {0, 0, 0, 0}},
        {{1000, 2000, 1000, 2000}, ShapeBoxFit::kOnPage, {1000, 2000, 1000, 2000}},   // on the edges
        {{-1000, -2000, 2000, 4000}, ShapeBoxFit::kOnPage, {-1000, -2000, 2000, 4000}}, // a page beyond
        {{-1001, 20, 900, 1900}, ShapeBoxFit::kFarBeyond, {0, 20, 900, 1900}},
        {{10, -2001, 900, 4001}, ShapeBoxFit::kFarBeyond, {10, 0, 900, 2000}},
        {{10, 20, 2001, 1900}, ShapeBoxFit::kFarBeyond, {10, 20, 1000, 1900}},
        {{kMin, kMin, kMax, kMax}, ShapeBoxFit::kFarBeyond, {0, 0, 1000, 2000}},
        {{-50, 20, -1, 1900}, ShapeBoxFit::kOutside, {-50, 20, -1, 1900}},
        {{1001, 20, 1200, 1900}, ShapeBoxFit::kOutside, {1001, 20, 1200, 1900}},
        {{10, 2001, 900, 2100}, ShapeBoxFit::kOutside, {10, 2001, 900, 2100}},
        {{10, kMin, 900, kMin}, ShapeBoxFit::kOutside, {10, 0, 900, kMin}},
    };
    for (const auto& c : cases) {
        const CRect& b = c.box;
        // The corners are streamed so a failure names the box that caused it.
        EXPECT_EQ(FitShapeBox(b, 1000, 2000), c.fit) << b.left << " " << b.top << " " << b.right << " " << b.bottom;
        EXPECT_EQ(ClampShapeBox(b, 1000, 2000), c.clamped) << b.left << " " << b.top << " " << b.right << " " << b.bottom;
    }
}

} // namespace
