/*
 * Builds a font from its PDF name, whole size and fill colour, and guesses bold and italic from
 * words in the name. Fonts compare field by field, so two fonts differing only in colour are
 * different entries.
 */
#include "converter/text/font.h"

#include <algorithm>

HtmlFont::HtmlFont(std::optional<std::string> name, int32_t size, double r, double g, double b)
    : m_size(size), m_name(std::move(name)), m_color(r, g, b)
{
    if (m_name) {
        std::string lower = *m_name;
        // Only ASCII A to Z is lowered, so the match ignores case for Latin letters and ignores
        // the locale. For example, "Arial-BoldMT" counts as bold and "Foo-Oblique" as italic.
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : char(c); });
        auto has = [&lower](const char* word) { return lower.find(word) != std::string::npos; };
        m_bold = has("bold") || has("black");
        m_italic = has("italic") || has("oblique");
    }
}

bool HtmlFont::IsSame(const HtmlFont& other) const
{
    return m_size == other.m_size && m_bold == other.m_bold && m_italic == other.m_italic
           && m_name == other.m_name && m_color.IsSame(other.m_color);
}

const std::string& HtmlFont::FallbackName()
{
    static const std::string kName = "Times New Roman";
    return kName;
}
