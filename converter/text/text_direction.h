#pragma once
#include <cstdint>

class GfxState;

// Writing direction of a glyph: 1 upright, 2 upside down or right-to-left script,
// 3 baseline down the page, 4 baseline up the page.
int GetTextDirection(uint32_t codePoint, const GfxState* state);

// Direction of a text matrix from its first four elements.
int ClassifyTextMatrix(const double* m);
