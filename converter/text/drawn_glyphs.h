#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

// The glyphs drawn on the page, to recognise text drawn again at (nearly) the same place: fake
// bold draws a string two to four times, a fraction of a point apart. Device units.
class DrawnGlyphs {
public:
    // Offsets below this share of the glyph's size, across and along the line, are the same place.
    static constexpr double kSamePlace = 0.1;

    void Clear();

    // Logs a glyph of the run; true when the same code point was drawn before by another run
    // (another text operation, or a jump back within one) at the same place for a glyph of
    // that size. Glyphs of one run never match each other, so kerned or overlapping repeats
    // within a string (a rule of underscores) stay.
    bool Add(uint32_t codePoint, double x, double y, double size, size_t run);

    // Per run of the page (runs numbered 0 to count - 1 as given to Add): true when every glyph
    // of it redraws a glyph drawn before, in the same order. A glyph redraws its match when the
    // glyph drawn before it or after it redraws the neighbour of that match too, or when it
    // follows its match or another redraw of it directly; a glyph that happens to lie on a
    // glyph of overlapping other text (a digit of one number on the same digit of another) is
    // not a redraw.
    std::vector<bool> RedrawnRuns(size_t count) const;

private:
    struct Glyph {
        double x;
        double y;
        size_t run;
        // Index of the earlier glyph it lies on, or -1.
        int64_t match;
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

    bool IsRedraw(size_t glyph) const;

    // Every glyph in drawing order.
    std::vector<Glyph> m_glyphs;
    // The glyphs that lie on no earlier glyph, by cell.
    std::unordered_map<Cell, std::vector<size_t>, CellHash> m_cells;
};
