/*
 * Remembers each widget's place at a base size, then moves or stretches it by how far the window
 * has grown beyond that size.
 */
#include "app/ui/anchors.h"

#include <QWidget>
#include <algorithm>

void CAnchors::Keep(QWidget* widget, unsigned how)
{
    m_anchors.push_back({widget, widget->geometry(), how});
}

QSize CAnchors::Apply(QSize size) const
{
    // Growth below the base counts as zero, so shrinking never moves widgets. Example: base 400
    // wide and size 450 give dx 50.
    const int dx = std::max(0, size.width() - m_base.width());
    const int dy = std::max(0, size.height() - m_base.height());
    for (const Anchor& anchor : m_anchors) {
        QRect place = anchor.base;
        place.translate((anchor.how & kMoveRight) ? dx : 0, (anchor.how & kMoveDown) ? dy : 0);
        place.setWidth(place.width() + ((anchor.how & kGrowWidth) ? dx : 0));
        place.setHeight(place.height() + ((anchor.how & kGrowHeight) ? dy : 0));
        anchor.widget->setGeometry(place);
    }
    return {dx, dy};
}
