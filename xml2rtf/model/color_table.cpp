/*
 * Keeps each RTF colour once: FindColor parses hex text into a triple, AddColor makes an entry,
 * and AddEntry either appends it numbered by its position or deletes it in favour of the matching
 * entry.
 */
#include "xml2rtf/model/color_table.h"

#include <cstdlib>
#include <new>

CRtfColorTable::CRtfColorTable()
{
    // Added first so that black gets colour number 0.
    AddColor(0, 0, 0);
}

CRtfColorTable::~CRtfColorTable()
{
    for (Position position = GetHeadPosition(); position;)
        delete GetNext(position);
}

CRtfColorTable::Position CRtfColorTable::AddColor(uint8_t red, uint8_t green, uint8_t blue)
{
    return AddEntry(new (std::nothrow) RtfColorData(red, green, blue));
}

CRtfColorTable::Position CRtfColorTable::AddEntry(RtfColorData* entry)
{
    if (!entry)
        return {};
    // Numbered before the duplicate search: with only black listed, a new red gets 1, and a
    // duplicate is deleted, so its number never matters.
    entry->m_nNumber = GetCount();
    for (Position position = GetHeadPosition(); position;) {
        Position found = position;
        if (GetNext(position)->SameColor(*entry)) {
            delete entry;
            return found;
        }
    }
    return AddTail(entry);
}

CRtfColorTable::Position CRtfColorTable::FindColor(std::string_view text)
{
    char digits[7];
    size_t length = 0;
    for (char c : text) {
        if (c == '"' || c == '#')
            continue;
        if (length == 6)
            return {};
        digits[length++] = c;
    }
    if (length != 6)
        return {};
    // Two hex digits per channel: "#FF8000" gives 255, 128 and 0.
    auto pair = [&](int first) {
        const char two[3] = {digits[first], digits[first + 1], '\0'};
        return static_cast<uint8_t>(HexToInt(two));
    };
    return AddColor(pair(0), pair(2), pair(4));
}

int32_t GetColorIndex(CRtfColorTable::Position position)
{
    return position ? position.Get()->data->m_nNumber : 0;
}

long HexToInt(const char* text)
{
    return text ? std::strtol(text, nullptr, 16) : 0;
}
