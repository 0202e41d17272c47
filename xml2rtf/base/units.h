#pragma once
#include <cstdint>

// The units of the layout engine. Positions and sizes of text are pdf2xml units, the device
// units of the 108 dots-per-inch rendering; the output is in twips (1/1440 inch).

// pdf2xml units to twips: × 13.6666, truncated toward zero, so pages come out about 2.5 per cent
// larger than the PDF page. A product beyond the 32-bit range gives INT32_MIN. While a page
// larger than 2375 units is written, the product is also scaled by the page's factor
// (CRtfPageScale).
int32_t XmlToTwips(int32_t value);
int32_t XmlToTwipsD(double value);
inline constexpr double kTwipsPerXmlUnit = 13.6666;

// For its lifetime, the twips conversions and the font sizes written are scaled by the factor of
// the page at hand (CRtfPage::ContentScale), so that a page larger than 2375 units is written to
// fit with everything on it, in one proportion. Set while a page is laid out for writing, written,
// and while its shapes are built; per thread.
class CRtfPageScale {
public:
    explicit CRtfPageScale(double factor);
    ~CRtfPageScale();
    CRtfPageScale(const CRtfPageScale&) = delete;
    CRtfPageScale& operator=(const CRtfPageScale&) = delete;

    // The factor in force: 1 outside such a page.
    static double Current();

private:
    double m_previous;
};
