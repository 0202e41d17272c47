#include "platform/text_measurer.h"
#include "xml2rtf/model/word.h"

namespace {

constexpr std::string_view kUnicodeEscape = "\\uc1\\u";
// The digits of an escape that is measured as one character: at most five.
constexpr size_t kEscapeDigits = 5;
constexpr std::string_view kLinkStart = "<#dsAnchor#";
constexpr std::string_view kLinkText = "~dsAnchor#>";
constexpr std::string_view kLinkEnd = "</~dsAnchor#>";

// Each escape with its digits and "X" becomes one stand-in character. An escape that no "X"
// follows ends the work: neither it nor any later one can be reduced.
std::string ReduceEscapes(const std::string& text, char standIn)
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
            out += standIn;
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

} // namespace

const std::string& TRtfWord<void>::GetMeasurableText(int32_t size)
{
    // Kept at whatever size it was first worked out for.
    if (m_strMeasurable.empty())
        m_strMeasurable = ReduceLinks(ReduceEscapes(m_strText, size > 10 ? 's' : ' '));
    return m_strMeasurable;
}

TextExtent TRtfWord<void>::MeasureWordExtent(uint16_t size, std::string_view face)
{
    const int32_t measured = size >= 12 ? size + 1 : size;
    const int32_t pixels = MulDiv(measured, kLogPixelsY, 72);
    const std::string& text = GetMeasurableText(measured);
    return ScreenTextMeasurer().Measure(face, pixels, (m_nStyle & kBold) != 0, (m_nStyle & kItalic) != 0, text);
}
