#pragma once
#include <cstdint>
#include <string>

// A short English reason for a result of Pdf2Word, for messages and logs: "does not open",
// "cannot write the RTF file", "a page failed", "no page of the range is in the file",
// "cannot write to the scratch folder"; "converted" for success, and the bare code for one
// this converter does not know.
std::string JobResultReason(int32_t code);
