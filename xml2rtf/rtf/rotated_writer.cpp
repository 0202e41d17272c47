#include "platform/format.h"
#include "platform/wrap_int.h"
#include "xml2rtf/model/color_table.h"
#include "xml2rtf/model/font_table.h"
#include "xml2rtf/model/xml_text.h"
#include "xml2rtf/rtf/rotated_text.h"

#include <cstdint>
#include <string>

namespace {

// A text-effect shape (type 136) behind the text, placed on the page: box, \shplid, rotation,
// text, face, fill colour.
constexpr const char* kWordArtFormat =
    "\n"
    "{\\shp{\\*\\shpinst\\shpleft%d\\shptop%d\\shpright%d\\shpbottom%d\\shpbxpage\\shpbypage\\shpwr3\\shpfblwtxt1\\shpz0\\shplid%d\n"
    "{\\sp{\\sn fBehindDocument}{\\sv 1}}\n"
    "{\\sp{\\sn ShapeType}{\\sv 136}}\n"
    "{\\sp{\\sn fFlipH}{\\sv 0}}\n"
    "{\\sp{\\sn fFlipV}{\\sv 0}}\n"
    "{\\sp{\\sn Rotation}{\\sv %d}}\n"
    "{\\sp{\\sn gTextUNICODE}{\\sv %s}}\n"
    "{\\sp{\\sn gtextFont}{\\sv %s}}\n"
    "{\\sp{\\sn fGtext}{\\sv 1}}\n"
    "{\\sp{\\sn gtextFVertical}{\\sv 0}}\n"
    "{\\sp{\\sn gtextFKern}{\\sv 1}}\n"
    "{\\sp{\\sn gtextFTight}{\\sv 0}}\n"
    "{\\sp{\\sn gtextFStretch}{\\sv 1}}\n"
    "{\\sp{\\sn gtextFShrinkFit}{\\sv 0}}\n"
    "{\\sp{\\sn gtextFBestFit}{\\sv 0}}\n"
    "{\\sp{\\sn gtextFNormalize}{\\sv 0}}\n"
    "{\\sp{\\sn gtextFDxMeasure}{\\sv 0}}\n"
    "{\\sp{\\sn gtextFBold}{\\sv 0}}\n"
    "{\\sp{\\sn gtextFItalic}{\\sv 0}}\n"
    "{\\sp{\\sn gtextFUnderline}{\\sv 0}}\n"
    "{\\sp{\\sn gtextFShadow}{\\sv 0}}\n"
    "{\\sp{\\sn gtextFSmallcaps}{\\sv 0}}\n"
    "{\\sp{\\sn gtextFStrikethrough}{\\sv 0}}\n"
    "{\\sp{\\sn fColumnLineOK}{\\sv 0}}\n"
    "{\\sp{\\sn fillColor}{\\sv %ld}}\n"
    "{\\sp{\\sn fRecolorFillAsPicture}{\\sv 0}}\n"
    "{\\sp{\\sn fUseShapeAnchor}{\\sv 0}}\n"
    "{\\sp{\\sn fFilled}{\\sv 1}}\n"
    "{\\sp{\\sn fHitTestFill}{\\sv 1}}\n"
    "{\\sp{\\sn fillShape}{\\sv 1}}\n"
    "{\\sp{\\sn fillUseRect}{\\sv 0}}\n"
    "{\\sp{\\sn fLineUseShapeAnchor}{\\sv 0}}\n"
    "{\\sp{\\sn fLine}{\\sv 0}}\n"
    "{\\sp{\\sn shadowColor}{\\sv 8816262}}\n"
    "{\\sp{\\sn fShadow}{\\sv 0}}\n"
    "{\\sp{\\sn fshadowObscured}{\\sv 0}}\n"
    "{\\sp{\\sn fc3DConstrainRotation}{\\sv 1}}\n"
    "{\\sp{\\sn fc3DRotationCenterAuto}{\\sv 1}}\n"
    "{\\sp{\\sn fAllowOverlap}{\\sv 1}}}}\n";

// The entry at that place of the list, counting from 0 at its head; none past its end.
template <class T>
const T* EntryAt(const TSafeList<T>* list, int32_t index)
{
    if (!list || index < 0)
        return nullptr;
    typename TSafeList<T>::Position position = list->GetHeadPosition();
    for (int32_t i = 0; position && i < index; ++i)
        list->GetNext(position);
    return position ? list->GetNext(position) : nullptr;
}

// The shape's fill: red + 256 × green + 65536 × blue; black without an entry.
long FillColor(const CRtfColorTable* table, int32_t index)
{
    const RtfColorData* color = EntryAt(table, index);
    return color ? color->m_red + 256L * color->m_green + 65536L * color->m_blue : 0L;
}

// The installed face of the element's font; none without an entry.
std::string FaceName(const CRtfFontTable* table, int32_t index)
{
    const TRtfFontData<void>* font = EntryAt(table, index);
    return font ? font->GetName() : std::string();
}

// The angle in 16.16 fixed point, measured the other way round: 90 gives 270 × 65536.
int32_t ShapeRotation(int32_t angle)
{
    return static_cast<int32_t>(static_cast<uint32_t>(WrapSub(360, angle)) * 65536u);
}

} // namespace

std::string CRtfXmlText::WriteRotated()
{
    const CRect box = GetRotatedGeometry();
    if (box.IsEmpty())
        return {};
    const std::string text = m_sentence.GetRtf(0, false);
    const long color = FillColor(m_pColorTable, m_nColorIndex);
    const std::string face = FaceName(m_pFontTable, m_nFontIndex);
    g_rotatedText.m_nWordArtId = WrapAdd(g_rotatedText.m_nWordArtId, 1);
    const std::string shape = StrFormat(kWordArtFormat, box.left, box.top, box.right, box.bottom,
                                        g_rotatedText.m_nWordArtId, ShapeRotation(WordArtAngle()), text.c_str(),
                                        face.c_str(), color);
    return ConvertLinks(shape);
}
