#pragma once
// Widgets under test run on Qt's offscreen platform; user dialogs are answered by the test.
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <cstdlib>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/ui/user_dialogs.h"

// The one application object of the test program, made on first use.
inline QApplication& TestApp()
{
    static int argc = 1;
    static char name[] = "rivizeriz";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return new QApplication(argc, argv);
    }();
    return *app;
}

// Runs the event loop until done() holds; false when it did not within a generous while.
inline bool WaitUntil(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > 600000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Sends one key press (and its release) straight to the widget.
inline void PressKey(QWidget& widget, int key, const QString& text = QString(),
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(&widget, &release);
}

// Types each character of text as its key.
inline void TypeText(QWidget& widget, const std::string& text)
{
    for (char c : text) {
        if (c == '\b')
            PressKey(widget, Qt::Key_Backspace, "\b");
        else
            PressKey(widget, QChar(c).toUpper().unicode(), QString(QChar(c)));
    }
}

// Records every box and answers from queues filled by the test.
class FakeUserDialogs : public IUserDialogs {
public:
    struct Box {
        std::string text;
        std::string caption;
        MsgButtons buttons;
        MsgIcon icon;
    };

    MsgAnswer MessageBox(QWidget*, const std::string& text, const std::string& caption, MsgButtons buttons,
                         MsgIcon icon) override
    {
        boxes.push_back({text, caption, buttons, icon});
        if (buttons == MsgButtons::Ok)
            return MsgAnswer::Ok;
        if (answers.empty())
            return MsgAnswer::Yes;
        MsgAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::vector<std::string> ChoosePdfFiles(QWidget*) override
    {
        ++fileChoosers;
        return chosenFiles;
    }
    std::optional<std::string> ChooseFolder(QWidget*) override { return chosenFolder; }
    int RunModal(QDialog& dialog) override
    {
        ++modals;
        return onModal ? onModal(dialog) : QDialog::Rejected;
    }
    void OpenPath(const std::string& path, OpenFailed failed) override
    {
        opened.push_back(path);
        if (!openerInstalled)
            failed("the desktop has no program to open it");
    }
    void OpenUrl(const std::string& url, OpenFailed failed) override { OpenPath(url, std::move(failed)); }

    std::vector<std::string> BoxTexts() const
    {
        std::vector<std::string> texts;
        for (const Box& box : boxes)
            texts.push_back(box.text);
        return texts;
    }

    std::vector<Box> boxes;
    // Answers to Yes/No boxes in order; Yes when empty.
    std::deque<MsgAnswer> answers;
    std::vector<std::string> chosenFiles;
    std::optional<std::string> chosenFolder;
    // Plays the person in front of a modal dialog; rejects when unset.
    std::function<int(QDialog&)> onModal;
    std::vector<std::string> opened;
    // False: every opening fails, as without a desktop opener.
    bool openerInstalled = true;
    int modals = 0;
    int fileChoosers = 0;
};
