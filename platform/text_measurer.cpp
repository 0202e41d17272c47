/*
 * Computes a rounded a*b/c in 64-bit arithmetic and hands out the process's text measurer: the
 * override when one has been set, otherwise a single FreeType measurer made on first use.
 */
#include "platform/text_measurer.h"

#include "platform/freetype_measurer.h"

#include <atomic>
#include <cstdlib>
#include <limits>

namespace {

std::atomic<CTextMeasurer*> g_override{nullptr};

} // namespace

int32_t MulDiv(int32_t a, int32_t b, int32_t c)
{
    if (c == 0)
        return -1;
    const int64_t product = int64_t(a) * b;
    const bool negative = (product < 0) != (c < 0);
    const int64_t magnitude = std::llabs(product);
    const int64_t divisor = std::llabs(int64_t(c));
    // Rounding works on the magnitudes and then puts the sign back. For example, MulDiv(3, 5, 2)
    // is (15 + 1) / 2 = 8, and MulDiv(-3, 5, 2) is -8.
    const int64_t quotient = (magnitude + divisor / 2) / divisor;
    const int64_t result = negative ? -quotient : quotient;
    if (result > std::numeric_limits<int32_t>::max() || result < std::numeric_limits<int32_t>::min())
        return -1;
    return static_cast<int32_t>(result);
}

CTextMeasurer& ScreenTextMeasurer()
{
    if (CTextMeasurer* override = g_override.load(std::memory_order_acquire))
        return *override;
    static CFreeTypeMeasurer screen;
    return screen;
}

void SetTextMeasurerOverride(CTextMeasurer* measurer)
{
    g_override.store(measurer, std::memory_order_release);
}
