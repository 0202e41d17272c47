#include "converter/text/text_direction.h"

#include <GfxState.h>

int ClassifyTextMatrix(const double* m)
{
    auto snap = [](double v) { return v > -0.001 && v < 0.001 ? 0.0 : v; };
    double a = snap(m[0]), b = snap(m[1]), c = snap(m[2]), d = snap(m[3]);
    if (b > 0 && c < 0)
        return 4;
    if (b < 0 && c > 0)
        return 3;
    if (a < 0 && d < 0)
        return 2;
    return 1;
}

int GetTextDirection(uint32_t codePoint, const GfxState* state)
{
    if (codePoint >= 0x590 && codePoint <= 0x5FF)
        return 2;
    if (!state)
        return 1;
    int code = ClassifyTextMatrix(state->getTextMat());
    // Upright text under the initial transformation of a page rotated by 270.
    const double* ctm = state->getCTM();
    if (code == 1 && ctm[0] == 0 && ctm[1] < 0 && ctm[2] < 0 && ctm[3] == 0)
        return 4;
    return code;
}
