#pragma once
#include <cstdint>

class CRtfFontTable;
class CRtfXmlText;

// Widths of text as a reader shows it, in twips at the page's own scale: each word at the size
// and horizontal scale it is written with, in its face; between the pieces of a line the blanks
// the line writer puts there; raised and lowered pieces at a reader's superscript size.
//
// The layout fits sizes by measuring on a screen of lower resolution than the page it writes,
// so what it writes comes out somewhat wider than its box: these widths say by how much.

// The line with its members as the line writer writes it; 0 for a line written as a table row.
int64_t ShownLineTwips(CRtfXmlText& line, const CRtfFontTable& fonts);
// One blank after the line's last piece, as the blanks between its pieces are set.
int64_t ShownBlankTwips(CRtfXmlText& line, const CRtfFontTable& fonts);
// The widest text between blanks of the line as the line writer writes it, pieces without
// blanks between them making one word: a reader cannot break it, and a column narrower than it
// sets the word over its neighbour.
int64_t ShownWidestWordTwips(CRtfXmlText& line, const CRtfFontTable& fonts);
