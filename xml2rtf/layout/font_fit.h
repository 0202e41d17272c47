#pragma once
#include <cstdint>

class CRtfFontTable;
class CRtfXmlText;

// Font fitting in the face of the element's font; 0, with nothing changed, where the face is not
// known. The size that makes the element's measured words about as wide as its box (rotated text
// on a rotated page a little smaller), given to its words, and the box without a blank that
// justification put at an end.
uint16_t FitFontSize(const CRtfFontTable* fonts, CRtfXmlText& element);
// The words made smaller, down to size 6, until they are no wider than the element's box.
uint16_t ShrinkWordsToWidth(const CRtfFontTable* fonts, CRtfXmlText& text);
