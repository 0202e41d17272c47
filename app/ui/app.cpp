#include "app/ui/app.h"

#include <QApplication>
#include <QEventLoop>
#include <QFont>

#include "app/core/app_globals.h"
#include "app/core/log.h"
#include "app/core/my_convert_para.h"
#include "app/ui/convert_dlg.h"
#include "app/ui/main_dlg.h"
#include "app/ui/qt_user_dialogs.h"
#include "app/ui/single_instance_lock.h"

void SetUpDialogFonts()
{
    QFont::insertSubstitutions("MS Shell Dlg", {"Tahoma", "Liberation Sans", "DejaVu Sans"});
    QFont::insertSubstitutions("Microsoft Sans Serif", {"Liberation Sans", "DejaVu Sans"});
    QFont::insertSubstitutions("Arial", {"Liberation Sans", "DejaVu Sans"});
    QFont dialogFont("MS Shell Dlg");
    dialogFont.setPointSize(8);
    QApplication::setFont(dialogFont);
}

int COzrelRIVIzErizApp::InitInstance(int argc, char** argv)
{
    // A second copy ends at once, before it shows anything.
    CSingleInstanceLock lock;
    if (!lock.Acquire())
        return 0;

    QApplication application(argc, argv);
    // The desktop finds the menu entry's name and icon for the window by this.
    QGuiApplication::setDesktopFileName("rivizeriz");
    SetUpDialogFonts();

    g_convertPara.SetStartupDefaults();
    InitAppFolders();
    g_log.Open(LogFilePath(g_appFolder));
    g_log.Write(CLog::kCritical, "Begin rocord log ...");

    CQtUserDialogs dialogs;
    {
        COzrelRIVIzErizDlg dialog(dialogs, g_convertPara, g_log);
        dialog.exec();
        // Closed during a run: the worker uses the process-wide objects, so the program ends
        // once it has ended, the event loop running meanwhile.
        while (dialog.Page().Run().IsBusy())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return 0;
}
