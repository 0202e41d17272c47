#pragma once
#include <cstdint>
#include <string>

// The faces whose marks (bullets, arrows, checks) reach the text as private-use code points
// U+F020 to U+F0FF: a symbol font's character code above 0xF000, which no other face shows.
enum class SymbolFace { kNone, kSymbol, kDingbats, kWingdings };

// The face a PDF font name (with or without a subset prefix) stands for.
SymbolFace SymbolFaceOf(const std::string& fontName);

// A code point where a symbol face's mark can stand.
inline bool IsSymbolMarkCode(uint32_t codePoint)
{
    return codePoint >= 0xF020 && codePoint <= 0xF0FF;
}

// The character the mark of the face shows, for a code point U+F020 to U+F0FF; any other code
// point, or one the face gives no character for, comes back as it is.
uint32_t SymbolMark(SymbolFace face, uint32_t codePoint);
