#pragma once
#include <cstdint>

// A point in pdf2xml units, y growing downward.
struct CPoint {
    int32_t x = 0;
    int32_t y = 0;

    friend bool operator==(const CPoint&, const CPoint&) = default;
};
