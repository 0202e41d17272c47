#pragma once
#include "xml2rtf/base/safe_handle.h"
#include "xml2rtf/shapes/shp_object.h"

#include <atomic>
#include <cstdint>
#include <string>

class CRtfDocument;

// Live picture records; the image filter does nothing while there are none. Pages printed ahead
// make and free them on threads of their own.
extern std::atomic<int32_t> g_imageCount;

// An image or image mask painted on a page; the image filter rasterises it into a file and
// the page writes it as a picture shape.
class CRtfImage : public CRtfShpObject {
public:
    CRtfImage();
    ~CRtfImage() override;

    void SetCtmText(const std::string& text) { m_strCtmText = text; }
    void SetFillColorText(const std::string& text) { m_strFillColorText = text; }
    void SetClipText(const std::string& text) { m_strClipText = text; }
    void GetCtmText(std::string& out) const { out = m_strCtmText; }
    void GetFillColorText(std::string& out) const { out = m_strFillColorText; }
    void GetClipText(std::string& out) const { out = m_strClipText; }
    bool SetImageMatrix(const float* matrix);
    void SetPageNumber(int32_t page) { m_nPage = page; }
    void SetPageRotation(int32_t rotation) { m_nRotation = rotation; }
    // Stores the image file; unless noCopy is set, also makes its hexadecimal copy, and is
    // false when that fails (m_strHexFile then stays as it was).
    bool SetImageFile(const std::string& path, int32_t noCopy);
    // Writes the image file's bytes as upper-case hexadecimal digits, on one line, into the
    // file GetHexFileName names; that name on success.
    bool WriteHexText(std::string& hexFile) const;
    // The image file's name with ".txt" in place of its extension; empty when the name is
    // empty or has no ".".
    void GetHexFileName(std::string& name) const;
    // The picture shape, or an empty text.
    void WriteRtf(std::string& out, TSafeHandle<CRtfDocument> document) const;

    // Origin of the picture in page units, y upwards from the bottom of the page.
    double m_dPosX = 0;
    double m_dPosY = 0;
    float m_fMatrix[4] = {0, 0, 0, 0};
    int32_t m_nPage = 0;
    int32_t m_nPlacement = 0;
    std::string m_strCtmText;
    std::string m_strFillColorText;
    std::string m_strClipText;
    std::string m_strImageFile;
    std::string m_strHexFile;
};

// The whole hexadecimal copy of the picture; empty when it does not open.
void ReadHexPictureText(const CRtfImage& picture, std::string& text);
