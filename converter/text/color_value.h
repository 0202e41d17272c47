#pragma once
#include <cstdint>
#include <string>

// A text fill colour in 8-bit components.
class HtmlColorValue {
public:
    HtmlColorValue() = default;
    // Components as fractions 0 to 1; one that scales past 255 makes the colour black.
    HtmlColorValue(double r, double g, double b);

    // "#rrggbb" in lower case.
    std::string ToHex() const;
    bool IsSame(const HtmlColorValue& other) const { return r == other.r && g == other.g && b == other.b; }

    static bool InRange(int32_t component) { return component < 256; }
    static void HexByte(int32_t component, char out[2]);

    int32_t r = 0;
    int32_t g = 0;
    int32_t b = 0;
};
