// The faces whose marks come as private-use code points, and the characters those show.
#include "converter/text/symbol_marks.h"

#include <gtest/gtest.h>

namespace {

TEST(SymbolMarks, FacesAreKnownByTheirNames)
{
    // Subset prefixes such as ABCDEF+ and style suffixes after a comma or hyphen still name a
    // face. Wingdings2, Wingdings 3, OpenSymbol and an empty name do not.
    const struct {
        const char* name;
        SymbolFace face;
    } cases[] = {
        {"ABCDEF+SymbolMT", SymbolFace::kSymbol},
        {"Symbol,Bold", SymbolFace::kSymbol},
        {"ZapfDingbats", SymbolFace::kDingbats},
        {"ITCZapfDingbats", SymbolFace::kDingbats},
        {"FCIWHJ+Wingdings-Regular", SymbolFace::kWingdings},
        {"Wingdings", SymbolFace::kWingdings},
        {"Wingdings2", SymbolFace::kNone},
        {"Wingdings 3", SymbolFace::kNone},
        {"ABCDEF+Arial", SymbolFace::kNone},
        {"OpenSymbol", SymbolFace::kNone},
        {"", SymbolFace::kNone},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SymbolFaceOf(c.name), c.face) << c.name;
}

TEST(SymbolMarks, EachFaceShowsItsOwnCharacters)
{
    // One code can show under more than one face: F06C gives 25CF under both Dingbats and
    // Wingdings. The last six cases come back unchanged, among them F01F and F100 on either side
    // of the mapped range.
    const struct {
        SymbolFace face;
        uint32_t code;
        uint32_t shown;
    } cases[] = {
        {SymbolFace::kSymbol, 0xF0B7, 0x2022},    {SymbolFace::kSymbol, 0xF061, 0x03B1},
        {SymbolFace::kSymbol, 0xF0AE, 0x2192},    {SymbolFace::kSymbol, 0xF031, 0x0031},
        {SymbolFace::kDingbats, 0xF06C, 0x25CF},  {SymbolFace::kDingbats, 0xF034, 0x2714},
        {SymbolFace::kWingdings, 0xF0A7, 0x25AA}, {SymbolFace::kWingdings, 0xF0FC, 0x2713},
        {SymbolFace::kWingdings, 0xF0D8, 0x27A2}, {SymbolFace::kWingdings, 0xF06C, 0x25CF},
        {SymbolFace::kWingdings, 0xF081, 0x2460},
        // No character for the code, outside the marks, another face: as it is.
        {SymbolFace::kWingdings, 0xF07F, 0xF07F}, {SymbolFace::kSymbol, 0xF0F0, 0xF0F0},
        {SymbolFace::kWingdings, 0x00A7, 0x00A7}, {SymbolFace::kWingdings, 0xF01F, 0xF01F},
        {SymbolFace::kWingdings, 0xF100, 0xF100}, {SymbolFace::kNone, 0xF0B7, 0xF0B7},
    };
    // std::hex prints a failing code in hexadecimal, as the table writes it.
    for (const auto& c : cases)
        EXPECT_EQ(SymbolMark(c.face, c.code), c.shown) << std::hex << c.code;
}

} // namespace
