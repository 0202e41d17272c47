#pragma once
#include "platform/rect.h"

#include <cstdint>
#include <string_view>

// Where a shape's box, in twips, stands against its page, from (0, 0) to (width, height).
// LibreOffice moves a page's text on to the next page for a box far off the page, so a box
// that lies wholly outside the page is left out, and one that reaches more than a page's size
// beyond an edge is brought back to that edge.
enum class ShapeBoxFit {
    kOnPage,
    // Overlaps the page, but an edge lies more than a page's size beyond it.
    kFarBeyond,
    // Does not reach the page at all.
    kOutside,
};

ShapeBoxFit FitShapeBox(const CRect& box, int32_t pageWidth, int32_t pageHeight);

// The box with every edge that lies more than a page's size beyond the page moved onto the
// page's edge; the other edges stay.
CRect ClampShapeBox(const CRect& box, int32_t pageWidth, int32_t pageHeight);

// Tells the running job, once, that a shape of its current page was left out: "Page <n>,
// <what> left out: it lies outside the page." with the code the job's notices use for it.
void ReportShapeOffPage(int32_t code, std::string_view what);
