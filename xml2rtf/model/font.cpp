/*
 * Normalises a fontspec's name and size before the font table uses them.
 */
#include "xml2rtf/model/font.h"

#include <algorithm>

bool CRtfFont::SetName(std::string_view name)
{
    // A '+' at index 0 is kept: "+Face" stays whole, while "ABCDEF+Face" becomes "Face".
    size_t plus = name.find('+');
    if (plus != std::string_view::npos && plus > 0)
        name.remove_prefix(plus + 1);
    m_strName = name;
    std::replace(m_strName.begin(), m_strName.end(), ',', '-');
    return !m_strName.empty();
}

void CRtfFont::SetSize(int32_t value)
{
    m_nSize = static_cast<uint16_t>(value);
    if (m_nSize == 0)
        m_nSize = 10;
}
