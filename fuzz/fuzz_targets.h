#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// The entry points of the fuzz targets, which the fuzzers and the replay of stored inputs
// share. Each writes the input into folder (the caller's own, kept between calls) and runs it
// the way the converter runs such a file. The conversion's state folder (RIVIZERIZ_STATE_DIR)
// must be the caller's own as well.

// A pdf2xml file through the reader, the layout and the RTF writer: built into an RTF
// document, then read, laid out and written page by page as the job's page loop does.
void RunPdf2XmlInput(const std::string& folder, const uint8_t* data, size_t size);

// A PDF file opened through the error policy, as the page count does it, then converted into
// RTF as the desktop program converts it, every page, but without Ghostscript.
void RunPdfInput(const std::string& folder, const uint8_t* data, size_t size);
