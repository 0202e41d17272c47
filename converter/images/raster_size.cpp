/*
 * Caps each side of a picture at what its box shows at 1200 dots per inch of 108-unit inches, then
 * scales both sides down evenly when their product passes 16 million.
 */
#include "converter/images/raster_size.h"

#include <algorithm>
#include <cmath>

CRasterSize CRasterSize::For(double width, double height, const float m[4])
{
    if (!(width > 0) || !(height > 0))
        return {width, height};
    constexpr double kUnitsPerInch = 108;
    auto shown = [](double side, double boxSide) {
        if (!(boxSide > 0))
            return side;
        // A box side of 216 units (two inches) allows ceil(216 × 1200 / 108) = 2400 pixels, so a
        // 5000-pixel side becomes 2400 while a 1000-pixel side stays 1000.
        return std::min(side, std::max(1.0, std::ceil(boxSide * kMostDotsPerInch / kUnitsPerInch)));
    };
    CRasterSize size{shown(width, std::hypot(m[0], m[1])), shown(height, std::hypot(m[2], m[3]))};
    if (size.width * size.height > kMostPixels) {
        // For 8000 × 4000 (32M) the scale is √0.5 ≈ 0.7071, giving 5656 × 2828 = 15,995,168
        // pixels.
        const double scale = std::sqrt(kMostPixels / (size.width * size.height));
        // Not a pixel less for the rounding of the square root.
        size.width = std::max(1.0, std::floor(size.width * scale + 1e-6));
        size.height = std::max(1.0, std::floor(size.height * scale + 1e-6));
    }
    return size;
}
