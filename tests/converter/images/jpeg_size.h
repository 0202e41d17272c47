#pragma once
#include <cstdint>
#include <string>
#include <utility>

namespace imagetest {

// Width and height of a baseline JPEG, from its frame header; (0, 0) when there is none.
inline std::pair<int, int> JpegSize(const std::string& bytes)
{
    for (size_t i = 2; i + 8 < bytes.size();) {
        if (static_cast<uint8_t>(bytes[i]) != 0xFF)
            return {0, 0};
        const uint8_t marker = static_cast<uint8_t>(bytes[i + 1]);
        const size_t length = (static_cast<uint8_t>(bytes[i + 2]) << 8) | static_cast<uint8_t>(bytes[i + 3]);
        if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2) {
            const int height = (static_cast<uint8_t>(bytes[i + 5]) << 8) | static_cast<uint8_t>(bytes[i + 6]);
            const int width = (static_cast<uint8_t>(bytes[i + 7]) << 8) | static_cast<uint8_t>(bytes[i + 8]);
            return {width, height};
        }
        i += 2 + length;
    }
    return {0, 0};
}

} // namespace imagetest
