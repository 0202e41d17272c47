#pragma once
#include "platform/rect.h"
#include "xml2rtf/base/safe_handle.h"
#include "xml2rtf/shapes/freeform.h"
#include "xml2rtf/shapes/path_text.h"
#include "xml2rtf/model/rtf_point.h"
#include "xml2rtf/shapes/shp_object.h"

#include <cstdint>
#include <string>
#include <string_view>

class CRtfPage;

// A stroked or filled path captured from the page PostScript, as the text the capturing
// device wrote for it; becomes freeform shapes in the page's RTF.
class CRtfLine : public CRtfShpObject {
public:
    CRtfLine();
    ~CRtfLine() override = default;

    void SetPathText(const std::string& text) { m_strPath = text; }
    // Builds m_strRtf for the page; true when it is not empty.
    bool BuildRtf(TSafeHandle<CRtfPage> page);
    // The path became a text decoration.
    void ClearRtf();

    // The RTF of all shapes of the path text; out stays as it was when the path is dropped.
    void FormatShape(std::string& out, TSafeHandle<CRtfPage> page);
    // One shape's worth of path lines: its vertex list, or an empty one without points. Sets
    // the segment list, the box in twips, m_rcBounds, the thin-rectangle flag and where in
    // text the next shape starts (0 when none).
    std::string ConvertPath(TSafeHandle<CRtfPage> page, std::string_view text, const RtfMatrix& matrix,
                            const std::string& paintOp, CRect& box, size_t& next, std::string& segments,
                            bool& thin);
    // The points of one shape's worth of path lines, a fill closed; none without points. Sets
    // the thin-rectangle flag and where in text the next shape starts (0 when none).
    RtfPointList ShapePoints(TSafeHandle<CRtfPage> page, std::string_view text, const RtfMatrix& matrix,
                             const std::string& paintOp, size_t& next, bool& thin);
    // Keeps a rectangle corner inside the clip box; false drops it.
    bool ClipPoint(RtfPoint& point);
    // Four control points become the 20 points that follow the first on the curve.
    static void FlattenBezier(RtfPointList& points);

    // Bounds, in layout units, of the last subpath made into a shape.
    CRect m_rcBounds;
    int32_t m_nFillOpacity = 0;
    std::string m_strPath;
    std::string m_strRtf;
    // Some shape of m_strRtf is wide and high enough to cover a word: it must stand behind the
    // text, in the page's shape layer.
    bool m_bCoversText = false;
    // Always the whole page: clip paths are not applied to shapes.
    double m_dClipLeft = 0;
    double m_dClipTop = 0;
    double m_dClipRight = 612;
    double m_dClipBottom = 792;
    std::string m_strPaintOp;
    uint8_t m_bClipped = 0;
    int32_t m_nPageWidth = 612;
    int32_t m_nPageHeight = 792;
    // Set while the record is written as the one freeform of a run of paths (path_merge.h):
    // ConvertPath then gives that freeform in place of the record's own shapes.
    const RtfFreeform* m_pMerged = nullptr;

private:
    // The corners of an "re" line, as the rotation places them.
    void AddRectangle(const std::vector<std::string_view>& operands, const RtfMatrix& m, double pageHeight,
                      RtfPointList& points, bool& thin);
};
