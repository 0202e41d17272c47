#pragma once
#include <cstdint>

class GfxState;

// Writing direction of a glyph as the page is displayed: 1 upright, 2 upside down or
// right-to-left script, 3 baseline down the page, 4 baseline up the page.
int GetTextDirection(uint32_t codePoint, const GfxState* state);

// Direction of a text matrix from its first four elements.
int ClassifyTextMatrix(const double* m);

// The first four elements of the text matrix taken through the CTM to the displayed page, with
// y growing upward and the CTM's scale divided out (the text matrix itself for a CTM without
// scale).
void TextMatrixAsDisplayed(const double* textMat, const double* ctm, double* m);
