#include "xml2rtf/shapes/line.h"

#include "platform/format.h"
#include "platform/wrap_int.h"
#include "xml2rtf/base/convert_para.h"
#include "xml2rtf/base/units.h"
#include "xml2rtf/rtf/page.h"
#include "xml2rtf/shapes/shape_box.h"
#include "xml2rtf/shapes/shape_list.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The shape stands in the page's shape layer, a header (see CRtfFile::WritePage), and has no
// \shpz: LibreOffice stacks pictures by their place in the file but drawings by \shpz among
// drawings only, so a drawing after a picture would go under it; in file order both stack as
// they were painted.
//
// A path whose shapes are all thinner than this, in twips, covers no word: a rule, a cell's
// border. Such a path stands in the body instead (\shpfhdr0, fBehindDocument 0), in front of the
// text and of the layer: each shape of a header costs LibreOffice several times as much as one in
// the body.
constexpr int32_t kThinnestCover = 60;

constexpr char kShapeHeader[] =
    "\n{\\shp{\\*\\shpinst\\shpleft%d\\shptop%d\\shpright%d\\shpbottom%d\\shpfhdr%d\\shpwr3\\shpwrk0"
    "\\shpfblwtxt1\\shplid%d\\shpbxpage\\shpbypage"
    "\n{\\sp{\\sn shapeType}{\\sv 0}}"
    "\n{\\sp{\\sn fFlipH}{\\sv 0}}"
    "\n{\\sp{\\sn fFlipV}{\\sv 0}}"
    "\n{\\sp{\\sn rotation}{\\sv 0}}";
// A box brought back to the page keeps the path where it was: the view on the vertices starts
// where the box now starts.
constexpr char kViewStartPart[] =
    "\n{\\sp{\\sn geoLeft}{\\sv %d}}"
    "\n{\\sp{\\sn geoTop}{\\sv %d}}";
constexpr char kGeometryPart[] =
    "\n{\\sp{\\sn geoRight}{\\sv %d}}"
    "\n{\\sp{\\sn geoBottom}{\\sv %d}}"
    "\n{\\sp{\\sn shapePath}{\\sv 4}}"
    "\n{\\sp{\\sn pVerticies}{\\sv ";
// The vertex and segment lists go between these parts as they are: they can be long.
constexpr char kSegmentsPart[] = "}}\n{\\sp{\\sn pSegmentInfo}{\\sv ";
constexpr char kFilledPart[] =
    "}}"
    "\n{\\sp{\\sn fFillOK}{\\sv 1}}"
    "\n{\\sp{\\sn fFilled}{\\sv %d}}";
constexpr char kFillPart[] = "\n{\\sp{\\sn fillColor}{\\sv %d}}";
constexpr char kLinePart[] =
    "\n{\\sp{\\sn lineWidth}{\\sv %d}}"
    "\n{\\sp{\\sn lineColor}{\\sv %d}}"
    "\n{\\sp{\\sn lineDashing}{\\sv %d}}";
constexpr char kClosingPart[] =
    "\n{\\sp{\\sn fLine}{\\sv %d}}{\\sp{\\sn lineColor}{\\sv %d}}"
    "\n{\\sp{\\sn lineType}{\\sv 0}}"
    "\n{\\sp{\\sn fArrowheadsOK}{\\sv 0}}"
    "\n{\\sp{\\sn fBehindDocument}{\\sv %d}}"
    "\n{\\sp{\\sn fLayoutInCell}{\\sv 1}}}}";

constexpr int32_t kWhite = 16777215;

// One shape's worth of a path: its box, the box it is placed in on the page, its lists.
struct ShapePiece {
    CRect box;
    CRect placed;
    std::string vertices;
    std::string segments;
    bool thin = false;
};

int32_t SizeOr(int32_t size, int32_t fallback)
{
    return size == 0 ? fallback : size;
}

} // namespace

CRtfLine::CRtfLine()
{
    TClassIdentity<CRtfLine>::Record();
    m_nType = kPath;
}

bool CRtfLine::BuildRtf(TSafeHandle<CRtfPage> page)
{
    if (!page || m_strPath.empty())
        return false;
    m_strRtf.clear();
    m_bCoversText = false;
    m_nPageWidth = SizeOr(page->m_rcPage.Width(), 612);
    m_dClipRight = m_nPageWidth;
    m_nPageHeight = SizeOr(page->m_rcPage.Height(), 792);
    m_dClipBottom = m_nPageHeight;
    std::string out;
    FormatShape(out, page);
    m_strRtf = std::move(out);
    return !m_strRtf.empty();
}

void CRtfLine::ClearRtf()
{
    m_strRtf.clear();
    m_bCoversText = false;
    m_strPath.clear();
}

void CRtfLine::FormatShape(std::string& out, TSafeHandle<CRtfPage> page)
{
    RtfPathState state = ReadPathText(m_strPath);
    // On a page written scaled down, line widths are scaled with it.
    if (const double scale = CRtfPageScale::Current(); scale != 1.0)
        state.lineWidth = static_cast<int32_t>(state.lineWidth * scale);
    m_nRotation = state.rotation;
    m_strPaintOp = state.paintOp;

    // The shapes are cut first: whether the path covers text, and so where it stands, depends on
    // all of them.
    std::string_view rest = state.pathLines;
    const int32_t pageWidth = XmlToTwips(m_nPageWidth);
    const int32_t pageHeight = XmlToTwips(m_nPageHeight);
    std::vector<ShapePiece> pieces;
    // A piece without points keeps the box and segments of the one before.
    CRect box;
    std::string segments;
    bool offPage = false;
    bool covers = false;
    for (bool more = true; more;) {
        size_t next = 0;
        ShapePiece piece;
        piece.vertices = ConvertPath(page, rest, state.matrix, state.paintOp, box, next, segments, piece.thin);
        piece.box = box;
        piece.segments = segments;
        if (next != 0)
            rest.remove_prefix(next);
        more = next != 0 && !rest.empty();

        // A white even-odd fill covers nothing worth drawing: the whole path is dropped.
        if (state.fillColor == kWhite && state.paintOp == "f*")
            return;

        const ShapeBoxFit fit = FitShapeBox(piece.box, pageWidth, pageHeight);
        if (fit == ShapeBoxFit::kOutside) {
            offPage = true;
            continue;
        }
        piece.placed = fit == ShapeBoxFit::kFarBeyond ? ClampShapeBox(piece.box, pageWidth, pageHeight) : piece.box;
        covers = covers || std::min(piece.placed.Width(), piece.placed.Height()) >= kThinnestCover;
        pieces.push_back(std::move(piece));
    }

    const int inLayer = covers ? 1 : 0;
    std::string shapes;
    for (ShapePiece& piece : pieces) {
        const CRect& box = piece.box;
        const CRect& placed = piece.placed;
        ++g_nextShapeId;
        StrAppendFormat(shapes, kShapeHeader, placed.left, placed.top, placed.right, placed.bottom, inLayer,
                        g_nextShapeId);
        if (placed != box)
            StrAppendFormat(shapes, kViewStartPart, WrapSub(placed.left, box.left), WrapSub(placed.top, box.top));
        StrAppendFormat(shapes, kGeometryPart, WrapSub(placed.right, box.left), WrapSub(placed.bottom, box.top));
        shapes += std::exchange(piece.vertices, {});
        shapes += kSegmentsPart;
        shapes += piece.segments;
        StrAppendFormat(shapes, kFilledPart, state.fills ? 1 : 0);
        if (state.fills)
            StrAppendFormat(shapes, kFillPart, state.fillColor);
        if (state.strokes)
            StrAppendFormat(shapes, kLinePart, state.lineWidth, state.strokeColor, state.dashing);
        if (piece.thin) {
            // A hairline drawn as a thin filled rectangle also gets a line, so it stays visible.
            StrAppendFormat(shapes, kClosingPart, 1, state.fillColor, inLayer);
        } else {
            StrAppendFormat(shapes, kClosingPart, state.strokes ? 1 : 0, state.strokes ? state.strokeColor : 0,
                            inLayer);
        }
    }
    if (offPage)
        ReportShapeOffPage(CConvertPara::kNoticeShapeLeftOut, StrFormat("drawing %d", m_nSeq + 1));
    m_bCoversText = covers;
    out += shapes;
}
