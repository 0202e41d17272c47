#pragma once
#include <vector>

class PDFDoc;
struct Ref;

// The objects of the file that do not parse completely, and the streams whose "Length" does
// not lead to "endstream": such an object counts as missing, where Poppler would keep the part
// it could read or guess the stream's length. Objects packed in object streams are left to
// Poppler. rebuilt tells that the cross-reference table was reconstructed; stream ends found
// by the rebuild are then taken as Poppler takes them.
std::vector<Ref> FindBrokenObjects(PDFDoc& doc, bool rebuilt);
