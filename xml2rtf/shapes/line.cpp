#include "xml2rtf/shapes/line.h"

CRtfLine::CRtfLine()
{
    TClassIdentity<CRtfLine>::Record();
    m_nType = kPath;
}

// Paths are not turned into shapes yet: every record stays out of the page.
bool CRtfLine::BuildRtf(TSafeHandle<CRtfPage> page)
{
    if (!page || m_strPath.empty())
        return false;
    m_strRtf.clear();
    return false;
}

void CRtfLine::ClearRtf()
{
    m_strRtf.clear();
    m_strPath.clear();
}
