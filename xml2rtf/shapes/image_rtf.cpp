// A picture record as an RTF picture shape: floating behind the text, placed on the page,
// its picture the hexadecimal JPEG copy.
#include "xml2rtf/base/convert_para.h"
#include "xml2rtf/base/current_job.h"
#include "xml2rtf/base/units.h"
#include "xml2rtf/rtf/document.h"
#include "xml2rtf/rtf/page.h"
#include "xml2rtf/shapes/image.h"
#include "xml2rtf/shapes/shape_box.h"
#include "xml2rtf/shapes/shape_list.h"

#include "platform/format.h"

#include <cmath>
#include <utility>

namespace {

// Top-down rectangle in layout units, not yet rounded; w and h are never negative when
// PlacePicture returns it.
struct PictureBox {
    double left;
    double top;
    double w;
    double h;
};

// The picture's rectangle on a page W wide and H high, top-down, from its origin (x, y
// upwards), matrix, placement code and rotation.
PictureBox PlacePicture(double W, double H, double x, double y, const float m[4], int32_t code,
                        int32_t rotation)
{
    const double a = m[0], b = m[1], c = m[2], d = m[3];
    double left = x;
    // The origin's y runs upwards, so its distance from the top is H - y: H 792 and y 700 give top
    // 92.
    double top = std::fabs(H - y);
    // Distance from the origin to the right edge, read by the cases that set left to W - (w + xr).
    const double xr = std::fabs(W - x);
    // Width adds both a and b terms, so a matrix with a = 0 still gets its extent from b.
    double w = std::fabs(a) + std::fabs(b);
    double h = std::fabs(d);
    // h truncates to 0.
    if (h < 1.0)
        h = std::fabs(c) + std::fabs(d);

    // These code and rotation pairs exchange w and h before the placement cases read them.
    const bool quarter = rotation == 90 || rotation == 270;
    if ((code == 2 && quarter) || (code == 3 && rotation == 0) ||
        (code == 4 && (rotation == 0 || rotation == 180)) || (code == 5 && quarter))
        std::swap(w, h);

    // Codes not listed keep left = x and top = H - y unless the checks after the switch change
    // them.
    switch (code) {
    case 2:
        if (rotation == 90) {
            left = W - (w + xr);
        } else if (rotation == 180) {
            left = left - w;
            top = H - y;
        }
        break;
    case 3:
        if (rotation == 90) {
            left = W - (w + xr);
        } else if (rotation == 180) {
            left = W - (w + xr);
            top = top - h;
        } else if (rotation == 270) {
            top = top - h;
        }
        break;
    case 4:
        if (rotation == 0) {
            left = left - w;
            top = top - h;
        } else if (rotation == 90) {
            top = top - h;
        } else if (rotation == 270) {
            left = W - (w + xr);
        }
        break;
    case 5:
        if (rotation == 90) {
            left = W - xr;
        } else if (rotation == 180) {
            left = left - w;
            top = H - y;
        } else if (rotation == 270) {
            left = xr;
            top = top - h;
        } else if (h >= 0) {
            top = top - h;
        } else {
            h = std::fabs(h);
        }
        break;
    default:
        break;
    }
    // Code 500 takes y as the top, whatever the case above set.
    if (code == 500)
        top = y;
    // An unsheared matrix with positive d, code 2 and rotation other than 90 moves the top up by
    // h: x 100, y 700, a 200, d 150 on a 792-high page gives left 100, top 92 - 150 = -58, w 200,
    // h 150.
    if (b == 0 && c == 0 && d > 0 && code == 2 && rotation != 90) {
        if (h > 0)
            top = top - h;
        else
            h = std::fabs(h);
    }
    if (h < 0)
        h = std::fabs(h);
    return {left, top, w, h};
}

// Adds a half and truncates toward zero before converting: 2.5 becomes 3 and 2.4 becomes 2.
int32_t ToTwips(double value)
{
    return XmlToTwipsD(std::trunc(value + 0.5));
}

} // namespace

void CRtfImage::WriteRtf(std::string& out, TSafeHandle<CRtfDocument> document) const
{
    out.clear();
    const CConvertPara* para = CurrentJobPara();
    // Nothing is written when the job skips Ghostscript, there is no document or page, or no
    // hexadecimal copy was made.
    if ((para && para->m_bSkipGhostscript) || !document || !document->m_pPage || m_strHexFile.empty())
        return;
    const CRect& rect = document->m_pPage->m_rcPage;
    const double W = static_cast<double>(static_cast<uint32_t>(rect.right) - static_cast<uint32_t>(rect.left));
    const double H = static_cast<double>(static_cast<uint32_t>(rect.bottom) - static_cast<uint32_t>(rect.top));
    const PictureBox placed = PlacePicture(W, H, m_dPosX, m_dPosY, m_fMatrix, m_nPlacement, m_nRotation);
    const CRect box(ToTwips(placed.left), ToTwips(placed.top), ToTwips(placed.left + placed.w),
                    ToTwips(placed.top + placed.h));
    // Brought back to the page, the picture would be squeezed: it is left out.
    if (FitShapeBox(box, XmlToTwips(rect.Width()), XmlToTwips(rect.Height())) != ShapeBoxFit::kOnPage) {
        ReportShapeOffPage(CConvertPara::kNoticePictureLeftOut, StrFormat("picture %d", m_nSeq + 1));
        return;
    }

    // The id is taken before the picture text is read and is the one written as \shplid below.
    ++g_nextShapeId;
    std::string picture;
    ReadHexPictureText(*this, picture);
    // An unreadable or empty hexadecimal copy leaves out empty.
    if (picture.empty())
        return;

    out.reserve(picture.size() + 512);
    StrAppendFormat(out, "{\\shp\n{\\*\\shpinst\n\\shpleft%d\\shptop%d\\shpright%d\\shpbottom%d\n", box.left,
                    box.top, box.right, box.bottom);
    // In the page's shape layer, a header, and stacked by its place in the file, as drawings are.
    StrAppendFormat(out, "\\shpfhdr1\\shpwr3\\shpwrk0\\shpfblwtxt1\\shplid%d\\shpbxpage\\shpbypage\n",
                    g_nextShapeId);
    StrAppendFormat(out, "\\absh%d\\absw%d", XmlToTwips(rect.Height()), XmlToTwips(rect.Width()));
    out += "{\\sp{\\sn shapeType}{\\sv 75}}\n"
           "{\\sp{\\sn fFlipH}{\\sv 0}}\n"
           "{\\sp{\\sn fFlipV}{\\sv 0}}\n"
           "{\\sp{\\sn pibFlags}{\\sv 2}}\n"
           "{\\sp{\\sn fLine}{\\sv 0}}{\\sp{\\sn fEditedWrap}{\\sv 0}}\n"
           "{\\sp{\\sn fBehindDocument}{\\sv 1}}\n"
           "{\\sp{\\sn pib}{\\sv {\\pict\n"
           "\\jpegblip\n";
    // The hexadecimal text goes in as it is, after \jpegblip, so the copy has to hold JPEG bytes.
    out += picture;
    // Five braces close, in order, the pict, sv, sp, shpinst and shp groups opened above.
    out += "}\n}}}}";
}
