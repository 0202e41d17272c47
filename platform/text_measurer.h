#pragma once
#include <cstdint>
#include <string_view>

// Width and height of a measured text, in screen pixels.
struct TextExtent {
    int32_t cx = 0;
    int32_t cy = 0;
    friend bool operator==(const TextExtent&, const TextExtent&) = default;
};

// Vertical resolution of the screen the layout measures on, in pixels per logical inch.
inline constexpr int32_t kLogPixelsY = 96;

// a * b / c rounded to the nearest integer, halves away from zero; -1 when c is 0 or the
// result does not fit in 32 bits. Font heights are derived with exactly this rounding.
int32_t MulDiv(int32_t a, int32_t b, int32_t c);

// Measures single-byte text (code page 1252) in an installed face, with characters beyond that
// code page given apart by their code points.
class CTextMeasurer {
public:
    virtual ~CTextMeasurer() = default;

    // The extent of bytes and of the further characters together in the face at an em height of
    // pixelHeight, weight 700 when bold (else 400), italic when asked; (0, 0) when no font can be
    // made for the request. A further character the face has no glyph for is one em wide: the
    // width of the ideographs, kana and full-width forms a reader's fallback face draws.
    virtual TextExtent Measure(std::string_view face, int32_t pixelHeight, bool bold, bool italic,
                               std::string_view bytes, std::u32string_view further = {}) = 0;
};

// The measurer of this machine: FreeType over the faces of InstalledFonts(), unless an
// override is set. Used from one thread at a time.
CTextMeasurer& ScreenTextMeasurer();
// Replaces the measurer (tests); null restores the real one. The measurer must outlive its use.
void SetTextMeasurerOverride(CTextMeasurer* measurer);
