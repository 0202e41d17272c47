/*
 * Paints the button itself in three layers, frame, then icon, then caption, all driven by one
 * state value that the mouse handlers set. The first mouse move starts a hover and a 10 ms timer;
 * with no leave handler, the timer polls the cursor and ends the hover once it is outside. Press
 * and release switch the state, and each change asks for a repaint.
 */
#include "app/ui/transparent_button.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

namespace {

// The top and left edges stop one pixel short, so the bottom-right colour takes the top-right and
// bottom-left corners.
void Draw3dRect(QPainter& painter, const QRect& r, const QColor& topLeft, const QColor& bottomRight)
{
    painter.fillRect(r.left(), r.top(), r.width() - 1, 1, topLeft);
    painter.fillRect(r.left(), r.top(), 1, r.height() - 1, topLeft);
    painter.fillRect(r.right(), r.top(), 1, r.height(), bottomRight);
    painter.fillRect(r.left(), r.bottom(), r.width(), 1, bottomRight);
}

// The caption font: Arial, 10 pixels high, 4 pixels average character width.
QFont CaptionFont()
{
    QFont font("Arial");
    font.setPixelSize(10);
    font.setWeight(QFont::Normal);
    // DrawCaption centres on 4 pixels a character, so the glyphs are narrowed to 91 percent of
    // normal width to stay close to that.
    font.setStretch(91);
    return font;
}

}  // namespace

CTransParentButton::CTransParentButton(const QString& caption, QWidget* parent) : QAbstractButton(parent)
{
    setText(caption);
    // Tracking delivers moves with no button held, which is what starts the hover.
    setMouseTracking(true);
    m_hoverTimer.setInterval(10);
    connect(&m_hoverTimer, &QTimer::timeout, this, &CTransParentButton::OnHoverTimer);
}

void CTransParentButton::SetIcons(const QIcon& hot, const QIcon& normal)
{
    m_hotIcon = hot;
    m_normalIcon = normal;
    update();
}

QPoint CTransParentButton::CursorPos() const
{
    return QCursor::pos();
}

bool CTransParentButton::CursorInside() const
{
    return rect().contains(mapFromGlobal(CursorPos()));
}

void CTransParentButton::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        return;
    // Only the first move starts the hover; later moves leave the state alone, so they cannot turn
    // a press or release back into a hover.
    if (!m_bHover && isEnabled()) {
        m_bHover = true;
        m_nState = kHovered;
        update();
        m_hoverTimer.start();
    }
    QAbstractButton::mouseMoveEvent(event);
}

void CTransParentButton::mousePressEvent(QMouseEvent* event)
{
    m_nState = kPressed;
    update();
    QAbstractButton::mousePressEvent(event);
}

void CTransParentButton::mouseReleaseEvent(QMouseEvent* event)
{
    // A release inside shows the released look, with its frame and the hot icon, until the timer
    // finds the cursor gone.
    m_nState = CursorInside() ? kReleasedInside : kNormal;
    update();
    QAbstractButton::mouseReleaseEvent(event);
}

void CTransParentButton::OnHoverTimer()
{
    // Leaving the button resets the state to normal whatever it was, a held press included.
    if (!CursorInside() && m_bHover && isEnabled()) {
        m_hoverTimer.stop();
        m_nState = kNormal;
        m_bHover = false;
        update();
    }
}

void CTransParentButton::paintEvent(QPaintEvent*)
{
    // A disabled button paints as normal and stays normal after it is re-enabled until the mouse
    // changes it.
    if (!isEnabled())
        m_nState = kNormal;
    QPainter painter(this);
    // Transparent: the parent has already painted what lies under the button.
    if (!m_bTransparent)
        painter.fillRect(rect(), palette().color(QPalette::Button));
    DrawFrame(painter);
    DrawIcon(painter);
    DrawCaption(painter);
}

void CTransParentButton::DrawFrame(QPainter& painter)
{
    QRect r = rect();
    // A flat button has no frame at rest; otherwise it gets a rounded frame, filled darker when
    // pressed, inset half a pixel so the 1-pixel pen falls on whole pixels.
    if (m_bFlat) {
        if (!isEnabled() || m_nState == kNormal)
            return;
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(QColor(248, 248, 248), 1));
        painter.setBrush(m_nState == kPressed ? QColor(240, 240, 240) : QColor(252, 252, 252));
        painter.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 2.5, 2.5);
        painter.restore();
        return;
    }
    QColor highlight = palette().color(QPalette::Light);
    QColor shadow = palette().color(QPalette::Dark);
    if (m_nState == kPressed) {
        Draw3dRect(painter, r, Qt::black, highlight);
        Draw3dRect(painter, r.adjusted(1, 1, -1, -1), shadow, highlight);
    } else {
        Draw3dRect(painter, r, highlight, Qt::black);
        Draw3dRect(painter, r.adjusted(1, 1, -1, -1), highlight, shadow);
    }
    // Focus thickens the bottom and right edges to two pixels and adds the style's focus rectangle
    // 4 pixels inside.
    if (hasFocus()) {
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        painter.drawLine(r.left() + 1, r.bottom() - 1, r.right() - 1, r.bottom() - 1);
        painter.drawLine(r.right() - 1, r.top() + 1, r.right() - 1, r.bottom() - 1);
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = r.adjusted(4, 4, -4, -4);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void CTransParentButton::DrawIcon(QPainter& painter)
{
    int w = width();
    int h = height();
    int left = 0;
    int top = 0;
    // Example: with a caption and the icon at the left, a 100 by 40 button puts the icon at (5,
    // 4); with no caption it is centred at (34, 4).
    if (text().isEmpty()) {
        left = (w - kIconSize) / 2;
        top = (h - kIconSize) / 2;
    } else if (m_nLayout == kIconLeft) {
        left = m_nHorzIconOffset;
        top = (h - kIconSize) / 2;
    } else {
        left = (w - kIconSize) / 2;
        top = m_nVertIconOffset;
    }
    if (m_nState == kPressed) {
        ++left;
        ++top;
    }
    QRect target(left, top, kIconSize, kIconSize);
    if (!isEnabled()) {
        if (!m_normalIcon.isNull())
            m_normalIcon.paint(&painter, target, Qt::AlignCenter, QIcon::Disabled);
        return;
    }
    // Every state except normal uses the hot icon.
    const QIcon& icon = m_nState == kNormal ? m_normalIcon : m_hotIcon;
    if (!icon.isNull())
        icon.paint(&painter, target);
}

void CTransParentButton::DrawCaption(QPainter& painter)
{
    const QString caption = text();
    int w = width();
    int h = height();
    int cy = QFontMetrics(font()).height();
    int length = static_cast<int>(caption.size());
    // The caption is not measured: "Help" is taken as 16 pixels wide, so with the icon above, a
    // 60-pixel button gives left = (60 - 16) / 2 - 3 = 19.
    int nominal = 4 * length;
    bool besideIcon = m_nIconMode == 1;
    int left = 0;
    int top = 0;
    if (m_nLayout == kIconAbove) {
        left = (w - nominal) / 2 - 3;
        // Beside an icon above it, the caption is centred in the height below the icon: height 70,
        // offset 5 and line height 13 give (70 - 5 - 13 - 32) / 2 + 37 = 47.
        top = besideIcon ? (h - m_nVertIconOffset - cy - kIconSize) / 2 + m_nVertIconOffset + kIconSize : (h - cy) / 2;
    } else {
        left = besideIcon ? (w - m_nHorzIconOffset - nominal - kIconSize) / 2 + m_nHorzIconOffset + kIconSize
                          : (w - nominal) / 2 - 3;
        top = (h - cy) / 2;
    }
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
    if (!isEnabled()) {
        // Disabled style: an embossed copy in the face's light and dark greys.
        painter.setFont(font());
        QRect box(left, top, w, cy);
        painter.setPen(palette().color(QPalette::Light));
        painter.drawText(box.translated(1, 1), flags, caption);
        painter.setPen(palette().color(QPalette::Disabled, QPalette::WindowText));
        painter.drawText(box, flags, caption);
        return;
    }
    if (m_nState == kPressed) {
        ++left;
        ++top;
    }
    // An odd-length caption moves one pixel left; the disabled caption above takes neither this
    // shift nor the press shift, and uses the widget's font.
    if (length % 2 == 1)
        --left;
    painter.setFont(CaptionFont());
    painter.setPen(Qt::black);
    painter.drawText(QRect(left, top, w, cy), flags, caption);
}
