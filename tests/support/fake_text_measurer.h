#pragma once
#include "platform/text_measurer.h"

#include <set>
#include <string>
#include <string_view>

// Fixed metrics for layout tests, installed as the screen measurer for one scope: every byte is
// half the em height wide (the total truncated), one pixel more when bold, every further
// character a whole em; the height is the em height. Faces named missing have no font and
// measure (0, 0).
class ScopedFakeMeasurer final : public CTextMeasurer {
public:
    ScopedFakeMeasurer() { SetTextMeasurerOverride(this); }
    ~ScopedFakeMeasurer() override { SetTextMeasurerOverride(nullptr); }
    ScopedFakeMeasurer(const ScopedFakeMeasurer&) = delete;
    ScopedFakeMeasurer& operator=(const ScopedFakeMeasurer&) = delete;

    TextExtent Measure(std::string_view face, int32_t pixelHeight, bool bold, bool italic,
                       std::string_view bytes, std::u32string_view further = {}) override
    {
        ++calls;
        lastFace = face;
        lastPixelHeight = pixelHeight;
        lastBold = bold;
        lastItalic = italic;
        lastBytes = bytes;
        lastFurther = further;
        if (missing.count(std::string(face)) || pixelHeight < 1)
            return {};
        const int32_t n = static_cast<int32_t>(bytes.size());
        const int32_t wide = static_cast<int32_t>(further.size());
        return {n * pixelHeight / 2 + (bold ? n : 0) + wide * pixelHeight, pixelHeight};
    }

    std::set<std::string> missing;
    int calls = 0;
    std::string lastFace;
    int32_t lastPixelHeight = 0;
    bool lastBold = false;
    bool lastItalic = false;
    std::string lastBytes;
    std::u32string lastFurther;
};
