#pragma once
#include <cstdint>

// A share of the layout's tests: the quotient of two page quantities in double precision.
// A zero denominator gives an infinity or NaN, as the comparisons after it expect.
inline double Ratio(int64_t numerator, int64_t denominator)
{
    return double(numerator) / double(denominator);
}
