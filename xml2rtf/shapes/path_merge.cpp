#include "xml2rtf/shapes/path_merge.h"

#include "xml2rtf/rtf/page.h"
#include "xml2rtf/shapes/line.h"
#include "xml2rtf/shapes/shape_list.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <string_view>
#include <vector>

namespace {

// What a path's shapes say besides their geometry: shapes that agree on all of it look alike.
struct Look {
    std::string paintOp;
    int32_t fillColor = 0;
    int32_t strokeColor = 0;
    int32_t lineWidth = 0;
    int32_t dashing = 0;

    auto operator<=>(const Look&) const = default;
};

Look LookOf(const RtfPathState& state)
{
    Look look;
    look.paintOp = state.paintOp;
    // Only what the shapes write counts: a fill names no stroke colour, a stroke no fill colour.
    if (state.fills)
        look.fillColor = state.fillColor;
    if (state.strokes) {
        look.strokeColor = state.strokeColor;
        look.lineWidth = state.lineWidth;
        look.dashing = state.dashing;
    }
    return look;
}

struct Box {
    double left, top, right, bottom;
};

Box BoxOf(const RtfPointList& points)
{
    Box box{points.front().x, points.front().y, points.front().x, points.front().y};
    for (const RtfPoint& p : points) {
        box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x),
               std::max(box.bottom, p.y)};
    }
    return box;
}

Box Union(const Box& a, const Box& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// Sub-paths of one shape are filled every other crossing inside: filled sub-paths are joined
// only where they do not overlap.
bool Overlap(const Box& a, const Box& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Within(const Box& inner, const Box& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

bool OverlapsAny(const std::vector<Box>& boxes, const Box& box)
{
    return std::any_of(boxes.begin(), boxes.end(), [&](const Box& other) { return Overlap(other, box); });
}

// EMUs (12700 a point) in layout units (1.5 a point).
constexpr double kLayoutUnitsPerEmu = 1.5 / 12700;
// The line of a shape that names no width, which a thin rectangle kept as it is gets.
constexpr double kDefaultLineEmu = 9525;

// A path record as the shapes it was written as, one sub-path each.
struct PathShapes {
    CRtfLine* line = nullptr;
    std::vector<RtfPointList> subpaths;
    std::vector<Box> boxes;
    // Where it paints; only a path with points has it.
    Box area{};
    bool painted = false;
    size_t points = 0;
    Look look;
    bool fills = false;
    // False keeps the record as it is: a shape without points, a thin rectangle, a shape beyond
    // the page, or filled shapes that overlap each other.
    bool mergeable = true;
};

// The shapes as CRtfLine::FormatShape cuts them from the record's path lines.
PathShapes ReadShapes(CRtfLine* line, TSafeHandle<CRtfPage> page)
{
    const RtfPathState state = ReadPathText(line->m_strPath);
    PathShapes shapes;
    shapes.line = line;
    shapes.fills = state.fills;
    std::string_view rest = state.pathLines;
    const CRect& pageRect = page->m_rcPage;
    const Box pageBox{static_cast<double>(pageRect.left), static_cast<double>(pageRect.top),
                      static_cast<double>(pageRect.right), static_cast<double>(pageRect.bottom)};
    bool anyThin = false;
    for (bool more = true; more;) {
        size_t next = 0;
        bool thin = false;
        RtfPointList points = line->ShapePoints(page, rest, state.matrix, state.paintOp, next, thin);
        if (next != 0)
            rest.remove_prefix(next);
        more = next != 0 && !rest.empty();
        if (points.empty()) {
            shapes.mergeable = false;
            shapes.subpaths.push_back(std::move(points));
            continue;
        }
        const Box box = BoxOf(points);
        // A thin rectangle is drawn with a line; LibreOffice draws that line thinner in a shape
        // of its own, no higher than the rectangle, than in a larger one. A shape that reaches
        // beyond the page LibreOffice moves back onto it, all of it.
        if (thin || !Within(box, pageBox) || (state.fills && OverlapsAny(shapes.boxes, box)))
            shapes.mergeable = false;
        anyThin = anyThin || thin;
        shapes.area = shapes.painted ? Union(shapes.area, box) : box;
        shapes.painted = true;
        shapes.boxes.push_back(box);
        shapes.points += points.size();
        shapes.subpaths.push_back(std::move(points));
    }
    shapes.look = LookOf(state);
    // A line reaches out of its points' box by half its width, and further at a mitred corner;
    // a unit more takes in rounding and the edge a viewer smooths.
    const double lineWidth = state.strokes ? state.lineWidth : anyThin ? kDefaultLineEmu : 0;
    const double margin = 1 + lineWidth * kLayoutUnitsPerEmu;
    shapes.area = {shapes.area.left - margin, shapes.area.top - margin, shapes.area.right + margin,
                   shapes.area.bottom + margin};
    return shapes;
}

// Where on the page the drawings lie, in cells of the page: for each cell the look drawn there
// last in the drawing order and its place, and the latest place of any other look, which is
// all it takes to tell whether a look other than a given one was drawn there after a place.
class DrawnCells {
public:
    explicit DrawnCells(const CRect& page)
        : m_columns(Cells(page.Width())), m_rows(Cells(page.Height())), m_cells(m_columns * m_rows)
    {
    }

    // A drawing of the look lies in the box, drawn at the place.
    void Mark(const Box& box, int32_t look, int64_t at)
    {
        ForCells(box, [&](Cell& cell) {
            if (cell.look == look) {
                cell.at = std::max(cell.at, at);
            } else if (at > cell.at) {
                cell.otherAt = cell.at;
                cell.look = look;
                cell.at = at;
            } else {
                cell.otherAt = std::max(cell.otherAt, at);
            }
            return false;
        });
    }

    // A drawing of another look lies in the box, drawn after the place.
    bool OtherAfter(const Box& box, int32_t look, int64_t after)
    {
        return ForCells(box, [&](Cell& cell) { return (cell.look != look ? cell.at : cell.otherAt) > after; });
    }

private:
    static constexpr double kCell = 8;

    struct Cell {
        int32_t look = -1;
        int64_t at = -1;
        int64_t otherAt = -1;
    };

    static size_t Cells(int32_t extent) { return static_cast<size_t>(std::max(extent, 1) / kCell) + 1; }

    // What lies beyond the page is counted in the cells at its edges. True when f is for a cell.
    template <typename F>
    bool ForCells(const Box& box, F f)
    {
        auto index = [](double v, size_t count) {
            return static_cast<size_t>(std::clamp(v / kCell, 0.0, static_cast<double>(count - 1)));
        };
        const size_t left = index(box.left, m_columns), right = index(box.right, m_columns);
        const size_t top = index(box.top, m_rows), bottom = index(box.bottom, m_rows);
        for (size_t row = top; row <= bottom; ++row)
            for (size_t column = left; column <= right; ++column)
                if (f(m_cells[row * m_columns + column]))
                    return true;
        return false;
    }

    size_t m_columns;
    size_t m_rows;
    std::vector<Cell> m_cells;
};

// Paths of one look, written as one freeform at the place of the first, its head.
struct Run {
    size_t head = 0;
    std::vector<PathShapes*> members;
    std::vector<Box> fillBoxes;
    size_t points = 0;
    size_t subpaths = 0;

    bool Takes(const PathShapes& shapes) const
    {
        if (points + shapes.points > kMergedPointsMax)
            return false;
        return !shapes.fills || std::none_of(shapes.boxes.begin(), shapes.boxes.end(),
                                             [&](const Box& box) { return OverlapsAny(fillBoxes, box); });
    }

    void Add(PathShapes& shapes)
    {
        members.push_back(&shapes);
        if (shapes.fills)
            fillBoxes.insert(fillBoxes.end(), shapes.boxes.begin(), shapes.boxes.end());
        points += shapes.points;
        subpaths += shapes.subpaths.size();
    }
};

// A drawing of the page, in drawing order: a path record, or anything else (path null).
struct Drawing {
    CRtfShpObject* shape = nullptr;
    PathShapes* path = nullptr;
    // The run the path is the head of or belongs to; none (SIZE_MAX) for a path kept as it is.
    size_t run = SIZE_MAX;
};

int64_t Place(size_t index)
{
    return static_cast<int64_t>(index);
}

// Forms the runs of paths of one look: a path joins the run of its look unless a drawing of
// another look since the run's first path lies where it lies, so that it makes no difference
// that the path is drawn with the first. Paths one after another with nothing between always
// join (up to a run's size).
void FormRuns(std::vector<Drawing>& drawings, std::vector<Run>& runs, const CRect& page)
{
    DrawnCells cells(page);
    // The run each look may add to.
    std::map<Look, size_t> open;
    std::map<Look, int32_t> lookIds;
    int32_t nextLookId = 0;
    for (size_t i = 0; i < drawings.size(); ++i) {
        Drawing& drawing = drawings[i];
        PathShapes* path = drawing.path;
        if (!path) {
            // Pictures may lie anywhere: no path moves before one.
            open.clear();
            continue;
        }
        if (!path->mergeable) {
            if (path->painted)
                cells.Mark(path->area, nextLookId++, Place(i));
            continue;
        }
        const auto [lookId, added] = lookIds.try_emplace(path->look, nextLookId);
        nextLookId += added ? 1 : 0;
        const auto found = open.find(path->look);
        const bool joins = found != open.end() && runs[found->second].Takes(*path) &&
                           !cells.OtherAfter(path->area, lookId->second, Place(runs[found->second].head));
        const size_t run = joins ? found->second : runs.size();
        if (!joins) {
            runs.push_back(Run{});
            runs.back().head = i;
            open[path->look] = run;
        }
        runs[run].Add(*path);
        drawing.run = run;
        // Drawn with its run's first path.
        cells.Mark(path->area, lookId->second, Place(runs[run].head));
    }
}

} // namespace

void MergePathRuns(CRtfPage& page, int32_t firstShapeId, int64_t& fileShapes, const MergeLimits& limits)
{
    // The shapes the page's paths were written as (underlines among them).
    const int64_t written = std::max<int64_t>(static_cast<int64_t>(g_nextShapeId) - firstShapeId, 0);
    if (static_cast<uint64_t>(written) <= limits.pageAbove && fileShapes + written <= limits.fileAbove) {
        fileShapes += written;
        return;
    }

    std::vector<PathShapes> paths;
    paths.reserve(page.m_shapes.size());
    std::vector<Drawing> drawings;
    for (CRtfShpObject* shape : page.m_shapes) {
        Drawing drawing{shape};
        if (shape && shape->m_nType == CRtfShpObject::kPath) {
            paths.push_back(ReadShapes(static_cast<CRtfLine*>(shape), &page));
            drawing.path = &paths.back();
        }
        drawings.push_back(drawing);
    }
    std::vector<Run> runs;
    FormRuns(drawings, runs, page.m_rcPage);

    // Stable addresses: each head refers to its freeform until its RTF is built again.
    std::deque<RtfFreeform> freeforms;
    for (Run& run : runs) {
        if (run.subpaths < 2)
            continue;
        std::vector<RtfPointList> subpaths;
        subpaths.reserve(run.subpaths);
        for (PathShapes* member : run.members)
            for (RtfPointList& subpath : member->subpaths)
                subpaths.push_back(std::move(subpath));
        freeforms.push_back(MakeFreeform(subpaths));
        run.members.front()->line->m_pMerged = &freeforms.back();
    }
    CRtfShapeArray kept;
    int64_t pageShapes = 0;
    for (size_t i = 0; i < drawings.size(); ++i) {
        const Drawing& drawing = drawings[i];
        if (drawing.run != SIZE_MAX && runs[drawing.run].head != i)
            continue;
        kept.push_back(drawing.shape);
        if (drawing.path)
            pageShapes += drawing.path->line->m_pMerged ? 1 : static_cast<int64_t>(drawing.path->subpaths.size());
    }
    page.m_shapes = std::move(kept);
    fileShapes += pageShapes;

    // Only the merged shapes are made again: a path kept as it is keeps its RTF and number.
    TSafeHandle<CRtfPage> handle(&page);
    for (CRtfShpObject* shape : page.m_shapes) {
        if (shape && shape->m_nType == CRtfShpObject::kPath) {
            auto* line = static_cast<CRtfLine*>(shape);
            if (line->m_pMerged) {
                line->BuildRtf(handle);
                line->m_pMerged = nullptr;
            }
        }
    }
}
