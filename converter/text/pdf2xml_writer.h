#pragma once
#include <string>

class PDFDoc;

// Settings of an extraction: the page range starts at 1, the image word is kept, and the PDF
// core reports its errors and hands text over in Latin-1.
void PrepareTextExtraction(const std::string& imageType);

// Renders every page of the open document into "<fileBase>.xml". Returns the page count, or -1
// when the file could not be created (nothing is rendered then) or not written complete (it is
// not there then).
int RenderPdf2Xml(PDFDoc& doc, const std::string& fileBase);
