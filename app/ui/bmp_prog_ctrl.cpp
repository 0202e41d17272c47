/*
 * Paints the bitmap progress bar: the track is stretched over the whole widget, then, when the
 * fill is on, the fill's left slice is stretched over the same share of the width.
 */
#include "app/ui/bmp_prog_ctrl.h"

#include <QPainter>

#include "app/ui/ui_images.h"

CBmpProgCtrl::CBmpProgCtrl(QWidget* parent)
    : QWidget(parent), m_track(ui_images::kProgressTrack), m_fill(ui_images::kProgressFill)
{
}

void CBmpProgCtrl::paintEvent(QPaintEvent*)
{
    // A ratio above 1 draws the fill past the bar's edge, where painting clips it.
    float ratio = m_nRange != 0 ? static_cast<float>(static_cast<double>(m_nPos) / m_nRange) : 0.0f;
    QRect client = rect();
    QPainter painter(this);
    painter.drawPixmap(client, m_track, m_track.rect());
    if (m_bShowFill == 1) {
        // Position 30 of range 120 gives 0.25, so a quarter of the fill bitmap covers a quarter of
        // the bar.
        int sourceWidth = static_cast<int>(m_fill.width() * ratio);
        int targetWidth = static_cast<int>(client.width() * ratio);
        painter.drawPixmap(QRect(0, 0, targetWidth, client.height()), m_fill,
                           QRect(0, 0, sourceWidth, m_fill.height()));
    }
}
