#pragma once
#include <cstdint>
#include <vector>

class CDocxXmlWriter;

// A section of a page: its paper, margins and newspaper columns, all in twips.
struct DocxSectionFormat {
    int32_t width = 0;
    int32_t height = 0;
    int32_t marginLeft = 0;
    int32_t marginRight = 0;
    int32_t marginTop = 0;
    int32_t marginBottom = 0;
    // Starts a new page; else it goes on where the section before it ends.
    bool newPage = true;
    // The columns' widths, left to right, with no space between them; none or one: one column.
    std::vector<int32_t> columns = {};
};

// w:sectPr of the section: how it starts, the paper (landscape where it is wider than high),
// the margins and the columns.
void WriteSectionProperties(CDocxXmlWriter& xml, const DocxSectionFormat& section);

// The format of a paragraph as the RTF writes it: its left indent and its line height, both in
// twips, and no space before or after it.
struct DocxParagraphFormat {
    int32_t indent = 0;
    // Exactly that line height; 0 (or less) for a single line of its text.
    int32_t lineHeight = 0;
    // Left tab stops, in twips from the indent's origin (the column's left edge).
    std::vector<int32_t> tabStops = {};
};

// w:pPr of the paragraph; with the properties of the section the paragraph ends, when it ends
// one.
void WriteParagraphProperties(CDocxXmlWriter& xml, const DocxParagraphFormat& format,
                              const DocxSectionFormat* endsSection = nullptr);
