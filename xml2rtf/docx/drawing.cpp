/*
 * Writes floating DrawingML drawings into a Word document's XML. StartAnchor opens a wrapper that
 * places a box given in twips on the page in EMU, and EndAnchor closes it; every drawing shares
 * this wrapper. Between the two, a picture, a freeform shape or a text box fills that box through
 * WriteTransform. Nesting depends on each Start being paired with an End on the writer. Every
 * helper closes what it opens, except StartAnchor, which leaves four elements open for EndAnchor.
 */
#include "xml2rtf/docx/drawing.h"

#include "platform/format.h"
#include "xml2rtf/docx/names.h"
#include "xml2rtf/docx/run_format.h"
#include "xml2rtf/docx/xml_writer.h"

#include <algorithm>

namespace {

// The graphicData uri tells a reader what kind of content follows. Pictures use the first; shapes
// and text boxes both use the second.
constexpr const char* kPictureData = "http://schemas.openxmlformats.org/drawingml/2006/picture";
constexpr const char* kShapeData = "http://schemas.microsoft.com/office/word/2010/wordprocessingShape";
// DrawingML turns in 60000ths of a degree.
constexpr int64_t kTurnUnitsPerDegree = 60000;

// At 635 EMU a twip, 1440 twips give 914400 EMU.
int64_t Emu(int64_t twips)
{
    return twips * docx::kEmuPerTwip;
}

// A box's size in EMU: never negative.
int64_t EmuExtent(int64_t from, int64_t to)
{
    // The clamp applies after conversion: a box with left 100 and right 40 gives -38100 EMU, which
    // becomes 0.
    return std::max<int64_t>(Emu(to - from), 0);
}

void WriteOffset(CDocxXmlWriter& xml, const char* axis, int64_t twips)
{
    // Offsets count from the page's corner, matching anchor boxes given in page twips. The value
    // is written as element text, not as an attribute.
    xml.Start(axis);
    xml.Attribute("relativeFrom", "page");
    xml.Start("wp:posOffset");
    std::string digits;
    AppendDecimal(digits, Emu(twips));
    xml.Text(digits);
    xml.End();
    xml.End();
}

// w:drawing, wp:anchor and a:graphic up to the open a:graphicData of that kind.
void StartAnchor(CDocxXmlWriter& xml, const DocxAnchor& anchor, const char* dataUri, const char* name)
{
    xml.Start("w:drawing");
    xml.Start("wp:anchor");
    for (const char* distance : {"distT", "distB", "distL", "distR"})
        xml.Attribute(distance, 0);
    xml.Attribute("simplePos", "0");
    // The id is used both as the stacking height here and as the docPr id below, so it must be
    // unique in the document.
    xml.Attribute("relativeHeight", static_cast<int64_t>(anchor.id));
    xml.Attribute("behindDoc", anchor.behindText ? "1" : "0");
    xml.Attribute("locked", "0");
    xml.Attribute("layoutInCell", "1");
    xml.Attribute("allowOverlap", "1");
    xml.Start("wp:simplePos");
    xml.Attribute("x", 0);
    xml.Attribute("y", 0);
    xml.End();
    WriteOffset(xml, "wp:positionH", anchor.box.left);
    WriteOffset(xml, "wp:positionV", anchor.box.top);
    // The extent and the a:xfrm size are computed the same way, so the drawing exactly fills its
    // anchor box.
    xml.Start("wp:extent");
    xml.Attribute("cx", EmuExtent(anchor.box.left, anchor.box.right));
    xml.Attribute("cy", EmuExtent(anchor.box.top, anchor.box.bottom));
    xml.End();
    xml.Start("wp:effectExtent");
    for (const char* side : {"l", "t", "r", "b"})
        xml.Attribute(side, 0);
    xml.End();
    xml.Start("wp:wrapNone");
    xml.End();
    xml.Start("wp:docPr");
    xml.Attribute("id", static_cast<int64_t>(anchor.id));
    xml.Attribute("name", std::string(name) + " " + std::to_string(anchor.id));
    xml.End();
    xml.Start("wp:cNvGraphicFramePr");
    xml.End();
    xml.Start("a:graphic");
    xml.Start("a:graphicData");
    xml.Attribute("uri", dataUri);
}

// Closes a:graphicData, a:graphic, wp:anchor and w:drawing.
void EndAnchor(CDocxXmlWriter& xml)
{
    for (int i = 0; i < 4; ++i)
        xml.End();
}

// a:xfrm of a drawing that fills its anchor's box, turned with it.
void WriteTransform(CDocxXmlWriter& xml, const DocxAnchor& anchor)
{
    xml.Start("a:xfrm");
    // The turn is brought into 0 to 359, so negative turns work: -90 gives ((-90 % 360) + 360) %
    // 360 = 270, written as 16200000. A turn of 360 writes no rot at all.
    if (const int32_t turn = ((anchor.turn % 360) + 360) % 360; turn != 0)
        xml.Attribute("rot", turn * kTurnUnitsPerDegree);
    xml.Start("a:off");
    xml.Attribute("x", 0);
    xml.Attribute("y", 0);
    xml.End();
    xml.Start("a:ext");
    xml.Attribute("cx", EmuExtent(anchor.box.left, anchor.box.right));
    xml.Attribute("cy", EmuExtent(anchor.box.top, anchor.box.bottom));
    xml.End();
    xml.End();
}

void WriteRectangleGeometry(CDocxXmlWriter& xml)
{
    xml.Start("a:prstGeom");
    xml.Attribute("prst", "rect");
    xml.Start("a:avLst");
    xml.End();
    xml.End();
}

void WriteSolidFill(CDocxXmlWriter& xml, uint32_t color)
{
    xml.Start("a:solidFill");
    xml.Empty("a:srgbClr", "val", HexColor(color));
    xml.End();
}

void WriteNoFill(CDocxXmlWriter& xml)
{
    xml.Start("a:noFill");
    xml.End();
}

// Builds the element as raw markup. For example, a:lnTo at (10, 20) gives <a:lnTo><a:pt x="10"
// y="20"/></a:lnTo>; the values are decimal integers, so nothing needs escaping.
void AppendPoint(std::string& out, const char* element, const DocxPoint& point)
{
    out += '<';
    out += element;
    out += "><a:pt x=\"";
    AppendDecimal(out, point.x);
    out += "\" y=\"";
    AppendDecimal(out, point.y);
    out += "\"/></";
    out += element;
    out += '>';
}

} // namespace

void AppendPathMarkup(std::string& out, const std::vector<DocxSubpath>& subpaths)
{
    for (const DocxSubpath& subpath : subpaths) {
        // An empty sub-path is skipped, since a path must begin with a move. A single point writes
        // only its a:moveTo.
        if (subpath.points.empty())
            continue;
        AppendPoint(out, "a:moveTo", subpath.points.front());
        for (size_t i = 1; i < subpath.points.size(); ++i)
            AppendPoint(out, "a:lnTo", subpath.points[i]);
        if (subpath.closed)
            out += "<a:close/>";
    }
}

// The relationship id is written as r:embed. a:stretch with a:fillRect scales the image to the
// whole box.
void WritePictureDrawing(CDocxXmlWriter& xml, const DocxAnchor& anchor, std::string_view imageRelationship)
{
    StartAnchor(xml, anchor, kPictureData, "Picture");
    xml.Start("pic:pic");
    xml.Start("pic:nvPicPr");
    xml.Start("pic:cNvPr");
    xml.Attribute("id", static_cast<int64_t>(anchor.id));
    xml.Attribute("name", "Picture " + std::to_string(anchor.id));
    xml.End();
    xml.Start("pic:cNvPicPr");
    xml.End();
    xml.End();
    xml.Start("pic:blipFill");
    xml.Empty("a:blip", "r:embed", imageRelationship);
    xml.Start("a:stretch");
    xml.Start("a:fillRect");
    xml.End();
    xml.End();
    xml.End();
    xml.Start("pic:spPr");
    WriteTransform(xml, anchor);
    WriteRectangleGeometry(xml);
    xml.End();
    xml.End();
    EndAnchor(xml);
}

void WriteShapeDrawing(CDocxXmlWriter& xml, const DocxAnchor& anchor, const DocxFreeform& freeform,
                       const DocxLook& look)
{
    StartAnchor(xml, anchor, kShapeData, "Shape");
    xml.Start("wps:wsp");
    xml.Start("wps:cNvSpPr");
    xml.End();
    xml.Start("wps:spPr");
    WriteTransform(xml, anchor);
    xml.Start("a:custGeom");
    for (const char* list : {"a:avLst", "a:gdLst", "a:ahLst", "a:cxnLst"}) {
        xml.Start(list);
        xml.End();
    }
    xml.Start("a:rect");
    xml.Attribute("l", "l");
    xml.Attribute("t", "t");
    xml.Attribute("r", "r");
    xml.Attribute("b", "b");
    xml.End();
    xml.Start("a:pathLst");
    xml.Start("a:path");
    // A view of no width or height would divide by zero: a rule drawn along the box's edge.
    xml.Attribute("w", std::max(freeform.viewWidth, 1));
    xml.Attribute("h", std::max(freeform.viewHeight, 1));
    std::string points;
    AppendPathMarkup(points, freeform.subpaths);
    xml.Markup(points);
    xml.End();
    xml.End();
    xml.End();
    // The fill is written before a:ln, following the child order of spPr. Either branch writes an
    // explicit fill element.
    if (look.filled)
        WriteSolidFill(xml, look.fillColor);
    else
        WriteNoFill(xml);
    xml.Start("a:ln");
    if (look.stroked) {
        // Negative widths are written as 0. The default of 9525 EMU is 0.75 pt at 12700 EMU a
        // point.
        xml.Attribute("w", std::max<int64_t>(look.lineWidth, 0));
        WriteSolidFill(xml, look.lineColor);
        if (look.dashed)
            xml.Empty("a:prstDash", "val", "dash");
    } else {
        WriteNoFill(xml);
    }
    xml.End();
    xml.End();
    xml.Start("wps:bodyPr");
    xml.End();
    xml.End();
    EndAnchor(xml);
}

void WriteTextBoxDrawing(CDocxXmlWriter& xml, const DocxAnchor& anchor,
                         const std::function<void(CDocxXmlWriter&)>& content)
{
    StartAnchor(xml, anchor, kShapeData, "Text Box");
    xml.Start("wps:wsp");
    xml.Empty("wps:cNvSpPr", "txBox", "1");
    xml.Start("wps:spPr");
    WriteTransform(xml, anchor);
    WriteRectangleGeometry(xml);
    WriteNoFill(xml);
    xml.Start("a:ln");
    WriteNoFill(xml);
    xml.End();
    xml.End();
    xml.Start("wps:txbx");
    xml.Start("w:txbxContent");
    // The callback writes inside w:txbxContent and must close everything it opens, or the End
    // calls that follow would close the wrong elements.
    content(xml);
    xml.End();
    xml.End();
    xml.Start("wps:bodyPr");
    // With zero insets and no wrapping the text is laid out from the box's own edges, and
    // anchor="ctr" centres it vertically.
    xml.Attribute("wrap", "none");
    for (const char* inset : {"lIns", "tIns", "rIns", "bIns"})
        xml.Attribute(inset, 0);
    xml.Attribute("anchor", "ctr");
    xml.Start("a:noAutofit");
    xml.End();
    xml.End();
    xml.End();
    EndAnchor(xml);
}
