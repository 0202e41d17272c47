#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

// The glyphs drawn on the page so far, to recognise one drawn again at (nearly) the same place:
// fake bold draws the same text two to four times, a fraction of a point apart. Device units.
class DrawnGlyphs {
public:
    // Offsets below this share of the glyph's size, across and along the line, are the same place.
    static constexpr double kSamePlace = 0.1;

    void Clear() { m_cells.clear(); }

    // True when the code point was drawn before by another run (another text operation, or a
    // jump back within one) at the same place for a glyph of that size; otherwise the glyph
    // is remembered and false. Glyphs of one run never match each other, so kerned or
    // overlapping repeats within a string (a rule of underscores) stay.
    bool DrawnBefore(uint32_t codePoint, double x, double y, double size, size_t run);

private:
    struct Glyph {
        double x;
        double y;
        size_t run;
    };
    // A code point in a size class and a grid cell as large as that class's tolerance or larger.
    struct Cell {
        uint32_t codePoint;
        int sizeClass;
        int64_t x;
        int64_t y;
        bool operator==(const Cell&) const = default;
    };
    struct CellHash {
        size_t operator()(const Cell& c) const;
    };
    std::unordered_map<Cell, std::vector<Glyph>, CellHash> m_cells;
};
