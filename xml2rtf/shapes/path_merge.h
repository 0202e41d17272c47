#pragma once
#include <cstddef>
#include <cstdint>

class CRtfPage;

// Every captured path is a shape of its own, and LibreOffice's time to open a file grows with
// the square of its shapes: a plot of thousands of short strokes takes it minutes, or it never
// finishes. Where a page holds many path shapes, paths of the same look become one freeform
// shape with a sub-path each: paths that follow each other, and paths that other drawings come
// between as long as none of those lies where the path lies (so that it makes no difference
// that the path is drawn earlier, with the first of its shape). The page looks the same. Pages
// below both limits are written as they always were. The file's limit is low: the shapes stand
// in headers, and LibreOffice copies a header with all its shapes each time it sets a property
// of the header's page style, so that there every shape costs it several times its time in the
// body.
struct MergeLimits {
    // A page with more path shapes than this is merged,
    size_t pageAbove = 1500;
    // and so is every page once the file's pages, this one with them, hold more than this.
    int64_t fileAbove = 500;
};

// A merged shape takes no further path once it holds this many points: the sheer size of one
// shape slows LibreOffice down as well.
constexpr size_t kMergedPointsMax = 20000;

// Merges the page's paths (m_shapes, as the page took them over; their RTF built with the
// shape numbers from firstShapeId on) where the limits say so: the first path of each merged
// shape has its RTF made again, with a new number, the others leave the page. fileShapes
// counts the path shapes of the file's pages: those before this one on entry, this one's added
// on return.
void MergePathRuns(CRtfPage& page, int32_t firstShapeId, int64_t& fileShapes, const MergeLimits& limits = {});
