#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Transformation from the path's user space to layout units, y growing upwards.
struct RtfMatrix {
    double a = 1.5;
    double b = 0;
    double c = 0;
    double d = 1.5;
    double e = 0;
    double f = 0;
};

// What the graphics-state and path lines of a captured path text say about its shapes.
struct RtfPathState {
    RtfMatrix matrix;
    int32_t rotation = 0;
    // Colours as red + 256 × green + 65536 × blue.
    int32_t fillColor = 0;
    int32_t strokeColor = 0;
    // In English Metric Units. A text without a width line keeps the width 1 at the usual scale.
    int32_t lineWidth = 12700;
    // 6 dashed, 0 solid.
    int32_t dashing = 0;
    // The "re", "m", "l", "c" and "h" lines after the last clip path, each ended by "\n".
    std::string pathLines;
    // "S", "Sf", "f" or "f*".
    std::string paintOp;
    bool strokes = false;
    bool fills = false;
};

// Reads a path text of the capturing device: its clip, graphics state, path and paint lines.
RtfPathState ReadPathText(std::string_view text);

// Rotation (0, 90, 180 or 270) that a matrix gives a path.
int32_t MatrixRotation(const RtfMatrix& matrix, int32_t rotation);

// The next non-empty line of text from pos on (lines end at "\n"): its start and its text, pos
// moved past it; false at the end of the text.
bool NextPathLine(std::string_view text, size_t& pos, size_t& start, std::string_view& line);
// Text split at blanks and tabs, empty pieces left out.
std::vector<std::string_view> SplitOperands(std::string_view text);
// The same into pieces, emptied first: for loops that split line after line.
void SplitOperands(std::string_view text, std::vector<std::string_view>& pieces);
// Decimal number at the start of the text; text that is no number reads as 0.
double ReadNumber(std::string_view text);
// Truncation toward zero; beyond the 32-bit range (and for no number) the integer minimum,
// as the processor's own conversion gives.
int32_t TruncToInt32(double value);

// Colour components from 0 to 1 (or CMYK inks) as red + 256 × green + 65536 × blue.
int32_t GrayToColor(double v);
int32_t RgbToColor(double r, double g, double b);
void CmykToRgb(float c, float m, float y, float k, int32_t& r, int32_t& g, int32_t& b);
