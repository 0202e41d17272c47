/*
 * Gives the read-only notice fields their look and their key handling: MakeSingleLine strips the
 * frame, wrapping, scroll bars and margin, and keyPressEvent drops every editing key before the
 * base class sees it.
 */
#include "app/ui/enable_edit.h"

#include <QKeyEvent>

CEnableEdit::CEnableEdit(QWidget* parent) : QPlainTextEdit(parent) {}

void CEnableEdit::MakeSingleLine()
{
    setFrameShape(QFrame::NoFrame);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With no document margin, the single line's text starts at the widget's edge.
    document()->setDocumentMargin(0);
}

void CEnableEdit::keyPressEvent(QKeyEvent* event)
{
    // Every key that types, pastes, cuts or deletes is swallowed; caret movement still works.
    if (!event->text().isEmpty() || event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete ||
        event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut) ||
        event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}
