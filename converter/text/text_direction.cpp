#include "converter/text/text_direction.h"

#include <GfxState.h>

#include <cmath>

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

void TextMatrixAsDisplayed(const double* textMat, const double* ctm, double* m)
{
    // The device space is the page as displayed, y growing downward: the CTM holds the page's
    // rotation and whatever the content turned with cm. Its scale is divided out, so that
    // under the plain device transformation of an unturned page this is the text matrix.
    const double scale = std::sqrt(std::fabs(ctm[0] * ctm[3] - ctm[1] * ctm[2]));
    if (!(scale > 0) || !std::isfinite(scale)) {
        for (int i = 0; i < 4; ++i)
            m[i] = textMat[i];
        return;
    }
    m[0] = (textMat[0] * ctm[0] + textMat[1] * ctm[2]) / scale;
    m[1] = -(textMat[0] * ctm[1] + textMat[1] * ctm[3]) / scale;
    m[2] = (textMat[2] * ctm[0] + textMat[3] * ctm[2]) / scale;
    m[3] = -(textMat[2] * ctm[1] + textMat[3] * ctm[3]) / scale;
}

int GetTextDirection(uint32_t codePoint, const GfxState* state)
{
    if (codePoint >= 0x590 && codePoint <= 0x5FF)
        return 2;
    if (!state)
        return 1;
    // The direction as the reader of the page sees it, whether the page's /Rotate, a cm or
    // the text matrix turned the text.
    double m[4];
    TextMatrixAsDisplayed(state->getTextMat(), state->getCTM(), m);
    return ClassifyTextMatrix(m);
}
