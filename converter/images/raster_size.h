#pragma once

// How many pixels a picture is rasterised with: no more than its source has, nor than its box on
// the page shows at kMostDotsPerInch (above any real picture's resolution), nor than kMostPixels
// in all: a file may claim pictures of any size in a few bytes.
struct CRasterSize {
    static constexpr double kMostDotsPerInch = 1200;
    static constexpr double kMostPixels = 16'000'000;
    // Ghostscript reads every pixel of the source, whatever it makes of them: seconds for a
    // source larger than this (32768 x 32768), which is left out.
    static constexpr double kMostSourcePixels = double(1 << 30);

    double width;
    double height;

    // matrix: a, b, c, d of the picture's transformation, in units of the page printed at 108
    // dots per inch; its first column is where the rows of samples run, its second where the
    // columns do. A side that is not positive is kept as it is.
    static CRasterSize For(double width, double height, const float matrix[4]);
    bool CutsDown(double sourceWidth, double sourceHeight) const
    {
        return width != sourceWidth || height != sourceHeight;
    }
};
