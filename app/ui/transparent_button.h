#pragma once
#include <QAbstractButton>
#include <QIcon>
#include <QTimer>
#include <cstdint>

// Owner-drawn tool button with a hover effect: an icon and a caption on the background that
// lies under it, and a soft rounded frame while the cursor is over it or it is pressed.
class CTransParentButton : public QAbstractButton {
    Q_OBJECT
public:
    enum State : int32_t { kHovered = 0, kNormal = 1, kReleasedInside = 2, kPressed = 3 };
    enum Layout : int32_t { kIconLeft = 0, kIconAbove = 1 };

    explicit CTransParentButton(const QString& caption, QWidget* parent = nullptr);

    int32_t State() const { return m_nState; }
    bool Hovering() const { return m_bHover; }
    bool HoverTimerActive() const { return m_hoverTimer.isActive(); }

    void SetIcons(const QIcon& hot, const QIcon& normal);

    bool m_bFlat = true;
    // Draws what lies under the button; false fills it with the button face colour.
    bool m_bTransparent = true;
    // 1 places the caption next to the icon.
    uint8_t m_nIconMode = 0;
    int32_t m_nVertIconOffset = 5;
    int32_t m_nHorzIconOffset = 5;
    int32_t m_nLayout = kIconLeft;

    // The system's icon size.
    static constexpr int kIconSize = 32;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Where the cursor is, in global coordinates.
    virtual QPoint CursorPos() const;
    // The hover poll: ends the hover once the cursor has left the button.
    void OnHoverTimer();

private:
    bool CursorInside() const;
    void DrawFrame(QPainter& painter);
    void DrawIcon(QPainter& painter);
    void DrawCaption(QPainter& painter);

    bool m_bHover = false;
    int32_t m_nState = kNormal;
    QIcon m_hotIcon;
    QIcon m_normalIcon;
    QTimer m_hoverTimer;
};
