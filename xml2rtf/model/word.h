#pragma once
#include "platform/text_measurer.h"
#include "xml2rtf/base/safe_handle.h"

#include <cstdint>
#include <string>
#include <string_view>

class CRtfXmlText;

template <class = void>
class TRtfWord;

// A reader of this system's RTF sets each blank of a run of two or more blanks in one text
// wider by a six-per-em space, as the word processors of its time did: how many such blanks
// the text has in the face.
inline constexpr char32_t kSixPerEmSpace = 0x2006;
size_t LongerBlanks(std::string_view text, std::string_view face);

// One run of a text element: the text of one data line of the pdf2xml file with its spacing,
// scale, style and the element's font, size and colour.
template <>
class TRtfWord<void> {
public:
    // Style masks.
    static constexpr uint8_t kBold = 0x01;
    static constexpr uint8_t kItalic = 0x02;
    static constexpr uint8_t kUnderline = 0x04;
    static constexpr uint8_t kShadow = 0x40;

    explicit TRtfWord(TSafeHandle<CRtfXmlText> element) : m_element(element) {}
    virtual ~TRtfWord() = default;
    TRtfWord(const TRtfWord&) = delete;
    TRtfWord& operator=(const TRtfWord&) = delete;

    // Word writer: the RTF of the word, raised by raise pdf2xml units above its line, its text
    // trimmed of white space when asked; the text with its font only; the element's spread
    // spacing.
    std::string GetRtf(int8_t raise, bool trim) const;
    std::string GetPlainRtf() const;
    bool IsSpreadSpacing() const;

    void SetText(std::string_view text) { m_strText = text; }

    // Measuring: the extent in screen pixels of the measurable text in the face at the font size,
    // and that text (Unicode escapes and link markup reduced), worked out once and kept. Wide
    // characters (ideographs, kana, hangul, full-width forms) are measured apart, at their own
    // width.
    TextExtent MeasureWordExtent(uint16_t size, std::string_view face);
    const std::string& GetMeasurableText(int32_t size);
    // The extent of the text as a reader shows it, at an em of pixelHeight: non-wide escapes
    // as "s", runs of blanks lengthened (LongerBlanks); the kept measuring text is left alone.
    TextExtent MeasureShown(std::string_view face, int32_t pixelHeight) const;
    // The same for a part of the text, in the word's style.
    TextExtent MeasureShown(std::string_view face, int32_t pixelHeight, const std::string& part) const;

    int32_t m_nColorIndex = 0;
    int32_t m_nFontIndex = 0;
    // Character and word spacing × 1000, integer part.
    int16_t m_nCharSpacing = 0;
    int16_t m_nWordSpacing = 0;
    // Horizontal scaling in per cent; 100 is normal.
    uint8_t m_nHorzScale = 0;
    uint8_t m_nStyle = 0;
    uint16_t m_nFontSize = 10;
    // Entities decoded, braces escaped, Unicode escapes and link markup kept.
    std::string m_strText;
    // The text as measured, once worked out: its bytes, and its wide characters.
    std::string m_strMeasurable;
    std::u32string m_strMeasurableWide;
    TSafeHandle<CRtfXmlText> m_element;
};
