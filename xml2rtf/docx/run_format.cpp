/*
 * Turns a DocxRunFormat into w:rPr and converts colours between RTF's packed order and 0xRRGGBB.
 * WriteRunProperties leaves out each property that is at its off value, but it always writes the
 * colour and the size.
 */
#include "xml2rtf/docx/run_format.h"

#include "xml2rtf/docx/xml_writer.h"

#include <algorithm>

namespace {

// The horizontal scale Word takes: 1 to 600 per cent.
constexpr uint32_t kMostScale = 600;

} // namespace

std::string HexColor(uint32_t rgb)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text(6, '0');
    // Fills the digits from the right, one nibble at a time, so 0x1A2B3C gives "1A2B3C". Bits
    // above the sixth digit are dropped.
    for (int i = 5; i >= 0; --i) {
        text[static_cast<size_t>(i)] = kDigits[rgb & 0xf];
        rgb >>= 4;
    }
    return text;
}

uint32_t RgbOfRtfColor(int32_t rtfColor)
{
    const auto value = static_cast<uint32_t>(rtfColor);
    // Swaps the low and third bytes. For example, RTF red 0x0000FF becomes 0xFF0000; the top byte
    // is dropped.
    return ((value & 0xff) << 16) | (value & 0xff00) | ((value >> 16) & 0xff);
}

void WriteRunProperties(CDocxXmlWriter& xml, const DocxRunFormat& format)
{
    xml.Start("w:rPr");
    if (!format.face.empty()) {
        xml.Start("w:rFonts");
        xml.Attribute("w:ascii", format.face);
        xml.Attribute("w:hAnsi", format.face);
        xml.Attribute("w:eastAsia", format.face);
        xml.Attribute("w:cs", format.face);
        xml.End();
    }
    if (format.bold)
        xml.Empty("w:b", "w:val", "1");
    if (format.italic)
        xml.Empty("w:i", "w:val", "1");
    if (format.strike)
        xml.Empty("w:strike", "w:val", "1");
    if (format.shadow)
        xml.Empty("w:shadow", "w:val", "1");
    // The colour is always written, so 0 gives "000000" (black) rather than inherited colour.
    xml.Empty("w:color", "w:val", HexColor(format.color));
    if (format.spacing != 0)
        xml.Empty("w:spacing", "w:val", format.spacing);
    if (format.scale != 0 && format.scale != 100)
        xml.Empty("w:w", "w:val", std::min(format.scale, kMostScale));
    if (format.raise != 0)
        xml.Empty("w:position", "w:val", format.raise);
    // A zero size is written as 1 half point.
    const int64_t size = std::max<uint32_t>(format.halfPoints, 1);
    xml.Empty("w:sz", "w:val", size);
    xml.Empty("w:szCs", "w:val", size);
    if (format.underline)
        xml.Empty("w:u", "w:val", "single");
    if (format.baseline != DocxRunFormat::Baseline::kNormal)
        xml.Empty("w:vertAlign", "w:val",
                  format.baseline == DocxRunFormat::Baseline::kSuperscript ? "superscript" : "subscript");
    xml.End();
}
