#pragma once
#include <vector>

class PDFDoc;
struct Ref;

// The objects of the file that do not parse completely, and the streams whose "Length" does
// not lead to "endstream": such an object counts as missing, where Poppler would keep the part
// it could read or guess the stream's length. Objects packed in object streams are judged as
// Poppler unpacks them, each on its own. Where the cross-reference table was rebuilt, a stream's "Length" must also lead to
// the end the rebuild found for it.
std::vector<Ref> FindBrokenObjects(PDFDoc& doc);
