/*
 * Builds on IUserDialogs: the application's warning box, titled with the program's name, and
 * opening calls whose failure callback shows that box.
 */
#include "app/ui/user_dialogs.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

std::string AppTitle()
{
    return QCoreApplication::applicationName().toStdString();
}

void AppMessageBox(IUserDialogs& dialogs, QWidget* owner, const std::string& text)
{
    dialogs.MessageBox(owner, text, AppTitle(), MsgButtons::Ok, MsgIcon::Exclamation);
}

namespace {

// The box may come after its owner has gone: it is then shown without one.
IUserDialogs::OpenFailed SayUnableToOpen(IUserDialogs& dialogs, QWidget* owner, const std::string& what)
{
    // A QPointer becomes null if the owner is deleted before a late failure; dialogs is captured
    // by reference and so must outlive the opener.
    return [&dialogs, owner = QPointer<QWidget>(owner), what](const std::string& why) {
        AppMessageBox(dialogs, owner.data(), "Unable to open " + what + ": " + why + ".");
    };
}

}  // namespace

void OpenPathOrSay(IUserDialogs& dialogs, QWidget* owner, const std::string& path)
{
    dialogs.OpenPath(path, SayUnableToOpen(dialogs, owner, path));
}

void OpenUrlOrSay(IUserDialogs& dialogs, QWidget* owner, const std::string& url)
{
    dialogs.OpenUrl(url, SayUnableToOpen(dialogs, owner, url));
}
