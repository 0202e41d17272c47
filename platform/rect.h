#pragma once
#include <cstdint>

// Layout rectangle in pdf2xml units, y growing downward. Edges are compared, never
// subtracted, where emptiness is decided, so extreme edges cannot overflow.
struct CRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    constexpr CRect() = default;
    constexpr CRect(int32_t l, int32_t t, int32_t r, int32_t b) : left(l), top(t), right(r), bottom(b) {}

    // 32-bit wrap-around, as the layout's integer arithmetic has always done.
    int32_t Width() const { return static_cast<int32_t>(static_cast<uint32_t>(right) - static_cast<uint32_t>(left)); }
    int32_t Height() const { return static_cast<int32_t>(static_cast<uint32_t>(bottom) - static_cast<uint32_t>(top)); }

    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool Contains(int32_t x, int32_t y) const { return left <= x && x < right && top <= y && y < bottom; }
    void SetEmpty() { *this = CRect(); }

    friend bool operator==(const CRect&, const CRect&) = default;

    // Overlap of a and b; the all-zero rectangle when they do not overlap with positive width and height.
    static CRect Intersection(const CRect& a, const CRect& b);
    // Bounding box of a and b; an empty operand is ignored, two empty ones give the all-zero rectangle.
    static CRect Union(const CRect& a, const CRect& b);
};
