#pragma once
#include <vector>

// A point of a path shape in layout units, y growing downwards.
struct RtfPoint {
    double x = 0;
    double y = 0;
};

using RtfPointList = std::vector<RtfPoint>;

inline void AppendPoints(RtfPointList& target, const RtfPointList& source)
{
    target.insert(target.end(), source.begin(), source.end());
}

// Exact comparisons: a subpath is closed only when it comes back to the very same point.
inline bool PointsDiffer(const RtfPoint& p, const RtfPoint& q)
{
    return p.x != q.x || p.y != q.y;
}

inline bool PointsEqual(const RtfPoint& p, const RtfPoint& q)
{
    return !PointsDiffer(p, q);
}
