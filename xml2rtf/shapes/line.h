#pragma once
#include "platform/rect.h"
#include "xml2rtf/base/safe_handle.h"
#include "xml2rtf/shapes/shp_object.h"

#include <cstdint>
#include <string>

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

    // Bounds, in layout units, of the last subpath made into a shape.
    CRect m_rcBounds;
    int32_t m_nFillOpacity = 0;
    std::string m_strPath;
    std::string m_strRtf;
    double m_dClipLeft = 0;
    double m_dClipTop = 0;
    double m_dClipRight = 612;
    double m_dClipBottom = 792;
    std::string m_strPaintOp;
    uint8_t m_bClipped = 0;
    int32_t m_nPageWidth = 612;
    int32_t m_nPageHeight = 792;
};
