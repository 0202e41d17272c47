#pragma once
#include <Object.h>
#include <Dict.h>
#include <Stream.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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

// The samples of a JPEG, row by row, as the PDF core decodes them (three a pixel for colour).
inline std::vector<unsigned char> JpegSamples(const std::string& bytes)
{
    Object dict(new Dict(static_cast<XRef*>(nullptr)));
    dict.dictAdd("Filter", Object(objName, "DCTDecode"));
    auto* raw = new MemStream(bytes.data(), 0, static_cast<Goffset>(bytes.size()), dict.copy());
    std::unique_ptr<Stream> decoded(raw->addFilters(dict.getDict()));
    std::vector<unsigned char> samples;
    decoded->reset();
    for (int c = decoded->getChar(); c != EOF; c = decoded->getChar())
        samples.push_back(static_cast<unsigned char>(c));
    decoded->close();
    return samples;
}

} // namespace imagetest
