/*
 * Each picture record counts itself into g_imageCount when made and out when destroyed; the
 * setters copy four matrix values and store the image file, making its hexadecimal copy unless
 * noCopy is set.
 */
#include "xml2rtf/shapes/image.h"

#include "xml2rtf/base/safe_handle.h"

std::atomic<int32_t> g_imageCount{0};

CRtfImage::CRtfImage()
{
    TClassIdentity<CRtfImage>::Record();
    m_nType = kImage;
    ++g_imageCount;
}

CRtfImage::~CRtfImage()
{
    --g_imageCount;
}

bool CRtfImage::SetImageMatrix(const float* matrix)
{
    if (!matrix)
        return false;
    for (int i = 0; i < 4; ++i)
        m_fMatrix[i] = matrix[i];
    return true;
}

bool CRtfImage::SetImageFile(const std::string& path, int32_t noCopy)
{
    m_strImageFile = path;
    if (noCopy != 0)
        return true;
    std::string hexFile;
    if (!WriteHexText(hexFile))
        return false;
    m_strHexFile = hexFile;
    return true;
}
