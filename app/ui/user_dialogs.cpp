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
