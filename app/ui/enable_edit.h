#pragma once
#include <QPlainTextEdit>

// A text field that cannot be typed into: the page's status line and the about box's notice.
class CEnableEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CEnableEdit(QWidget* parent = nullptr);

    // One line without frame or scroll bars, as the status line shows it.
    void MakeSingleLine();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
