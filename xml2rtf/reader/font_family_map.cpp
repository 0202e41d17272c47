/*
 * Maps a fontspec family value to an installed family by scanning the table backwards, so later
 * rows take precedence over earlier ones.
 */
#include "xml2rtf/reader/font_family_table.h"

#include "xml2rtf/reader/string_search.h"

std::string MapFontFamily(const std::string& value)
{
    return MapFontFamily(value, {g_fontFamilyTable, g_fontFamilyTableSize});
}

std::string MapFontFamily(const std::string& value, std::span<const FontFamilyRow> rows)
{
    if (value.empty())
        return value;
    for (size_t i = rows.size(); i-- > 0;)
        if (FindSubstring(value.c_str(), rows[i].psName))
            return rows[i].family;
    return value;
}
