#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "converter/text/text_run.h"

class EncodingBytes;
class HtmlFontTable;
class HtmlLinkTable;

// Whole-number part of v toward zero, saturating where a double leaves the 32-bit range.
int32_t TruncToInt(double v);
// Nearest whole number as the pdf2xml file rounds: the integer part of v + 0.5.
inline int32_t Nearest(double v) { return TruncToInt(v + 0.5); }

struct HtmlMargins {
    int32_t left = 0;
    int32_t top = 0;
    int32_t bottom = 0;
    int32_t right = 0;
};

// Margins of a page from the extent of its runs and the page's size.
HtmlMargins ComputeMargins(double minX, double minY, double maxX, double maxY, int32_t pageWidth, int32_t pageHeight);

// 1 bold, else 2 italic, else 0, from the run's font.
uint32_t RunStyle(const HtmlTextRun& run, const HtmlFontTable& fonts);

// The page's margin line and text elements: runs that continue each other exactly (same data
// line, top, font and height, starting where the element's width ends) form one element.
void WritePageElements(const HtmlTextRun* runs, size_t count, int32_t pageWidth, int32_t pageHeight,
                       const HtmlFontTable& fonts, const HtmlLinkTable& links, const EncodingBytes& encoding,
                       std::string& out);
