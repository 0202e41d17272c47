#pragma once
#include <QPixmap>
#include <QWidget>
#include <cstdint>

// Progress bar painted from two bitmaps: the track over the whole bar, and the left part of
// the fill, as wide as position / range of the bar. Its owner writes the three fields and
// repaints it (update()).
class CBmpProgCtrl : public QWidget {
    Q_OBJECT
public:
    explicit CBmpProgCtrl(QWidget* parent = nullptr);

    int32_t m_nPos = 1;
    int32_t m_nRange = 1;
    // 1 draws the fill.
    int32_t m_bShowFill = 0;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_track;
    QPixmap m_fill;
};
