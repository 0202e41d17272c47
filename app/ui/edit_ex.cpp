/*
 * Filters keystrokes in the page range field. A mirror of the accepted characters judges each new
 * one: digits are always taken, a comma or dash never starts the text or follows another
 * separator, and m_bRange allows at most one dash between commas.
 */
#include "app/ui/edit_ex.h"

#include <QKeyEvent>

CEditEx::CEditEx(QWidget* parent) : QLineEdit(parent) {}

// "1-3,5-7" is accepted; a second dash in "1-3-" is refused until a comma resets m_bRange.
bool CEditEx::AcceptChar(char c)
{
    char last = m_mirror.empty() ? '\0' : m_mirror.back();
    if (c >= '0' && c <= '9') {
        m_mirror.push_back(c);
        return true;
    }
    if (c == ',') {
        if (m_mirror.empty() || last == ',' || last == '-')
            return false;
        m_bRange = 0;
        m_mirror.push_back(c);
        return true;
    }
    if (c == '-') {
        if (m_mirror.empty() || last == '-' || last == ',' || m_bRange)
            return false;
        m_bRange = 1;
        m_mirror.push_back(c);
        return true;
    }
    // Backspace is always let through; removing a dash allows a dash again.
    if (c == '\b') {
        if (!m_mirror.empty()) {
            if (last == '-')
                m_bRange = 0;
            m_mirror.pop_back();
        }
        return true;
    }
    return false;
}

void CEditEx::keyPressEvent(QKeyEvent* event)
{
    // Keys that type a character, paste, cut or undo are checked; the others (caret movement,
    // Delete) go on to the field unchanged.
    char c = '\0';
    // Paste, cut, undo and redo map to '\x16', and non-ASCII or multi-character text maps to
    // '\x01'; AcceptChar refuses both, so these keys are dropped.
    if (event->key() == Qt::Key_Backspace)
        c = '\b';
    else if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut) ||
             event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo))
        c = '\x16';
    else if (!event->text().isEmpty())
        c = event->text().size() == 1 && event->text()[0].unicode() < 0x80 ? event->text()[0].toLatin1() : '\x01';
    else {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (AcceptChar(c))
        QLineEdit::keyPressEvent(event);
    else
        event->accept();
}
