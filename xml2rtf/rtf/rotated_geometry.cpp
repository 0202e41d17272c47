#include "platform/rect.h"
#include "platform/wrap_int.h"
#include "xml2rtf/base/units.h"
#include "xml2rtf/model/xml_text.h"
#include "xml2rtf/rtf/page.h"
#include "xml2rtf/rtf/rotated_text.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

CRotatedTextState g_rotatedText;

namespace {

// Degrees to radians with the value of pi the placement has always used.
double Radians(double degrees)
{
    return degrees * 3.14 / 180.0;
}

// Truncated toward zero; out of range (or not a number) gives the integer minimum, as the
// twips conversion does.
int32_t TruncToInt32(double value)
{
    const double truncated = std::trunc(value);
    if (!(truncated >= std::numeric_limits<int32_t>::min() && truncated <= std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(truncated);
}

// The box moved so that its centre lies at distance d from the centre c, dx and dy being the
// direction's components (y growing downward); its size stays.
void CentreAt(CRect& box, int32_t cx, int32_t cy, double dx, double dy)
{
    const int32_t halfWidth = box.Width() / 2;
    const int32_t halfHeight = box.Height() / 2;
    const double x = cx + dx;
    const double y = cy + dy;
    box.top = TruncToInt32(y - halfHeight);
    box.bottom = TruncToInt32(y + halfHeight);
    box.left = TruncToInt32(x - halfWidth);
    box.right = TruncToInt32(x + halfWidth);
}

int32_t CentreX(const CRect& box)
{
    return WrapAdd(box.left, box.right) / 2;
}

int32_t CentreY(const CRect& box)
{
    return WrapAdd(box.top, box.bottom) / 2;
}

// Text turned by 90 degrees continues the previous one: a steep one directly above it,
// unless both started at the same height; any other one up and to the right along its angle.
void PlaceAfter90(CRect& box, const CRect& previous, int32_t previousRawTop, int32_t angle)
{
    const int32_t height = box.Height();
    if (angle == 90) {
        if (previousRawTop != box.top) {
            box.bottom = previous.top;
            box.top = WrapSub(previous.top, height);
        }
        return;
    }
    const int32_t distance = WrapAdd(previous.Height(), height) / 2;
    const double theta = Radians(angle);
    CentreAt(box, CentreX(previous), CentreY(previous), distance * std::cos(theta), -(distance * std::sin(theta)));
}

// Text turned by 270 degrees continues the previous one down along its angle.
void PlaceAfter270(CRect& box, const CRect& previous, int32_t distance, int32_t angle)
{
    const double phi = Radians(90.0 - static_cast<double>(std::llabs(angle)));
    CentreAt(box, CentreX(previous), CentreY(previous), distance * std::sin(phi), distance * std::cos(phi));
}

void Remember(int32_t rawTop, const CRect& box, int32_t angle)
{
    g_rotatedText.m_nPrevRawTop = rawTop;
    g_rotatedText.m_rcPrevBox = box;
    g_rotatedText.m_nPrevAngle = angle;
}

// A rotated text continues the previous one only in the same column of the page: elsewhere
// (another column, far above) placing it after the previous would move it off its place.
bool SameColumn(const CRect& box, const CRect& previous)
{
    return box.left < previous.right && previous.left < box.right;
}

bool IsSteep270(int32_t angle)
{
    return (angle >= -89 && angle <= -46) || (angle >= 270 && angle <= 314);
}

} // namespace

int32_t CRtfXmlText::WordArtAngle() const
{
    // The extraction writes Angle 0 for all text: text turned by 90 degrees is then steep text.
    return m_nRotation == 90 && m_nAngle == 0 ? 90 : m_nAngle;
}

CRect CRtfXmlText::GetRotatedGeometry()
{
    // Positions are on the page as displayed, turned page or not.
    if (!m_page)
        return {};

    const CRect& text = m_rcText;
    const int32_t width = text.Width();
    const int32_t height = text.Height();
    const int32_t angle = WordArtAngle();
    CRotatedTextState& state = g_rotatedText;
    CRect box;
    switch (m_nRotation) {
    case 0:
        return {};
    case 90:
        if (angle >= 46 && angle <= 90) {
            box.left = XmlToTwipsD(text.left - 0.55 * height);
            box.top = XmlToTwips(WrapSub(text.top, width));
            box.right = WrapAdd(box.left, XmlToTwips(height));
            box.bottom = WrapAdd(box.top, XmlToTwips(WrapAdd(width, 2)));
            const int32_t rawTop = box.top;
            if (state.m_nPrevAngle != 0 && SameColumn(box, state.m_rcPrevBox))
                PlaceAfter90(box, state.m_rcPrevBox, state.m_nPrevRawTop, angle);
            Remember(rawTop, box, angle);
        } else if (angle >= 1 && angle <= 45) {
            box = CRect(XmlToTwips(text.left), XmlToTwipsD(0.87 * text.top), XmlToTwips(text.right),
                        XmlToTwipsD(0.87 * text.bottom));
            Remember(box.top, box, angle);
        } else {
            // No box; the raw top of the last remembered element stays.
            state.m_rcPrevBox = CRect();
            state.m_nPrevAngle = angle;
        }
        return box;
    case 270: {
        int32_t distance = 0;
        if (IsSteep270(angle)) {
            box.left = XmlToTwips(text.left);
            box.top = XmlToTwips(text.top);
            box.right = WrapAdd(box.left, XmlToTwips(WrapAdd(height, 2)));
            box.bottom = WrapAdd(box.top, XmlToTwipsD(1.4 * width + 2));
            distance = WrapAdd(state.m_rcPrevBox.Height(), box.Height()) / 2;
        } else {
            box = CRect(XmlToTwips(text.left), XmlToTwips(text.top), XmlToTwips(text.right), XmlToTwips(text.bottom));
            distance = WrapAdd(state.m_rcPrevBox.Width(), box.Width()) / 2;
        }
        const int32_t rawTop = box.top;
        if (state.m_nPrevAngle != 0 && SameColumn(box, state.m_rcPrevBox))
            PlaceAfter270(box, state.m_rcPrevBox, distance, angle);
        Remember(rawTop, box, angle);
        return box;
    }
    default: {
        // Turned upside down: the box reaches two and a half widths to the left of the text.
        const int32_t left = TruncToInt32(text.left - 2.5 * width - m_page->m_rcMargins.left);
        box.left = XmlToTwips(left);
        box.right = WrapAdd(box.left, XmlToTwipsD(2.5 * width));
        box.top = XmlToTwips(text.top);
        box.bottom = WrapAdd(box.top, XmlToTwips(height));
        return box;
    }
    }
}
