// main-window-shot OUT.png FILE.pdf...: shows the main window on Qt's offscreen platform, adds
// the files as Add File(s) does, and saves what the window shows as a PNG. Settings and state
// live in a throw-away folder, so the picture shows the program as it starts the first time.
#include <QApplication>
#include <QDialog>
#include <QPixmap>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/core/log.h"
#include "app/core/my_convert_para.h"
#include "app/ui/app.h"
#include "app/ui/convert_dlg.h"
#include "app/ui/main_dlg.h"
#include "app/ui/qt_user_dialogs.h"

namespace {

// Picks the given files in place of the file chooser; every other dialog is answered at once.
class ChosenFiles : public CQtUserDialogs {
public:
    explicit ChosenFiles(std::vector<std::string> files) : m_files(std::move(files)) {}
    std::vector<std::string> ChoosePdfFiles(QWidget*) override { return m_files; }
    int RunModal(QDialog&) override { return QDialog::Rejected; }
    MsgAnswer MessageBox(QWidget*, const std::string& text, const std::string&, MsgButtons, MsgIcon) override
    {
        std::fprintf(stderr, "main-window-shot: %s\n", text.c_str());
        return MsgAnswer::No;
    }

private:
    std::vector<std::string> m_files;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: main-window-shot OUT.png FILE.pdf...\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    application.setApplicationName("rivizeriz");
    SetUpDialogFonts();
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        std::fprintf(stderr, "main-window-shot: no temporary folder\n");
        return 1;
    }
    const std::string folder = scratch.path().toStdString();
    setenv("RIVIZERIZ_CONFIG_DIR", (folder + "/config").c_str(), 1);
    setenv("RIVIZERIZ_STATE_DIR", (folder + "/state").c_str(), 1);

    ChosenFiles dialogs({argv + 2, argv + argc});
    MyConvertPara para;
    para.SetStartupDefaults();
    CLog log; // not opened: nothing is logged
    COzrelRIVIzErizDlg window(dialogs, para, log);
    window.Page().OnBnClickedAdd();
    window.show();
    QApplication::processEvents();
    if (!window.grab().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "main-window-shot: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
