#include "app/ui/user_dialogs.h"

#include <QCoreApplication>

std::string AppTitle()
{
    return QCoreApplication::applicationName().toStdString();
}

void AppMessageBox(IUserDialogs& dialogs, QWidget* owner, const std::string& text)
{
    dialogs.MessageBox(owner, text, AppTitle(), MsgButtons::Ok, MsgIcon::Exclamation);
}

namespace {

void SayUnableToOpen(IUserDialogs& dialogs, QWidget* owner, const std::string& what)
{
    AppMessageBox(dialogs, owner, "Unable to open " + what + ": the desktop has no program to open it.");
}

}  // namespace

void OpenPathOrSay(IUserDialogs& dialogs, QWidget* owner, const std::string& path)
{
    if (!dialogs.OpenPath(path))
        SayUnableToOpen(dialogs, owner, path);
}

void OpenUrlOrSay(IUserDialogs& dialogs, QWidget* owner, const std::string& url)
{
    if (!dialogs.OpenUrl(url))
        SayUnableToOpen(dialogs, owner, url);
}
