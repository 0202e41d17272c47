#include "platform/format.h"
#include "platform/wrap_int.h"
#include "xml2rtf/base/convert_para.h"
#include "xml2rtf/base/units.h"
#include "xml2rtf/model/color_table.h"
#include "xml2rtf/model/font_table.h"
#include "xml2rtf/model/xml_text.h"
#include "xml2rtf/rtf/page.h"
#include "xml2rtf/rtf/rotated_text.h"
#include "xml2rtf/shapes/shape_box.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// A text-effect shape (type 136) behind the text, placed on the page: box, \shplid, rotation,
// text, face, fill colour. Readers match the property names exactly and take the text as plain
// characters. No \shpz: the shape stacks by its place in the page's shape layer, after the
// drawings (see the path shapes).
constexpr const char* kWordArtFormat =
    "\n"
    "{\\shp{\\*\\shpinst\\shpleft%d\\shptop%d\\shpright%d\\shpbottom%d\\shpbxpage\\shpbypage\\shpwr3\\shpfblwtxt1\\shplid%d\n"
    "{\\sp{\\sn fBehindDocument}{\\sv 1}}\n"
    "{\\sp{\\sn shapeType}{\\sv 136}}\n"
    "{\\sp{\\sn fFlipH}{\\sv 0}}\n"
    "{\\sp{\\sn fFlipV}{\\sv 0}}\n"
    "{\\sp{\\sn rotation}{\\sv %d}}\n"
    "{\\sp{\\sn gtextUNICODE}{\\sv %s}}\n"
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

// One UTF-16 unit as RTF: ASCII as itself (the RTF specials escaped), anything else as a
// Unicode escape with its signed 16-bit value and a "?" for readers without Unicode.
void AppendUnit(std::string& out, uint32_t unit)
{
    if (unit == '\\' || unit == '{' || unit == '}') {
        out += '\\';
        out += static_cast<char>(unit);
    } else if (unit >= 0x20 && unit < 0x7f) {
        out += static_cast<char>(unit);
    } else if (unit < 0x20) {
        out += ' ';
    } else {
        out += "\\u";
        out += std::to_string(unit > 0x7fff ? static_cast<int32_t>(unit) - 0x10000 : static_cast<int32_t>(unit));
        out += '?';
    }
}

void AppendCodePoint(std::string& out, uint32_t code)
{
    if (code > 0x10ffff)
        code = '?';
    if (code > 0xffff) {
        code -= 0x10000;
        AppendUnit(out, 0xd800 + (code >> 10));
        AppendUnit(out, 0xdc00 + (code & 0x3ff));
        return;
    }
    AppendUnit(out, code);
}

constexpr std::string_view kStoredEscape = "\\uc1\\u";

// The words' text as the shape's plain text. The stored text holds Latin-1 bytes, "\uc1\uNX"
// escapes for every character beyond (N decimal, X the stand-in), braces escaped with a
// backslash, and link markup, which is taken off first.
std::string PlainShapeText(const std::string& stored)
{
    std::string text;
    CRtfXmlText::StripLinks(text, stored);
    std::string out;
    for (size_t i = 0; i < text.size();) {
        if (text.compare(i, kStoredEscape.size(), kStoredEscape) == 0) {
            const size_t digits = i + kStoredEscape.size();
            size_t end = digits;
            uint32_t code = 0;
            while (end < text.size() && end - digits < 8 && text[end] >= '0' && text[end] <= '9')
                code = code * 10 + static_cast<uint32_t>(text[end++] - '0');
            if (end > digits && end < text.size() && text[end] == 'X') {
                AppendCodePoint(out, code);
                i = end + 1;
                continue;
            }
        }
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == '{' || text[i + 1] == '}'))
            ++i;
        AppendCodePoint(out, static_cast<unsigned char>(text[i]));
        ++i;
    }
    return out;
}

// The shape's clockwise turn for the text's angle, 360 - angle, from 0 to 359 degrees.
int32_t TurnOf(int32_t angle)
{
    return (360 - angle % 360) % 360;
}

// The turn in 16.16 fixed point: an angle of 90 gives 270 × 65536. LibreOffice multiplies the
// value by 100 in 32 bits, so a turn beyond 327 degrees (a full turn for upright text) would come
// out at some other angle: the turn is written from -32 to 327 degrees, which is the same turn.
int32_t ShapeRotation(int32_t turn)
{
    return (turn > 327 ? turn - 360 : turn) * 65536;
}

// The box the reader turns: it turns the box written, about its centre, so a box turned a
// quarter is the text's box on the page laid along the text. A box that stands upright there is
// laid down about its centre: the text runs along its width.
CRect BoxToTurn(const CRect& onPage, int32_t turn)
{
    const bool quarter = (turn >= 45 && turn < 135) || (turn >= 225 && turn < 315);
    if (!quarter || onPage.Height() <= onPage.Width())
        return onPage;
    const int64_t twiceX = static_cast<int64_t>(onPage.left) + onPage.right;
    const int64_t twiceY = static_cast<int64_t>(onPage.top) + onPage.bottom;
    const int64_t width = onPage.Height();
    const int64_t height = onPage.Width();
    const auto clamp = [](int64_t v) {
        return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
    };
    const int64_t left = (twiceX - width) / 2;
    const int64_t top = (twiceY - height) / 2;
    return CRect(clamp(left), clamp(top), clamp(left + width), clamp(top + height));
}

} // namespace

std::string CRtfXmlText::WriteRotated()
{
    const CRect onPage = GetRotatedGeometry();
    if (onPage.IsEmpty())
        return {};
    // Brought back to the page, the text would be squeezed: it is left out.
    if (m_page &&
        FitShapeBox(onPage, XmlToTwips(m_page->Width()), XmlToTwips(m_page->Height())) != ShapeBoxFit::kOnPage) {
        ReportShapeOffPage(CConvertPara::kNoticeShapeLeftOut, "turned text");
        return {};
    }
    const int32_t turn = TurnOf(WordArtAngle());
    const CRect box = BoxToTurn(onPage, turn);
    const std::string text = PlainShapeText(m_sentence.GetText());
    const long color = FillColor(m_pColorTable, m_nColorIndex);
    const std::string face = FaceName(m_pFontTable, m_nFontIndex);
    g_rotatedText.m_nWordArtId = WrapAdd(g_rotatedText.m_nWordArtId, 1);
    return StrFormat(kWordArtFormat, box.left, box.top, box.right, box.bottom, g_rotatedText.m_nWordArtId,
                     ShapeRotation(turn), text.c_str(), face.c_str(), color);
}
