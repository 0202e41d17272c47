#pragma once
#include <cstdint>
#include <vector>

class GfxState;

// A stretch of glyphs of one text operation, in one direction, without a gap. Device units.
struct HtmlTextRun {
    // Starts the run afresh at the state's text position; keeps the code point storage so a
    // run slot is reused without allocating.
    void Begin(const GfxState* state, double yMinA, double yMaxA, int fontIndexA);
    void AddChar(const GfxState* state, double x, double width, uint32_t codePoint);
    // Right-to-left runs drawn left to right are put in reading order.
    void EndRun();

    int Length() const { return static_cast<int>(codes.size()); }

    // Index of the page link holding the run, or -1.
    int link = -1;
    double xMin = 0;
    double xMax = 0;
    double yMin = 0;
    double yMax = 0;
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
