#pragma once
#include <string>
#include <vector>

#include "converter/text/font.h"

// The document's fonts; an entry's index is its font number in the pdf2xml file.
class HtmlFontTable {
public:
    // Index of the entry equal to the font, appending a copy when there is none.
    int Add(const HtmlFont& font);
    const HtmlFont& At(int index) const { return m_fonts[static_cast<size_t>(index)]; }
    int Count() const { return static_cast<int>(m_fonts.size()); }

    // The fontspec line of the entry, without its leading tab and line end.
    std::string FontSpec(int index) const;

    // The few PDF names that stand for a differently named installed family.
    static const std::string& MapFamily(const std::string& name);

private:
    std::vector<HtmlFont> m_fonts;
    // Consecutive runs mostly share a font; entries are unique, so a hit here is the answer.
    int m_lastHit = -1;
};
