#include "converter/text/text_run.h"

#include <GfxState.h>

#include <algorithm>
#include <utility>

#include "converter/text/text_direction.h"

void HtmlTextRun::Begin(const GfxState* state, double yMinA, double yMaxA, int fontIndexA, double fontSizeA)
{
    link = -1;
    xMin = xMax = 0;
    yStart = yEnd = 0;
    fontSize = fontSizeA;
    yMin = yMinA;
    yMax = yMaxA;
    codes.clear();
    if (codes.capacity() == 0)
        codes.reserve(16);
    fontIndex = fontIndexA;
    direction = 0;
    charSpace = state->getCharSpace();
    wordSpace = state->getWordSpace();
    horizScaling = state->getHorizScaling();
    rise = state->getRise();
    leading = state->getLeading();
    angle = 0;
}

void HtmlTextRun::AddChar(const GfxState* state, double x, double y, double width, double height,
                          uint32_t codePoint)
{
    if (direction == 0)
        direction = GetTextDirection(codePoint, state);
    if (codes.empty()) {
        xMin = x;
        yStart = y;
    }
    codes.push_back(codePoint);
    xMax = x + width;
    yEnd = y + height;
}

void HtmlTextRun::EndRun()
{
    // Right-to-left script drawn left to right comes in visual order; text turned upside down
    // advances leftward and already comes in reading order.
    if (direction == 2 && codes.size() > 1 && xMax >= xMin)
        std::reverse(codes.begin(), codes.end());
    // Upright text drawn leftwards is mirrored (a negative horizontal scale): its glyphs come
    // in reading order, its box is the same as unmirrored.
    if (direction == 1 && xMax < xMin)
        std::swap(xMin, xMax);
}
