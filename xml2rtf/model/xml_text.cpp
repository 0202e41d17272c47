#include "xml2rtf/model/xml_text.h"

CRtfXmlText::CRtfXmlText()
{
    TClassIdentity<CRtfXmlText>::Record();
}

CRtfXmlText::~CRtfXmlText()
{
    delete m_members.Get();
}

void CRtfXmlText::SetDirection(int32_t direction)
{
    switch (direction) {
    case 2: m_nRotation = 180; break;
    case 3: m_nRotation = 270; break;
    case 4: m_nRotation = 90; break;
    default: m_nRotation = 0; break;
    }
}
