#pragma once
#include <cstddef>
#include <vector>

class PDFDoc;
struct Ref;

// A content stream that is run only up to an object that does not parse: its decoded bytes
// are kept up to the end of the last operator before it (keep 0: none, for the parts of a
// page's content that follow the broken one).
struct ContentCut {
    int num;
    int gen;
    size_t keep;
};

// Reads the content of every page, form and tiling pattern of the document and finds where
// each stops being parsable. Poppler goes on after an object it cannot parse; the converter
// stops that content there instead. Content that ends inside an object needs no cut: nothing
// of it runs after that object anyway. A content with an inline image is judged only up to the
// image, whose data a lexer cannot tell from the operators around it.
std::vector<ContentCut> FindContentCuts(PDFDoc& doc);

// Replaces each cut stream of the open document by its kept part.
void ApplyContentCuts(PDFDoc& doc, const std::vector<ContentCut>& cuts);
