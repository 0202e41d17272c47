/*
 * Stores link areas with their corners ordered into minimum and maximum, and finds the first link
 * that a text box falls in.
 */
#include "converter/text/link_table.h"

#include <algorithm>

HtmlLink::HtmlLink(double x1, double y1, double x2, double y2, std::string destination)
    : xMin(std::min(x1, x2)), yMin(std::min(y1, y2)), xMax(std::max(x1, x2)), yMax(std::max(y1, y2)),
      dest(std::move(destination))
{
}

std::string HtmlLink::StartMarker() const
{
    return "<#dsAnchor#" + dest + "~dsAnchor#>";
}

bool HtmlLinkTable::Find(double xMin, double yMin, double xMax, double yMax, int* index) const
{
    double y = (yMin + yMax) / 2;
    for (size_t i = 0; i < m_links.size(); ++i) {
        const HtmlLink& link = m_links[i];
        // The box's vertical centre must lie above yMin and at or below yMax. Along x the overlap
        // is strict, so a box only touching a link's edge does not match. For example, a link
        // spanning y 10 to 20 matches a box from 12 to 18, whose centre is 15.
        if (y > link.yMin && y <= link.yMax && link.xMax > xMin && link.xMin < xMax) {
            *index = static_cast<int>(i);
            return true;
        }
    }
    return false;
}
