/*
 * Implements the user dialogs with Qt's message box and file choosers, and opens files and web
 * addresses by starting xdg-open as a child process. The choosers turn Qt's names into local 8-bit
 * paths with QFile::encodeName. OpenPath and OpenUrl both hand their target to RunOpener, which
 * does not wait and reports a failure later through the callback.
 */
#include "app/ui/qt_user_dialogs.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QUrl>

MsgAnswer CQtUserDialogs::MessageBox(QWidget* owner, const std::string& text, const std::string& caption,
                                     MsgButtons buttons, MsgIcon icon)
{
    // Exclamation maps to Qt's Warning icon and Error to Critical.
    QMessageBox::Icon qtIcon = QMessageBox::NoIcon;
    switch (icon) {
    case MsgIcon::None: qtIcon = QMessageBox::NoIcon; break;
    case MsgIcon::Information: qtIcon = QMessageBox::Information; break;
    case MsgIcon::Exclamation: qtIcon = QMessageBox::Warning; break;
    case MsgIcon::Error: qtIcon = QMessageBox::Critical; break;
    }
    QMessageBox box(qtIcon, QString::fromStdString(caption), QString::fromStdString(text), QMessageBox::NoButton,
                    owner);
    // Only YesNo offers a choice; Yes is the default button, and any result other than Yes counts
    // as No.
    if (buttons == MsgButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        return box.exec() == QMessageBox::Yes ? MsgAnswer::Yes : MsgAnswer::No;
    }
    // Any other button kind shows just OK and returns Ok whatever the person does.
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return MsgAnswer::Ok;
}

std::vector<std::string> CQtUserDialogs::ChoosePdfFiles(QWidget* owner)
{
    std::vector<std::string> paths;
    // A cancelled chooser gives an empty list, so the result is empty too.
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

namespace {

constexpr const char* kNoProgram = "the desktop has no program to open it";

// xdg-open's exit status in words.
std::string WhyNotOpened(int status)
{
    // Codes 2 and 3 are xdg-open's own; the -1 passed for a crash, like any other code, falls to
    // the default.
    switch (status) {
    case 2: return "it does not exist";
    case 3: return kNoProgram;
    default: return "the desktop's program for it failed";
    }
}

// Runs the desktop's opener on target without waiting for it: where no desktop environment is
// known it runs the program it found until that ends. failed hears of an opener that ended
// without success, or did not start.
void RunOpener(const QString& target, IUserDialogs::OpenFailed failed)
{
    // Kept on the heap under the application object, so it lives on after this function returns
    // until a handler below calls deleteLater.
    auto* opener = new QProcess(QCoreApplication::instance());
    opener->setProgram("xdg-open");
    opener->setArguments({target});
    opener->setStandardInputFile(QProcess::nullDevice());
    // A crash passes -1 to WhyNotOpened; a normal exit with code 0 is success and reports nothing.
    QObject::connect(opener, &QProcess::finished, opener, [opener, failed](int code, QProcess::ExitStatus status) {
        if (status != QProcess::NormalExit || code != 0)
            failed(WhyNotOpened(status == QProcess::NormalExit ? code : -1));
        opener->deleteLater();
    });
    // After a failure to start, finished never comes, so only that error is reported and cleaned
    // up here; other errors are followed by finished.
    QObject::connect(opener, &QProcess::errorOccurred, opener, [opener, failed](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        failed(kNoProgram);
        opener->deleteLater();
    });
    opener->start();
}

}  // namespace

void CQtUserDialogs::OpenPath(const std::string& path, OpenFailed failed)
{
    // Absolute, so that no file name passes for one of the opener's options.
    RunOpener(QFileInfo(QFile::decodeName(path.c_str())).absoluteFilePath(), std::move(failed));
}

void CQtUserDialogs::OpenUrl(const std::string& url, OpenFailed failed)
{
    RunOpener(QUrl(QString::fromStdString(url)).toString(QUrl::FullyEncoded), std::move(failed));
}
