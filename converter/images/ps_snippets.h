#pragma once
#include <string_view>

// The pieces of PostScript the image filter searches for and writes around one picture.

// Colour-space keywords that open an image block, tried in this order; "/CIEBasedDEF" also
// finds "/CIEBasedDEFG".
inline constexpr std::string_view g_psColorSpaceKeywords =
    "/DeviceRGB /CIEBasedABC /DeviceGray /DeviceBasedA /CIEBasedDEF /CIEBasedDEFG /DeviceCMYK /ImageType";

// The line that ends an image's data.
inline constexpr std::string_view g_psEndOfData = "%-EOD-";

// The line after the image operator of a picture whose data the PostScript holds in memory.
inline constexpr std::string_view g_psImageDataEnd = "pop pop pop";

// Starts the page of a one-image file, after the template's setup.
inline constexpr std::string_view g_psPageStart =
    "\n%%EndSetup\n%%Page: 1 1\n%%BeginPageSetup\n%%PageOrientation: Portrait\npdfStartPage\n"
    "%%EndPageSetup\n[] 0 d\n0 i\n0 j\n0 J\n10 M\n1 w\n0 g\n0 G\nq";

// Ends the page and the file; its "%-EOD-" ends the copied image data.
inline constexpr std::string_view g_psPageEnd =
    "\n%-EOD-\nQ\n[1 0 0 1 0 0] Tm\n0 0 Td\n300.75 466.5 Td\n0 g\n0 Tc\n-0.1875 Tw\n/F10_0 9.75 Tf\n"
    "showpage\n%%PageTrailer\npdfEndPage\n%%Trailer\nend\n%%DocumentSuppliedResources:\n%%EOF";

// Tags of the template and the one-image file at which the filter inserts lines.
inline constexpr std::string_view g_psPageSizeTag = "%%PageSizeTag";
inline constexpr std::string_view g_psOrientationTag = "%%PageOrientation:";
inline constexpr std::string_view g_psImageMatrixTag = "%%ImageMatrixTag1";
