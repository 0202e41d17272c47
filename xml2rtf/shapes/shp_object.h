#pragma once
#include <cstdint>

// Base of every drawing object captured while a page is printed to PostScript: a path
// (CRtfLine) or a picture (CRtfImage). Deleted through this class by the shape list.
class CRtfShpObject {
public:
    static constexpr int32_t kImage = 1;
    static constexpr int32_t kPath = 2;

    CRtfShpObject() = default;
    virtual ~CRtfShpObject() = default;
    CRtfShpObject(const CRtfShpObject&) = delete;
    CRtfShpObject& operator=(const CRtfShpObject&) = delete;

    int32_t m_nType = 0;
    // 0, 90, 180 or 270.
    int32_t m_nRotation = 0;
    // Capture order on the page, paths and pictures counted together.
    int32_t m_nZOrder = 0;
    // Capture order among the page's objects of the same kind.
    int32_t m_nSeq = 0;
};
