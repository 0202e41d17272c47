#pragma once
#include <QRect>
#include <QWidget>

// Dialog layouts are given in dialog units of an 8-point dialog font, whose base units at
// 96 dots per inch are 6 pixels wide and 13 pixels high: a unit is a quarter of the width
// and an eighth of the height, rounded to the nearest pixel.
constexpr int DluX(int x) { return (x * 6 + 2) / 4; }
constexpr int DluY(int y) { return (y * 13 + 4) / 8; }

inline QRect DluRect(int x, int y, int w, int h)
{
    return QRect(DluX(x), DluY(y), DluX(w), DluY(h));
}

// The desktop's dialog font may run wider than the one the layouts were made for: a label's
// text grows to the right rather than being cut.
inline void KeepTextWhole(QWidget& widget)
{
    if (widget.sizeHint().width() > widget.width())
        widget.resize(widget.sizeHint().width(), widget.height());
}
