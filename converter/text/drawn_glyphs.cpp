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

bool DrawnGlyphs::DrawnBefore(uint32_t codePoint, double x, double y, double size, size_t run)
{
    const double tolerance = kSamePlace * std::fabs(size);
    if (!(tolerance > 0) || !std::isfinite(tolerance) || !std::isfinite(x) || !std::isfinite(y))
        return false;
    const int sizeClass = SizeClass(tolerance);
    const double cell = std::ldexp(1.0, sizeClass);
    for (int64_t cx = CellOf(x - tolerance, cell); cx <= CellOf(x + tolerance, cell); ++cx)
        for (int64_t cy = CellOf(y - tolerance, cell); cy <= CellOf(y + tolerance, cell); ++cy) {
            const auto found = m_cells.find(Cell{codePoint, sizeClass, cx, cy});
            if (found == m_cells.end())
                continue;
            for (const Glyph& g : found->second)
                if (g.run != run && std::fabs(g.x - x) < tolerance && std::fabs(g.y - y) < tolerance)
                    return true;
        }
    m_cells[Cell{codePoint, sizeClass, CellOf(x, cell), CellOf(y, cell)}].push_back({x, y, run});
    return false;
}
