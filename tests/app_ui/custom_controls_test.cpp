/*
 * Drives four custom widgets through synthetic keys, mouse events and painting, and checks only
 * what can be seen afterwards. The page-range field gets typed keys, paste and caret keys, and its
 * text is compared with what should survive its filter. The status field must keep its text
 * whatever is typed into it. The progress bar is painted at a fixed size and sampled column by
 * column against colours taken from its own bitmaps. The tool button is driven through a subclass
 * that decides where the cursor is, so hover, press, release and the hover poll can be stepped
 * without a real pointer.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>

#include "app/ui/bmp_prog_ctrl.h"
#include "app/ui/edit_ex.h"
#include "app/ui/enable_edit.h"
#include "app/ui/transparent_button.h"
#include "app/ui/ui_images.h"
#include "tests/app_ui/ui_test_support.h"

namespace {

// One parameter row: the keys typed into a field that starts as "1", and the text the field must
// hold afterwards.
struct RangeCase {
    const char* typed;
    const char* expected;
};

class PageRangeField : public ::testing::TestWithParam<RangeCase> {};

// Each case types after the starting "1". In {"-5-", "1-5"} the second dash is refused because the
// typed run already ends a range. In {",-", "1,"} a dash straight after a comma is refused. In
// {"\b\b,-3", "3"} both backspaces empty the field, the comma and dash have nothing typed before
// them, and only the 3 lands. Letters, spaces and other punctuation are dropped, so "a 2" gives
// "12".
TEST_P(PageRangeField, FiltersTypedKeysAgainstWhatWasTyped)
{
    TestApp();
    CEditEx field;
    field.setText("1");
    TypeText(field, GetParam().typed);
    EXPECT_EQ(field.text().toStdString(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PageRangeField,
                         ::testing::Values(RangeCase{",,", "1,"}, RangeCase{"-5-", "1-5"}, RangeCase{"-,", "1-"},
                                           RangeCase{"-\b-", "1-"}, RangeCase{"-5,7-9", "1-5,7-9"},
                                           RangeCase{"-5,6-", "1-5,6-"}, RangeCase{",-", "1,"},
                                           RangeCase{"a 2", "12"}, RangeCase{"\b\b,-3", "3"},
                                           RangeCase{"2;.+x", "12"}));

TEST(PageRangeFieldKeys, BackspaceOnEmptyMirrorReachesTheField)
{
    TestApp();
    CEditEx field;
    field.setText("123");
    TypeText(field, "\b");  // the mirror's "1" goes, the field's "3"
    EXPECT_EQ(field.Mirror(), "");
    // The second backspace finds the mirror already empty and still reaches the field, which
    // leaves "1".
    TypeText(field, "\b");
    EXPECT_EQ(field.text().toStdString(), "1");
    // The mirror is still empty, so the comma and the dash are refused and only the 4 is appended.
    // Separators are judged by what was typed, not by the field's "1".
    TypeText(field, ",-4");
    EXPECT_EQ(field.text().toStdString(), "14");
}

TEST(PageRangeFieldKeys, PasteAndCaretKeys)
{
    TestApp();
    CEditEx field;
    field.setText("1");
    QApplication::clipboard()->setText("9,9");
    // Neither the control-key paste nor Shift+Insert may bring the clipboard's "9,9" into the
    // field.
    PressKey(field, Qt::Key_V, "\x16", Qt::ControlModifier);
    PressKey(field, Qt::Key_Insert, QString(), Qt::ShiftModifier);
    EXPECT_EQ(field.text().toStdString(), "1");
    // Caret keys still work while pastes are refused: Home moves the cursor to the start.
    PressKey(field, Qt::Key_Home);
    EXPECT_EQ(field.cursorPosition(), 0);
}

TEST(StatusField, SwallowsEveryTypedKey)
{
    TestApp();
    CEnableEdit field;
    field.setPlainText("Ready");
    // Printable keys, a backspace, Delete and a paste are all sent, and none may change the text.
    TypeText(field, "ab\b1");
    PressKey(field, Qt::Key_Delete);
    PressKey(field, Qt::Key_V, "\x16", Qt::ControlModifier);
    EXPECT_EQ(field.toPlainText().toStdString(), "Ready");
}

// The bar at the height of its bitmaps, so only widths are stretched.
QImage PaintBar(int pos, int range, int showFill)
{
    CBmpProgCtrl bar;
    bar.resize(256, 16);
    bar.m_nPos = pos;
    bar.m_nRange = range;
    bar.m_bShowFill = showFill;
    return bar.grab().toImage();
}

TEST(ProgressBar, FillCoversTheShareOfPositionToRange)
{
    TestApp();
    const QImage track = QPixmap(ui_images::kProgressTrack).toImage();
    const QImage fill = QPixmap(ui_images::kProgressFill).toImage();
    // Colours are sampled mid-width at row 8 of each bitmap, which matches the 16-pixel bar. The
    // two colours must differ, or the column checks below could not tell fill from track.
    const QRgb trackColour = track.pixel(track.width() / 2, 8);
    const QRgb fillColour = fill.pixel(fill.width() / 2, 8);
    ASSERT_NE(trackColour, fillColour);

    // fillUpTo is pos / range of the 256 columns. With 50/100 it is 128, so column 127 shows fill
    // and column 128 shows track. With 250/100 it is held at the full 256, and showFill 0 shows no
    // fill even at 100/100.
    struct Case {
        int pos, range, showFill;
        int fillUpTo;  // columns before this one show the fill
    } cases[] = {
        {0, 100, 1, 0}, {50, 100, 1, 128}, {100, 100, 1, 256}, {100, 100, 0, 0}, {250, 100, 1, 256}, {1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pos << "/" << c.range << " fill " << c.showFill);
        QImage image = PaintBar(c.pos, c.range, c.showFill);
        // Columns 127 and 128 straddle the half-way edge, so a fill that is off by one column
        // fails the 50/100 case.
        for (int x : {4, 100, 127, 128, 200, 251})
            EXPECT_EQ(image.pixel(x, 8), x < c.fillUpTo ? fillColour : trackColour) << "column " << x;
    }
}

// A tool button whose cursor the test places.
class PlacedCursorButton : public CTransParentButton {
public:
    using CTransParentButton::CTransParentButton;
    // Global position that CursorPos reports. Move and Mouse set it from the local point they
    // send, and a test may set it directly before calling Poll.
    QPoint cursor;

    void Move(QPoint local)
    {
        cursor = mapToGlobal(local);
        // A plain move with no button held, which is what puts the button into its hover state.
        QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(cursor), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(this, &move);
    }
    void Mouse(QEvent::Type type, QPoint local, Qt::MouseButtons held)
    {
        cursor = mapToGlobal(local);
        // The event's own button is always the left one, while held gives the buttons still down
        // after the event: LeftButton on a press or drag, none on a release.
        QMouseEvent event(type, QPointF(local), QPointF(cursor), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(this, &event);
    }
    // One tick of the hover poll.
    void Poll() { OnHoverTimer(); }

protected:
    // Replaces the real pointer position, so the hover poll sees only the point the test placed.
    QPoint CursorPos() const override { return cursor; }
};

TEST(ToolButton, HoverPressAndReleaseStates)
{
    TestApp();
    PlacedCursorButton button("Help");
    button.resize(60, 55);
    int clicks = 0;
    QObject::connect(&button, &QAbstractButton::clicked, [&] { ++clicks; });
    EXPECT_EQ(button.State(), CTransParentButton::kNormal);

    // Entering starts the hover timer as well as setting the hover state.
    button.Move({30, 20});
    EXPECT_EQ(button.State(), CTransParentButton::kHovered);
    EXPECT_TRUE(button.HoverTimerActive());

    button.Mouse(QEvent::MouseButtonPress, {30, 20}, Qt::LeftButton);
    EXPECT_EQ(button.State(), CTransParentButton::kPressed);
    // A release inside the button after a press counts exactly one click.
    button.Mouse(QEvent::MouseButtonRelease, {30, 20}, Qt::NoButton);
    EXPECT_EQ(button.State(), CTransParentButton::kReleasedInside);
    EXPECT_EQ(clicks, 1);

    // Pressed, dragged out with the button held, released outside: no click, normal state.
    button.Mouse(QEvent::MouseButtonPress, {30, 20}, Qt::LeftButton);
    // A drag out with the button held keeps kPressed. Releasing at x 90, past the 60-wide button,
    // gives no click and returns to kNormal.
    button.Mouse(QEvent::MouseMove, {90, 20}, Qt::LeftButton);
    EXPECT_EQ(button.State(), CTransParentButton::kPressed);
    button.Mouse(QEvent::MouseButtonRelease, {90, 20}, Qt::NoButton);
    EXPECT_EQ(button.State(), CTransParentButton::kNormal);
    EXPECT_EQ(clicks, 1);

    // The poll ends the hover once the cursor has left.
    ASSERT_TRUE(button.Hovering());
    // A poll while the cursor is still inside keeps the hover. At x -5 the poll ends it, stops the
    // timer and resets the state.
    button.cursor = button.mapToGlobal(QPoint(30, 20));
    button.Poll();
    EXPECT_TRUE(button.Hovering());
    button.cursor = button.mapToGlobal(QPoint(-5, 20));
    button.Poll();
    EXPECT_FALSE(button.Hovering());
    EXPECT_FALSE(button.HoverTimerActive());
    EXPECT_EQ(button.State(), CTransParentButton::kNormal);
}

TEST(ToolButton, DisabledButtonDoesNotHoverAndDrawsNoFrame)
{
    TestApp();
    QWidget parent;
    parent.resize(80, 70);
    parent.setAutoFillBackground(true);
    QPalette white = parent.palette();
    white.setColor(QPalette::Window, Qt::white);
    parent.setPalette(white);
    PlacedCursorButton button("Help", &parent);
    button.setGeometry(0, 0, 60, 55);
    QIcon icon{QPixmap(ui_images::kHelpIcon)};
    button.SetIcons(icon, icon);

    button.Move({30, 20});
    ASSERT_EQ(button.State(), CTransParentButton::kHovered);
    const QPoint insideFrame(3, 51);
    // The colour at a point inside the frame tells the states apart: 252 grey while hovered, 240
    // while pressed, and the parent's white 255 when no frame is drawn.
    EXPECT_EQ(parent.grab().toImage().pixel(insideFrame), qRgb(252, 252, 252));

    button.Mouse(QEvent::MouseButtonPress, {30, 20}, Qt::LeftButton);
    EXPECT_EQ(parent.grab().toImage().pixel(insideFrame), qRgb(240, 240, 240));
    // A release outside leaves no frame, so the parent's white shows through.
    button.Mouse(QEvent::MouseButtonRelease, {90, 20}, Qt::NoButton);
    EXPECT_EQ(parent.grab().toImage().pixel(insideFrame), qRgb(255, 255, 255));

    // Disabled while hovered: drawn without a frame, back in the normal state.
    button.Poll();
    // After that release the cursor sits at x 90, so the poll ends the old hover and this move
    // enters it again from scratch.
    button.Move({30, 20});
    ASSERT_EQ(button.State(), CTransParentButton::kHovered);
    // Disabling while hovered must both drop the frame and put the state back to kNormal.
    button.setEnabled(false);
    EXPECT_EQ(parent.grab().toImage().pixel(insideFrame), qRgb(255, 255, 255));
    EXPECT_EQ(button.State(), CTransParentButton::kNormal);
}

}  // namespace
