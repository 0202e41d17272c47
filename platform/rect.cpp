/*
 * Combines two rectangles by their edges, and IsEmpty decides each result, so (0,0,5,5) and
 * (5,0,9,5) meet in the all-zero rectangle.
 */
#include "platform/rect.h"

#include <algorithm>

CRect CRect::Intersection(const CRect& a, const CRect& b)
{
    CRect r(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom));
    return r.IsEmpty() ? CRect() : r;
}

CRect CRect::Union(const CRect& a, const CRect& b)
{
    if (a.IsEmpty())
        return b.IsEmpty() ? CRect() : b;
    if (b.IsEmpty())
        return a;
    return CRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom));
}
