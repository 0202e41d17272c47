#pragma once
#include <string>
#include <string_view>

// Folder of the font map file once it has been found; it is kept for the rest of the process.
extern std::string g_fontMapFolder;

// Whether a face of that family name is installed, letters compared without case.
bool IsFontInstalled(std::string_view face);

// The face the font map file "xml2rtffont.map" gives for the font name. The file's folder is
// the stored value "DLL_FONT" under the key g_fontMapRegKey, else the program's folder when the
// map ships there; asked for until it is found.
bool LookupFontMap(std::string_view name, std::string& face);

// Joins the values of every line of the map file that begins with "name=".
std::string ReadFontMapValue(const std::string& path, std::string_view name);

// The text of a stored value; empty when the key or value is missing or the value does not fit
// a 260-byte buffer with its terminating zero.
std::string ReadRegistryString(std::string_view subKey, std::string_view valueName);
