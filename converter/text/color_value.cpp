/*
 * Scales color components by 255 into integers, resets them to black when they are out of range,
 * and writes them as a lowercase #rrggbb string.
 */
#include "converter/text/color_value.h"

#include <cstdio>

HtmlColorValue::HtmlColorValue(double red, double green, double blue)
    : r(static_cast<int32_t>(red * 255)), g(static_cast<int32_t>(green * 255)), b(static_cast<int32_t>(blue * 255))
{
    if (!InRange(r) || !InRange(g) || !InRange(b)) {
        std::fputs("Error : Bad color \n", stdout);
        r = g = b = 0;
    }
}

void HtmlColorValue::HexByte(int32_t component, char out[2])
{
    static const char kDigits[] = "0123456789abcdef";
    out[0] = kDigits[(component >> 4) & 15];
    out[1] = kDigits[component & 15];
}

std::string HtmlColorValue::ToHex() const
{
    // The string starts as seven '#'. Each HexByte call overwrites two characters, so only the
    // first '#' remains.
    std::string hex(7, '#');
    HexByte(r, &hex[1]);
    HexByte(g, &hex[3]);
    HexByte(b, &hex[5]);
    return hex;
}
