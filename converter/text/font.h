#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "converter/text/color_value.h"

// A text font as the pdf2xml file knows it: PDF font name, whole size, style from the name,
// fill colour.
class HtmlFont {
public:
    // A font without a name is neither bold nor italic.
    HtmlFont(std::optional<std::string> name, int32_t size, double r, double g, double b);

    bool IsSame(const HtmlFont& other) const;
    // The name, or the fallback name when the font has none.
    const std::string& FaceName() const { return m_name ? *m_name : FallbackName(); }
    HtmlColorValue Color() const { return m_color; }
    int32_t Size() const { return m_size; }
    bool IsBold() const { return m_bold != 0; }
    bool IsItalic() const { return m_italic != 0; }

    // The face given to text whose PDF font has no name.
    static const std::string& FallbackName();

private:
    int32_t m_size;
    int32_t m_italic = 0;
    int32_t m_bold = 0;
    std::optional<std::string> m_name;
    HtmlColorValue m_color;
};
