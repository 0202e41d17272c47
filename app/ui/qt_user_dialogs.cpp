#include "app/ui/qt_user_dialogs.h"

#include <QDesktopServices>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

MsgAnswer CQtUserDialogs::MessageBox(QWidget* owner, const std::string& text, const std::string& caption,
                                     MsgButtons buttons, MsgIcon icon)
{
    QMessageBox::Icon qtIcon = QMessageBox::NoIcon;
    switch (icon) {
    case MsgIcon::None: qtIcon = QMessageBox::NoIcon; break;
    case MsgIcon::Information: qtIcon = QMessageBox::Information; break;
    case MsgIcon::Exclamation: qtIcon = QMessageBox::Warning; break;
    case MsgIcon::Error: qtIcon = QMessageBox::Critical; break;
    }
    QMessageBox box(qtIcon, QString::fromStdString(caption), QString::fromStdString(text), QMessageBox::NoButton,
                    owner);
    if (buttons == MsgButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        return box.exec() == QMessageBox::Yes ? MsgAnswer::Yes : MsgAnswer::No;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return MsgAnswer::Ok;
}

std::vector<std::string> CQtUserDialogs::ChoosePdfFiles(QWidget* owner)
{
    std::vector<std::string> paths;
    for (const QString& name : QFileDialog::getOpenFileNames(owner, QString(), QString(), "PDF Files(*.pdf)"))
        paths.push_back(QFile::encodeName(name).toStdString());
    return paths;
}

std::optional<std::string> CQtUserDialogs::ChooseFolder(QWidget* owner)
{
    QString folder = QFileDialog::getExistingDirectory(owner);
    if (folder.isEmpty())
        return std::nullopt;
    return QFile::encodeName(folder).toStdString();
}

int CQtUserDialogs::RunModal(QDialog& dialog)
{
    return dialog.exec();
}

bool CQtUserDialogs::OpenPath(const std::string& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFile::decodeName(path.c_str())));
}

bool CQtUserDialogs::OpenUrl(const std::string& url)
{
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}
