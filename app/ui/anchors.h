#pragma once
#include <QRect>
#include <QSize>
#include <vector>

class QWidget;

// Controls placed at fixed places for a window of one size, kept in place as it grows: each
// moves right or down with the growth, or grows with it.
class CAnchors {
public:
    enum : unsigned { kMoveRight = 1, kMoveDown = 2, kGrowWidth = 4, kGrowHeight = 8 };

    // The widget as it is placed now, for the base size.
    void Keep(QWidget* widget, unsigned how);
    // The size the places are for.
    void SetBase(QSize base) { m_base = base; }
    // Places every widget for size; returns the growth (never below nothing).
    QSize Apply(QSize size) const;

private:
    struct Anchor {
        QWidget* widget;
        QRect base;
        unsigned how;
    };
    std::vector<Anchor> m_anchors;
    QSize m_base;
};
