/*
 * Turns a captured path's lines into freeform geometry. ShapePoints reads lines up to the end of
 * one shape, mapping "m", "l" and "c" points and "re" corners to top-down page coordinates,
 * flattening curves and closing fills. ConvertPath runs that sub-path, or takes the freeform
 * m_pMerged points to, into vertex and segment lists and bounds, and passes on the offset where
 * the next shape starts, 0 when none.
 */
#include "xml2rtf/base/units.h"
#include "xml2rtf/rtf/page.h"
#include "xml2rtf/shapes/line.h"

#include "platform/format.h"
#include "platform/wrap_int.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view Trim(std::string_view text)
{
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The operands of an "m", "l" or "c" line as points; a missing y reads as 0.
void AddTransformedPoints(const std::vector<std::string_view>& operands, const RtfMatrix& m, double pageBottom,
                          RtfPointList& points)
{
    for (size_t i = 0; i < operands.size(); i += 2) {
        const double x = ReadNumber(operands[i]);
        const double y = i + 1 < operands.size() ? ReadNumber(operands[i + 1]) : 0.0;
        // Each pair is mapped by the matrix, then y is flipped to run down from pageBottom.
        points.push_back({m.a * x + m.c * y + m.e, pageBottom - (m.b * x + m.d * y + m.f)});
    }
}

// Per sub-path a move-to, a line segment per further point and a close mark when it ends
// where it began; one end mark after all.
std::string SegmentList(const std::vector<RtfPointList>& subpaths)
{
    // count matches the entries written below: the move-to, two per further point, one more, an
    // optional close, and the end mark counted up front; a closed five-point sub-path gives 1 + 8
    // + 1 + 1 = 11, 12 with the end mark.
    size_t count = 1;
    size_t points = 0;
    for (const RtfPointList& subpath : subpaths) {
        count += 2 * subpath.size() + (PointsEqual(subpath.front(), subpath.back()) ? 1 : 0);
        points += subpath.size();
    }
    std::string list = StrFormat("2;%d;", static_cast<int>(count));
    list.reserve(list.size() + 8 * points + 8 * subpaths.size() + 8);
    for (const RtfPointList& subpath : subpaths) {
        list += "16384;";
        for (size_t i = 1; i < subpath.size(); ++i)
            list += "45824;1;";
        list += "45824;";
        if (PointsEqual(subpath.front(), subpath.back()))
            list += "24577;";
    }
    list += "32768";
    return list;
}

int32_t RoundToUnit(double value)
{
    return TruncToInt32(value + 0.5);
}

} // namespace

void CRtfLine::AddRectangle(const std::vector<std::string_view>& operands, const RtfMatrix& m, double pageHeight,
                            RtfPointList& points, bool& thin)
{
    double x = operands.size() > 0 ? ReadNumber(operands[0]) : 0.0;
    double y = operands.size() > 1 ? ReadNumber(operands[1]) : 0.0;
    double w = operands.size() > 2 ? ReadNumber(operands[2]) : 0.0;
    double h = operands.size() > 3 ? ReadNumber(operands[3]) : 0.0;
    // A negative width or height is folded so that (x, y) is the low corner: x 10 and w -4 become
    // x 6 and w 4.
    if (w < 0) {
        x += w;
        w = -w;
    }
    if (h < 0) {
        y += h;
        h = -h;
    }
    const double X = m.a * x + m.c * y + m.e;
    const double Yr = m.b * x + m.d * y + m.f;
    // A is the extent added to y, B the one added to x.
    double A = 0;
    double B = 0;
    RtfPoint p0;
    // Each rotation sets the y extent A, the x extent B and the first corner p0, and marks the
    // rectangle thin when an extent is small: 0 to 2 in the rotated cases, nonzero and below 2 in
    // the default one.
    switch (m_nRotation) {
    case 90:
        A = std::fabs(m.b) * w;
        B = std::fabs(m.c) * h;
        p0 = {X, pageHeight - Yr};
        thin = thin || (A >= 0 && A <= 2) || (B >= 0 && B <= 2);
        break;
    case 180:
        A = std::fabs(m.d) * h;
        B = std::fabs(m.a) * w;
        p0 = {X - B, pageHeight - Yr};
        thin = thin || (B >= 0 && B <= 2) || (A >= 0 && A <= 2);
        break;
    case 270:
        A = std::fabs(m.b) * w;
        B = std::fabs(m.c) * h;
        p0 = {X - B, pageHeight - Yr - A};
        thin = thin || (A >= 0 && A <= 2) || (B >= 0 && B <= 2);
        break;
    default:
        A = std::fabs(m.d) * h;
        B = m.a * w;
        p0 = {X, m.d >= 0 ? pageHeight - Yr - A : pageHeight - Yr};
        thin = thin || (B != 0 && B < 2) || (A != 0 && A < 2);
        break;
    }
    // Five corners walk the outline back to p0, closing it without an "h"; ClipPoint returns true
    // in every case, so all five are kept, moved into the clip box when one is set.
    const RtfPoint corners[] = {p0, {p0.x, p0.y + A}, {p0.x + B, p0.y + A}, {p0.x + B, p0.y}, p0};
    for (RtfPoint corner : corners)
        if (ClipPoint(corner))
            points.push_back(corner);
}

RtfPointList CRtfLine::ShapePoints(TSafeHandle<CRtfPage> page, std::string_view text, const RtfMatrix& matrix,
                                   const std::string& paintOp, size_t& next, bool& thin)
{
    // page is dereferenced without a check, so the caller must pass one.
    const CRect& pageRect = page->m_rcPage;
    // Points of "m", "l" and "c" are flipped against the page's bottom, rectangle corners against
    // its height.
    const double pageBottom = pageRect.bottom;
    const double pageHeight = pageRect.Height();

    RtfPointList points;
    RtfPointList linePoints;
    std::vector<std::string_view> operands;
    bool afterClose = false;
    size_t pos = 0;
    size_t start = 0;
    std::string_view raw;
    if (!NextPathLine(text, pos, start, raw))
        return {};
    for (;;) {
        // The operator is the last word of the trimmed line and the words before it its operands:
        // "10 20 m" gives op "m" with operands 10 and 20.
        const std::string_view line = Trim(raw);
        const size_t blank = line.rfind(' ');
        const std::string_view op = blank == std::string_view::npos ? line : line.substr(blank + 1);
        SplitOperands(blank == std::string_view::npos ? std::string_view() : line.substr(0, blank), operands);
        linePoints.clear();
        if (op == "m" || op == "l" || op == "c") {
            // next = start points at this "m" line itself, so the next call begins its shape with
            // it; an "m" right after a close stays in the same shape.
            if (op == "m" && !points.empty() && !afterClose) {
                // A new subpath after an open one starts the next shape.
                next = start;
                break;
            }
            AddTransformedPoints(operands, matrix, pageBottom, linePoints);
            // The current point goes before the three control points so FlattenBezier gets all
            // four; a "c" with no point before it adds its points unflattened.
            if (op == "c" && !points.empty()) {
                linePoints.insert(linePoints.begin(), points.back());
                FlattenBezier(linePoints);
            }
        } else if (op == "re") {
            AddRectangle(operands, matrix, pageHeight, linePoints, thin);
        }
        AppendPoints(points, linePoints);
        afterClose = false;
        if (op == "h") {
            if (!points.empty() && PointsDiffer(points.back(), points.front()))
                points.push_back(points.front());
            afterClose = true;
            // Every closed subpath of a stroke is a shape of its own.
            if (paintOp == "S") {
                // For a stroke, next points past the "h" line, so the next shape starts after it.
                next = pos;
                break;
            }
        }
        // Reset on every line taken, so running out of text reports no next shape.
        next = 0;
        if (!NextPathLine(text, pos, start, raw))
            break;
    }

    if (points.empty())
        return {};
    // Fills are always closed; a stroke stays as drawn.
    if (paintOp != "S" && PointsDiffer(points.back(), points.front()))
        points.push_back(points.front());
    return points;
}

// Fills segments, m_rcBounds and the twips box from the freeform and returns its vertex list; an
// empty sub-path returns an empty list and leaves them as they were.
std::string CRtfLine::ConvertPath(TSafeHandle<CRtfPage> page, std::string_view text, const RtfMatrix& matrix,
                                  const std::string& paintOp, CRect& box, size_t& next, std::string& segments,
                                  bool& thin)
{
    RtfFreeform freeform;
    // A merged record reports next 0, so the caller makes no further shape from its text.
    if (m_pMerged) {
        // The record stands for a run of paths written as one freeform (never thin rectangles).
        freeform = *m_pMerged;
        thin = false;
        next = 0;
    } else {
        std::vector<RtfPointList> subpaths;
        subpaths.push_back(ShapePoints(page, text, matrix, paintOp, next, thin));
        if (subpaths.front().empty())
            return {};
        freeform = MakeFreeform(subpaths);
    }
    segments = std::move(freeform.segments);
    m_rcBounds = freeform.bounds;
    box = CRect(XmlToTwips(m_rcBounds.left), XmlToTwips(m_rcBounds.top), XmlToTwips(m_rcBounds.right),
                XmlToTwips(m_rcBounds.bottom));
    return std::move(freeform.vertices);
}

RtfFreeform MakeFreeform(const std::vector<RtfPointList>& subpaths)
{
    RtfFreeform freeform;
    if (subpaths.empty())
        return freeform;
    auto cornersOf = [](const RtfPointList& points) {
        RtfPoint min = points.front(), max = min;
        for (const RtfPoint& p : points) {
            min = {std::min(min.x, p.x), std::min(min.y, p.y)};
            max = {std::max(max.x, p.x), std::max(max.y, p.y)};
        }
        return std::pair{min, max};
    };
    size_t n = 0;
    auto [min, max] = cornersOf(subpaths.front());
    for (const RtfPointList& subpath : subpaths) {
        n += subpath.size();
        const auto [low, high] = cornersOf(subpath);
        min = {std::min(min.x, low.x), std::min(min.y, low.y)};
        max = {std::max(max.x, high.x), std::max(max.y, high.y)};
    }
    freeform.bounds = CRect(RoundToUnit(min.x), RoundToUnit(min.y), RoundToUnit(max.x), RoundToUnit(max.y));
    freeform.segments = SegmentList(subpaths);
    freeform.vertices = StrFormat("8;%d;", static_cast<int>(n));
    freeform.vertices.reserve(freeform.vertices.size() + 16 * n);
    for (const RtfPointList& subpath : subpaths) {
        // Each sub-path is placed in twips as it would be as a shape of its own, so that the
        // rounding to whole units is the same as that shape's.
        const RtfPoint low = cornersOf(subpath).first;
        // Offsets come from separately rounded corners: bounds.left from 10.4 is 10, a sub-path
        // low x of 30.6 is 31, and a point at 35.2 lies 4.6, so 5, units past that, 36 in all,
        // where rounding 35.2 directly gives 35.
        const int32_t left = WrapSub(XmlToTwips(RoundToUnit(low.x)), XmlToTwips(freeform.bounds.left));
        const int32_t top = WrapSub(XmlToTwips(RoundToUnit(low.y)), XmlToTwips(freeform.bounds.top));
        for (const RtfPoint& p : subpath) {
            freeform.vertices += '(';
            AppendDecimal(freeform.vertices, WrapAdd(left, XmlToTwips(RoundToUnit(p.x - low.x))));
            freeform.vertices += ',';
            AppendDecimal(freeform.vertices, WrapAdd(top, XmlToTwips(RoundToUnit(p.y - low.y))));
            freeform.vertices += ");";
        }
    }
    return freeform;
}

bool CRtfLine::ClipPoint(RtfPoint& point)
{
    if (m_dClipLeft == 0 && m_dClipTop == 0 && m_dClipRight == m_nPageWidth && m_dClipBottom == m_nPageHeight)
        return true;
    // std::max keeps each upper bound at least the lower one, as std::clamp requires.
    const RtfPoint clipped{std::clamp(point.x, m_dClipLeft, std::max(m_dClipLeft, m_dClipRight)),
                           std::clamp(point.y, m_dClipTop, std::max(m_dClipTop, m_dClipBottom))};
    if (PointsDiffer(clipped, point)) {
        point = clipped;
        m_bClipped = 1;
    }
    return true;
}

void CRtfLine::FlattenBezier(RtfPointList& points)
{
    // Fewer than four points are left as they were; of more, only the first four are read.
    if (points.size() < 4)
        return;
    const RtfPoint p0 = points[0], p1 = points[1], p2 = points[2], p3 = points[3];
    RtfPointList curve;
    curve.reserve(20);
    // t steps by 0.05 twenty times, from 0.05 to about 1, so p0, already in the list, is not
    // repeated and the last point lands at or near p3.
    double t = 0.05;
    for (int i = 0; i < 20; ++i) {
        const double u = 1 - t;
        const double k0 = u * u * u, k1 = 3 * u * u * t, k2 = 3 * u * t * t, k3 = t * t * t;
        curve.push_back({k0 * p0.x + k1 * p1.x + k2 * p2.x + k3 * p3.x, k0 * p0.y + k1 * p1.y + k2 * p2.y + k3 * p3.y});
        t += 0.05;
    }
    points = std::move(curve);
}
