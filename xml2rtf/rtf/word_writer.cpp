#include "platform/format.h"
#include "xml2rtf/base/units.h"
#include "xml2rtf/model/word.h"
#include "xml2rtf/model/xml_text.h"
#include "xml2rtf/rtf/document.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

void ReplaceAll(std::string& text, std::string_view from, std::string_view to)
{
    size_t position = text.find(from);
    if (position == std::string::npos)
        return;
    std::string out;
    out.reserve(text.size() + 8);
    size_t start = 0;
    for (; position != std::string::npos; position = text.find(from, start)) {
        out.append(text, start, position - start);
        out.append(to);
        start = position + from.size();
    }
    out.append(text, start, std::string::npos);
    text.swap(out);
}

void Trim(std::string& text)
{
    size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string::npos) {
        text.clear();
        return;
    }
    text.erase(text.find_last_not_of(kWhiteSpace) + 1);
    text.erase(0, first);
}

// Every backslash of the text becomes an RTF literal backslash, except those the reader put
// before braces and the Unicode escapes the text carries: those are RTF already.
std::string EscapeText(const std::string& text)
{
    if (text.find('\\') == std::string::npos)
        return text;
    std::string t = text;
    ReplaceAll(t, "\\", "\\\\");
    ReplaceAll(t, "\\\\{", "\\{");
    ReplaceAll(t, "\\\\}", "\\}");
    ReplaceAll(t, "\\\\uc1\\\\u", "\\uc1\\u");
    return t;
}

struct StyleWords {
    std::string on;
    std::string off;
};

StyleWords MakeStyleWords(uint8_t style)
{
    static constexpr struct {
        uint8_t mask;
        const char* on;
        const char* off;
    } kStyles[] = {
        {TRtfWord<void>::kBold, "\\b ", "\\b0 "},
        {TRtfWord<void>::kItalic, "\\i ", "\\i0 "},
        {TRtfWord<void>::kUnderline, "\\ul ", "\\ul0 "},
        {TRtfWord<void>::kShadow, "\\shad ", "\\shad0 "},
    };
    StyleWords words;
    for (const auto& s : kStyles) {
        if (style & s.mask) {
            words.on += s.on;
            words.off += s.off;
        }
    }
    Trim(words.on);
    return words;
}

// on, then the text in a group, then off.
void AppendGroup(std::string& out, const StyleWords& style, std::string_view text)
{
    out += style.on;
    out += " {";
    out += text;
    out += '}';
    out += style.off;
}

// Half points and twips of a page written scaled down are scaled with it; a size stays at
// least 1.
unsigned ScaledSize(unsigned value)
{
    const double scale = CRtfPageScale::Current();
    if (scale == 1.0 || value == 0)
        return value;
    return std::max(1u, static_cast<unsigned>(std::lround(value * scale)));
}

int ScaledShift(int value)
{
    const double scale = CRtfPageScale::Current();
    return scale == 1.0 ? value : static_cast<int>(std::lround(value * scale));
}

// Raised words are written 2.5 points larger than their size.
unsigned HalfPoints(uint16_t size, int8_t raise)
{
    return ScaledSize(2u * size + (raise != 0 ? 5u : 0u));
}

// Character spacing for the spread form: the spacing per mille over six times the size.
int SpreadTwips(int16_t spacing, uint16_t size)
{
    int divisor = 6 * size;
    return ScaledShift(divisor != 0 ? spacing / divisor : 0);
}

} // namespace

bool CRtfXmlText::IsSpreadSpacing() const
{
    if (!m_page || !m_page->m_document)
        return false;
    return m_page->m_document->m_bSpreadSpacing != 0;
}

bool TRtfWord<void>::IsSpreadSpacing() const
{
    return m_element && m_element->IsSpreadSpacing();
}

std::string TRtfWord<void>::GetRtf(int8_t raise, bool trim) const
{
    if (m_strText.empty())
        return {};
    std::string t = EscapeText(m_strText);
    if (trim)
        Trim(t);
    StyleWords style = MakeStyleWords(m_nStyle);
    unsigned size = HalfPoints(m_nFontSize, raise);
    unsigned color = static_cast<unsigned>(m_nColorIndex);
    unsigned font = static_cast<unsigned>(m_nFontIndex);
    unsigned scale = m_nHorzScale;

    std::string out;
    if (!IsSpreadSpacing()) {
        // Written for every word: number by number, which costs far less than a format.
        out += "\\fs";
        AppendDecimal(out, size);
        if (raise != 0) {
            out += "\\up";
            AppendDecimal(out, ScaledShift(raise / 2));
        }
        out += "\\cf";
        AppendDecimal(out, color);
        out += "\\f";
        AppendDecimal(out, font);
        out += "\\charscalex";
        AppendDecimal(out, scale);
        AppendGroup(out, style, t);
        return out;
    }

    // Spread spacing: every run of non-blanks and every blank is a run of its own, expanded by
    // the character or the word spacing.
    for (size_t start = 0; start < t.size();) {
        bool blank = t[start] == ' ';
        size_t end = blank ? start + 1 : t.find(' ', start);
        if (end == std::string::npos)
            end = t.size();
        int expand = SpreadTwips(blank ? m_nWordSpacing : m_nCharSpacing, m_nFontSize);
        if (raise != 0)
            StrAppendFormat(out, "\\fs%u\\up%d\\cf%u\\f%u\\expnd0\\expndtw%d\\charscalex%u", size, ScaledShift(raise / 2),
                            color, font, expand, scale);
        else
            StrAppendFormat(out, "\\fs%u\\cf%u\\f%u\\expnd0\\expndtw%d\\charscalex%u", size, color, font,
                            expand, scale);
        AppendGroup(out, style, std::string_view(t).substr(start, end - start));
        start = end;
    }
    return out;
}

std::string TRtfWord<void>::GetPlainRtf() const
{
    if (m_strText.empty())
        return {};
    std::string out = StrFormat("\\f%u {", static_cast<unsigned>(m_nFontIndex));
    out += EscapeText(m_strText);
    out += '}';
    return out;
}
