#include "converter/text/drawn_glyphs.h"

#include <cmath>

namespace {

// Size classes are powers of two of the tolerance; the grid cell of a class is that power,
// so the glyphs within tolerance of a point lie in at most two cells each way.
constexpr int kFinestClass = -8;
constexpr int kCoarsestClass = 40;

int SizeClass(double tolerance)
{
    int exponent = 0;
    std::frexp(tolerance, &exponent);
    return exponent < kFinestClass ? kFinestClass : exponent > kCoarsestClass ? kCoarsestClass : exponent;
}

int64_t CellOf(double v, double cell)
{
    const double c = std::floor(v / cell);
    // Far off the page all glyphs share the outermost cells; they are still compared exactly.
    return c < -1e9 ? int64_t(-1e9) : c > 1e9 ? int64_t(1e9) : static_cast<int64_t>(c);
}

} // namespace

size_t DrawnGlyphs::CellHash::operator()(const Cell& c) const
{
    uint64_t h = c.codePoint;
    h = h * 1000003u + static_cast<uint64_t>(c.sizeClass - kFinestClass);
    h = h * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(c.x);
    h = h * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(c.y);
    return static_cast<size_t>(h ^ (h >> 29));
}

void DrawnGlyphs::Clear()
{
    m_glyphs.clear();
    m_cells.clear();
}

bool DrawnGlyphs::Add(uint32_t codePoint, double x, double y, double size, size_t run)
{
    Glyph glyph{x, y, run, -1};
    const double tolerance = kSamePlace * std::fabs(size);
    if (!(tolerance > 0) || !std::isfinite(tolerance) || !std::isfinite(x) || !std::isfinite(y)) {
        m_glyphs.push_back(glyph);
        return false;
    }
    const int sizeClass = SizeClass(tolerance);
    const double cell = std::ldexp(1.0, sizeClass);
    for (int64_t cx = CellOf(x - tolerance, cell); cx <= CellOf(x + tolerance, cell) && glyph.match < 0; ++cx)
        for (int64_t cy = CellOf(y - tolerance, cell); cy <= CellOf(y + tolerance, cell) && glyph.match < 0; ++cy) {
            const auto found = m_cells.find(Cell{codePoint, sizeClass, cx, cy});
            if (found == m_cells.end())
                continue;
            for (size_t i : found->second) {
                const Glyph& g = m_glyphs[i];
                if (g.run != run && std::fabs(g.x - x) < tolerance && std::fabs(g.y - y) < tolerance) {
                    glyph.match = static_cast<int64_t>(i);
                    break;
                }
            }
        }
    if (glyph.match < 0)
        m_cells[Cell{codePoint, sizeClass, CellOf(x, cell), CellOf(y, cell)}].push_back(m_glyphs.size());
    m_glyphs.push_back(glyph);
    return glyph.match >= 0;
}

bool DrawnGlyphs::IsRedraw(size_t i) const
{
    const int64_t match = m_glyphs[i].match;
    if (match < 0)
        return false;
    // Drawn again right after its match, or after another redraw of it: a glyph drawn twice or
    // more in a row.
    const int64_t previous = static_cast<int64_t>(i) - 1;
    if (previous == match || (previous >= 0 && m_glyphs[i - 1].match == match))
        return true;
    // Within a string drawn again: the glyph before or after it redraws its match's neighbour.
    if (previous >= 0 && match > 0 && m_glyphs[i - 1].match == match - 1)
        return true;
    return i + 1 < m_glyphs.size() && m_glyphs[i + 1].match == match + 1;
}

std::vector<bool> DrawnGlyphs::RedrawnRuns(size_t count) const
{
    std::vector<bool> redrawn(count, false);
    std::vector<bool> seen(count, false);
    for (size_t i = 0; i < m_glyphs.size(); ++i) {
        const size_t run = m_glyphs[i].run;
        if (run >= count)
            continue;
        const bool redraw = IsRedraw(i);
        redrawn[run] = seen[run] ? redrawn[run] && redraw : redraw;
        seen[run] = true;
    }
    return redrawn;
}
