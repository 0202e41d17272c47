/*
 * Picks the entry's face: the font name when it is installed, else the font map's face for it when
 * that one is installed.
 */
#include "xml2rtf/model/font_data.h"

#include "xml2rtf/model/font_map.h"

bool TRtfFontData<void>::ResolveFace(std::string_view fontName)
{
    if (fontName.empty())
        return false;
    if (IsFontInstalled(fontName)) {
        m_strName = fontName;
        return true;
    }
    std::string face;
    if (LookupFontMap(fontName, face) && IsFontInstalled(face)) {
        m_strName = face;
        return true;
    }
    return false;
}
