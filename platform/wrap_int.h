#pragma once
#include <cstdint>

// Sums and differences of 32-bit page values wrap around, as the layout's integer arithmetic
// always did, instead of overflowing (which C++ leaves undefined).
constexpr int32_t WrapAdd(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

constexpr int32_t WrapSub(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
