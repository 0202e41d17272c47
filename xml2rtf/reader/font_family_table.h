#pragma once
#include <cstddef>
#include <span>
#include <string>

struct FontFamilyRow {
    const char* psName;
    const char* family;
};

// PostScript font names with the family names such fonts are installed under; row 0 is
// ("", "Times New Roman").
extern const FontFamilyRow g_fontFamilyTable[];
extern const size_t g_fontFamilyTableSize;

// The family of a fontspec's family value: the family of the last row whose name
// occurs anywhere in the value (case-sensitive), so "Times New Roman" when no other row does.
// An empty value stays empty.
std::string MapFontFamily(const std::string& value);
std::string MapFontFamily(const std::string& value, std::span<const FontFamilyRow> rows);
