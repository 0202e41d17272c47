#include "platform/text_measurer.h"
#include "xml2rtf/model/word.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace {

constexpr std::string_view kUnicodeEscape = "\\uc1\\u";
// The digits of an escape that is measured as one character: at most five.
constexpr size_t kEscapeDigits = 5;
constexpr std::string_view kLinkStart = "<#dsAnchor#";
constexpr std::string_view kLinkText = "~dsAnchor#>";
constexpr std::string_view kLinkEnd = "</~dsAnchor#>";

// Characters that faces of East Asian scripts set a whole em wide: ideographs, kana, hangul
// and the full-width forms. Measured as one narrow stand-in each, a line of them would take
// half its room.
constexpr std::pair<char32_t, char32_t> kWideRanges[] = {
    {0x1100, 0x115F},   {0x2E80, 0x303E},   {0x3041, 0x33FF}, {0x3400, 0x4DBF},
    {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},   {0xA960, 0xA97F}, {0xAC00, 0xD7A3},
    {0xF900, 0xFAFF},   {0xFE10, 0xFE19},   {0xFE30, 0xFE6F}, {0xFF00, 0xFF60},
    {0xFFE0, 0xFFE6},
};

bool IsWide(char32_t c)
{
    for (const auto& [first, last] : kWideRanges)
        if (c >= first && c <= last)
            return true;
    return false;
}

// The wide character an escape's digits name, or 0.
char32_t WideCharacter(std::string_view digits)
{
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size())
        return 0;
    return IsWide(value) ? char32_t(value) : 0;
}

// Each escape with its digits and "X" becomes one stand-in character, or, when it names a wide
// character, nothing: wide characters are measured apart (collected when asked). An escape that
// no "X" follows ends the work: neither it nor any later one can be reduced.
std::string ReduceEscapes(const std::string& text, char standIn, std::u32string* wide = nullptr)
{
    std::string out;
    size_t pos = 0;
    for (size_t found; (found = text.find(kUnicodeEscape, pos)) != std::string::npos;) {
        const size_t digits = found + kUnicodeEscape.size();
        const size_t x = text.find('X', digits);
        if (x == std::string::npos)
            break;
        out.append(text, pos, found - pos);
        if (x - digits <= kEscapeDigits) {
            if (char32_t c = WideCharacter(std::string_view(text).substr(digits, x - digits))) {
                if (wide)
                    *wide += c;
            } else {
                out += standIn;
            }
            pos = x + 1;
        } else {
            out += kUnicodeEscape;
            pos = digits;
        }
    }
    out.append(text, pos);
    return out;
}

// Links become their visible text: the start marker and target go, and every end marker. A
// start marker without its text marker ends the work; the rest stays as it is.
std::string ReduceLinks(const std::string& text)
{
    std::string reduced;
    size_t pos = 0;
    for (size_t start; (start = text.find(kLinkStart, pos)) != std::string::npos;) {
        const size_t visible = text.find(kLinkText, start + kLinkStart.size());
        if (visible == std::string::npos)
            break;
        reduced.append(text, pos, start - pos);
        pos = visible + kLinkText.size();
    }
    reduced.append(text, pos);

    std::string out;
    pos = 0;
    for (size_t end; (end = reduced.find(kLinkEnd, pos)) != std::string::npos; pos = end + kLinkEnd.size())
        out.append(reduced, pos, end - pos);
    out.append(reduced, pos);
    return out;
}

// The bytes to measure of a word's text, and its wide characters: only those of the visible
// text, not of a link's target.
std::string MeasurableText(const std::string& text, char standIn, std::u32string& wide)
{
    ReduceEscapes(ReduceLinks(text), standIn, &wide);
    return ReduceLinks(ReduceEscapes(text, standIn));
}

} // namespace

const std::string& TRtfWord<void>::GetMeasurableText(int32_t size)
{
    // Kept at whatever size it was first worked out for.
    if (m_strMeasurable.empty() && m_strMeasurableWide.empty())
        m_strMeasurable = MeasurableText(m_strText, size > 10 ? 's' : ' ', m_strMeasurableWide);
    return m_strMeasurable;
}

TextExtent TRtfWord<void>::MeasureShown(std::string_view face, int32_t pixelHeight) const
{
    return MeasureShown(face, pixelHeight, m_strText);
}

TextExtent TRtfWord<void>::MeasureShown(std::string_view face, int32_t pixelHeight, const std::string& part) const
{
    // Worked out afresh, so that the text kept for the layout's measuring stays as it was.
    std::u32string further;
    const std::string text = MeasurableText(part, 's', further);
    further.append(LongerBlanks(text, face), kSixPerEmSpace);
    return ScreenTextMeasurer().Measure(face, pixelHeight, (m_nStyle & kBold) != 0, (m_nStyle & kItalic) != 0, text,
                                        further);
}

size_t LongerBlanks(std::string_view text, std::string_view face)
{
    // The reader leaves monospaced Courier alone.
    if (face.find("Courier") != std::string_view::npos)
        return 0;
    size_t count = 0;
    for (size_t at = 0; (at = text.find("  ", at)) != std::string_view::npos;) {
        const size_t end = std::min(text.find_first_not_of(' ', at), text.size());
        count += end - at;
        at = end;
    }
    return count;
}

TextExtent TRtfWord<void>::MeasureWordExtent(uint16_t size, std::string_view face)
{
    const int32_t measured = size >= 12 ? size + 1 : size;
    const int32_t pixels = MulDiv(measured, kLogPixelsY, 72);
    const std::string& text = GetMeasurableText(measured);
    return ScreenTextMeasurer().Measure(face, pixels, (m_nStyle & kBold) != 0, (m_nStyle & kItalic) != 0, text,
                                        m_strMeasurableWide);
}
