#pragma once
#include "xml2rtf/base/safe_list.h"

#include <cstdint>
#include <string_view>

// One entry of the RTF colour table. Two entries are the same colour when red, green and blue
// are all equal.
class RtfColorData {
public:
    RtfColorData() = default;
    RtfColorData(uint8_t red, uint8_t green, uint8_t blue) : m_red(red), m_green(green), m_blue(blue) {}
    virtual ~RtfColorData() = default;

    bool SameColor(const RtfColorData& other) const
    {
        return m_red == other.m_red && m_green == other.m_green && m_blue == other.m_blue;
    }

    uint8_t m_red = 0;
    uint8_t m_green = 0;
    uint8_t m_blue = 0;
    // The RTF colour number: the entry's position in its table.
    int32_t m_nNumber = 0;
};

// The document's RTF colour table: every colour once, in order of first use, black first so
// that colour number 0, the default of every element, is black. Entries are never removed.
class CRtfColorTable : public TSafeList<RtfColorData> {
public:
    CRtfColorTable();
    ~CRtfColorTable() override;

    // The entry of that colour, added when new; empty when no entry can be made.
    Position AddColor(uint8_t red, uint8_t green, uint8_t blue);
    // Takes the entry: numbers and appends it, or deletes it and gives the existing entry of
    // its colour.
    Position AddEntry(RtfColorData* entry);
    // The entry of a colour text "#RRGGBB" (quotation marks and "#" anywhere are ignored),
    // added when new; empty for a malformed text.
    Position FindColor(std::string_view text);
};

// The colour number at the position; 0 for no position.
int32_t GetColorIndex(CRtfColorTable::Position position);

// strtol of the text in base 16: blanks, a sign, "0x", then hex digits; 0 when none are read.
long HexToInt(const char* text);
