#pragma once
#include "platform/rect.h"
#include "xml2rtf/model/rtf_point.h"

#include <string>
#include <vector>

// The geometry of one freeform shape as the RTF gives it: the vertex list (twips from the top
// left of all its points), the segment list, and its bounds in layout units.
struct RtfFreeform {
    std::string vertices;
    std::string segments;
    CRect bounds;
};

// The freeform drawn from the sub-paths in order, each begun with a move-to; a sub-path is
// closed when it ends where it began. Every sub-path holds at least one point.
RtfFreeform MakeFreeform(const std::vector<RtfPointList>& subpaths);
