#pragma once
#include "platform/rect.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CDocxXmlWriter;

// Where a drawing stands: its box on the page in twips, behind the text or in front of it,
// and its place in the page's stack (higher in front). Drawings float, placed on the page, and
// let the text run through them.
struct DocxAnchor {
    CRect box;
    bool behindText = true;
    // Unique in the document: the drawing's number and its stacking height.
    uint32_t id = 1;
    // Turned clockwise about the box's centre, in degrees.
    int32_t turn = 0;
};

// A point of a drawing's path, in twips from the top left corner of its view.
struct DocxPoint {
    int32_t x = 0;
    int32_t y = 0;
};

// One sub-path: begun with a move to its first point, a line to each further one, and closed
// when it is.
struct DocxSubpath {
    std::vector<DocxPoint> points;
    bool closed = false;
};

// How a drawing is painted. Colours are 0xRRGGBB; widths in English Metric Units.
struct DocxLook {
    bool filled = false;
    uint32_t fillColor = 0;
    bool stroked = false;
    uint32_t lineColor = 0;
    int64_t lineWidth = 9525;
    bool dashed = false;
};

// A freeform drawing: its sub-paths in a view of the given size (twips) that fills the box.
struct DocxFreeform {
    std::vector<DocxSubpath> subpaths;
    int32_t viewWidth = 0;
    int32_t viewHeight = 0;
};

// w:drawing with a floating picture, the image the relationship names.
void WritePictureDrawing(CDocxXmlWriter& xml, const DocxAnchor& anchor, std::string_view imageRelationship);
// w:drawing with a shape of custom geometry.
void WriteShapeDrawing(CDocxXmlWriter& xml, const DocxAnchor& anchor, const DocxFreeform& freeform,
                       const DocxLook& look);
// w:drawing with a text box without fill or line, turned with the anchor; the paragraphs
// inside are the writer's of the content function.
void WriteTextBoxDrawing(CDocxXmlWriter& xml, const DocxAnchor& anchor,
                         const std::function<void(CDocxXmlWriter&)>& content);

// The markup of a path's sub-paths: a:moveTo, a:lnTo and a:close, appended to out.
void AppendPathMarkup(std::string& out, const std::vector<DocxSubpath>& subpaths);
