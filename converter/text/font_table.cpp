/*
 * Keeps the document's distinct fonts in the order first seen and formats any entry as a fontspec
 * line. Add tries the last hit, then scans every entry, and appends only when no entry is equal,
 * so indices stay stable for the whole document.
 */
#include "converter/text/font_table.h"

#include "converter/text/line_safe.h"

int HtmlFontTable::Add(const HtmlFont& font)
{
    if (m_lastHit >= 0 && m_fonts[static_cast<size_t>(m_lastHit)].IsSame(font))
        return m_lastHit;
    for (size_t i = 0; i < m_fonts.size(); ++i) {
        if (m_fonts[i].IsSame(font))
            return m_lastHit = static_cast<int>(i);
    }
    if (m_fonts.empty())
        m_fonts.reserve(2);
    m_fonts.push_back(font);
    return m_lastHit = Count() - 1;
}

const std::string& HtmlFontTable::MapFamily(const std::string& name)
{
    // Matching is exact and case-sensitive on the whole name. For example, "SymbolMT" or
    // "Wingdings-Regular" pass through unchanged.
    static const std::string kTable[][2] = {
        {"symbolmt", "Symbol"},
        {"wingdings", "Wingdings"},
        {"wingdings3", "Wingdings 3"},
        {"wingdings2", "Wingdings 2"},
    };
    for (const auto& row : kTable) {
        if (name == row[0])
            return row[1];
    }
    return name;
}

std::string HtmlFontTable::FontSpec(int index) const
{
    const HtmlFont& font = At(index);
    std::string line = "<fontspec id=\"";
    line += std::to_string(index);
    line += "\" size=\"";
    line += std::to_string(font.Size());
    line += "\" family=\"";
    // The family goes through AppendLineSafe, so a name holding a line break or zero byte cannot
    // split the fontspec line. The colour is the font's lower-case hex.
    AppendLineSafe(line, MapFamily(font.FaceName()));
    line += "\" alternate=\"\" color=\"";
    line += font.Color().ToHex();
    line += "\">";
    return line;
}
