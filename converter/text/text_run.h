#pragma once
#include <cstdint>
#include <vector>

class GfxState;

// A stretch of glyphs of one text operation, in one direction, without a gap. Device units.
struct HtmlTextRun {
    // Starts the run afresh at the state's text position; keeps the code point storage so a
    // run slot is reused without allocating.
    void Begin(const GfxState* state, double yMinA, double yMaxA, int fontIndexA, double fontSizeA);
    // The glyph's origin and advance, in device units.
    void AddChar(const GfxState* state, double x, double y, double width, double height, uint32_t codePoint);
    // Right-to-left runs drawn left to right are put in reading order; a mirrored run, drawn
    // leftwards but upright, gets its box from left to right.
    void EndRun();

    int Length() const { return static_cast<int>(codes.size()); }
    // Text turned by a quarter, up or down the page: it advances along y.
    bool IsTurned() const { return direction == 3 || direction == 4; }

    // Index of the page link holding the run, or -1.
    int link = -1;
    double xMin = 0;
    double xMax = 0;
    double yMin = 0;
    double yMax = 0;
    // Along the base line of turned text: y of the first code point and the end of the last.
    double yStart = 0;
    double yEnd = 0;
    // The transformed font size the run was begun with.
    double fontSize = 0;
    std::vector<uint32_t> codes;
    int fontIndex = 0;
    int direction = 0;
    double charSpace = 0;
    double wordSpace = 0;
    double horizScaling = 1;
    double rise = 0;
    double leading = 0;
    int angle = 0;
};
