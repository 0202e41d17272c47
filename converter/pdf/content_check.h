#pragma once
#include "converter/pdf/content_cut.h"

#include <vector>

class PDFDoc;

// A content stream that runs only in part: the stretches of its decoded bytes that are kept
// (none: nothing of it runs, as for the parts of a page's content that follow a broken one).
struct ContentCut {
    int num;
    int gen;
    std::vector<ContentRange> keep;
};

// Reads every content the document can run (pages, forms, tiling patterns, Type 3 glyph
// procedures, annotation appearances) and finds where each differs from how Poppler would
// run it: Poppler goes on after an object it cannot parse and draws inline images whose
// dictionary it could only partly read.
std::vector<ContentCut> FindContentCuts(PDFDoc& doc);

// The same for the glyph procedures of the Type 3 fonts the pages use only: the text
// extraction does not run them, so their faults show only when a page is printed.
std::vector<ContentCut> FindGlyphCuts(PDFDoc& doc);

// Replaces each cut stream of the open document by its kept part.
void ApplyContentCuts(PDFDoc& doc, const std::vector<ContentCut>& cuts);
