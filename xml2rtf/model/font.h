#pragma once
#include "xml2rtf/base/safe_list.h"
#include "xml2rtf/model/color_table.h"
#include "xml2rtf/model/font_data.h"

#include <cstdint>
#include <string>
#include <string_view>

// One fontspec line of the pdf2xml file: the name is the font name from its family,
// the number its id.
class CRtfFont : public TRtfFontBase<void> {
public:
    using EntryPosition = TSafeList<TRtfFontData<void>>::Position;

    CRtfFont() = default;
    ~CRtfFont() override = default;

    // Stores the name without its subset prefix ("ABCDEF+") and with "," turned into "-";
    // false when that leaves nothing.
    bool SetName(std::string_view name);
    void SetAlternate(std::string_view name) { m_strAlternate = name; }
    std::string GetAlternate() const { return m_strAlternate; }
    // Keeps the low 16 bits, unsigned; 0 becomes 10.
    void SetSize(int32_t value);

    // The RTF font table entry this font uses.
    EntryPosition m_entry;
    // The fontspec's colour; none for a missing or malformed colour.
    CRtfColorTable::Position m_color;
    // A 16-bit unsigned value, never 0.
    int32_t m_nSize = 10;
    std::string m_strAlternate;
};
