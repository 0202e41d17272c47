/*
 * Judges a shape's box in twips against its page, pulls edges lying more than a page's size beyond
 * it back onto the page, and reports shapes that are left out to the running job. The checks use
 * 64-bit spans, and Outside is tested before FarBeyond.
 */
#include "xml2rtf/shapes/shape_box.h"

#include "platform/format.h"
#include "xml2rtf/base/convert_para.h"
#include "xml2rtf/base/current_job.h"

#include <string>

namespace {

// In 64 bits: a box at the integer limit is compared without overflow.
struct Span {
    int64_t low;
    int64_t high;
    int64_t size;

    // Touching an edge counts as on the page: with size 100, high 0 or low 100 is not outside.
    bool Outside() const { return high < 0 || low > size; }
    // With size 100, a low of -150 or a high of 250 is far beyond.
    bool FarBeyond() const { return low < -size || high > 2 * size; }
};

} // namespace

ShapeBoxFit FitShapeBox(const CRect& box, int32_t pageWidth, int32_t pageHeight)
{
    const Span x{box.left, box.right, pageWidth};
    const Span y{box.top, box.bottom, pageHeight};
    if (x.Outside() || y.Outside())
        return ShapeBoxFit::kOutside;
    if (x.FarBeyond() || y.FarBeyond())
        return ShapeBoxFit::kFarBeyond;
    return ShapeBoxFit::kOnPage;
}

CRect ClampShapeBox(const CRect& box, int32_t pageWidth, int32_t pageHeight)
{
    CRect clamped = box;
    // In 64 bits, doubling or negating a 32-bit page size cannot overflow.
    if (static_cast<int64_t>(box.left) < -static_cast<int64_t>(pageWidth))
        clamped.left = 0;
    if (static_cast<int64_t>(box.top) < -static_cast<int64_t>(pageHeight))
        clamped.top = 0;
    if (static_cast<int64_t>(box.right) > 2 * static_cast<int64_t>(pageWidth))
        clamped.right = pageWidth;
    if (static_cast<int64_t>(box.bottom) > 2 * static_cast<int64_t>(pageHeight))
        clamped.bottom = pageHeight;
    return clamped;
}

void ReportShapeOffPage(int32_t code, std::string_view what)
{
    CConvertPara* para = CurrentJobPara();
    if (!para)
        return;
    // %.*s is used because a string_view need not end in a null character.
    const std::string text = StrFormat("Page %d, %.*s left out: it lies outside the page.", para->m_nCurPage,
                                       static_cast<int>(what.size()), what.data());
    para->OnNotice(code, text.c_str());
}
