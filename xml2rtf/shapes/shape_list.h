#pragma once
#include "xml2rtf/shapes/shp_object.h"

#include <cstdint>
#include <string>
#include <vector>

// The drawing objects of the page being converted, in capture order. The list owns them; only
// FreeCapturedShapes deletes them. Used on the conversion thread only; a page printed ahead on
// another thread captures into a list of its own, which takes this one's place when the page's
// turn comes.
extern std::vector<CRtfShpObject*> g_shapeList;

// Numbers the path and picture shapes of the whole process (\shplid): incremented before use,
// so the first shape is 2028; never reset.
extern int32_t g_nextShapeId;

// Record factories for the capturing device, appending to the shape list; both return 1.
int32_t AddLineShape(const std::string& text, int32_t fillOpacity, int32_t zOrder, int32_t seq);
int32_t AddImageShape(const std::string& ctmText, const std::string& fillColorText,
                      const std::string& clipText, int32_t zOrder, int32_t seq);
// The same, appending to the given list.
int32_t AddLineShape(std::vector<CRtfShpObject*>& list, const std::string& text, int32_t fillOpacity,
                     int32_t zOrder, int32_t seq);
int32_t AddImageShape(std::vector<CRtfShpObject*>& list, const std::string& ctmText,
                      const std::string& fillColorText, const std::string& clipText, int32_t zOrder, int32_t seq);

// Deletes every record and empties the shape list, keeping its capacity.
void FreeCapturedShapes();
// The same for the given list.
void FreeShapes(std::vector<CRtfShpObject*>& list);
