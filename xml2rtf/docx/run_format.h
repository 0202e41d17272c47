#pragma once
#include <cstdint>
#include <string>

class CDocxXmlWriter;

// The character format of a run of text, as the RTF writes it for a word.
struct DocxRunFormat {
    enum class Baseline : uint8_t { kNormal, kSuperscript, kSubscript };

    // The installed face; empty for the document's default.
    std::string face = {};
    uint32_t halfPoints = 24;
    // 0xRRGGBB.
    uint32_t color = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool shadow = false;
    // Horizontal scale in per cent; 0 or 100 for none.
    uint32_t scale = 100;
    Baseline baseline = Baseline::kNormal;
    // Raised (positive) or lowered by that many half points.
    int32_t raise = 0;
    // Character spacing in twips.
    int32_t spacing = 0;

    bool operator==(const DocxRunFormat&) const = default;
};

// w:rPr with the format's properties in the order the schema lays them down.
void WriteRunProperties(CDocxXmlWriter& xml, const DocxRunFormat& format);

// The colour as WordprocessingML and DrawingML write it: "RRGGBB".
std::string HexColor(uint32_t rgb);
// A colour of the RTF's kind, red + 256 × green + 65536 × blue, as 0xRRGGBB.
uint32_t RgbOfRtfColor(int32_t rtfColor);
