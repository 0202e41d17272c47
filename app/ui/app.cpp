#include "app/ui/app.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFont>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/app_globals.h"
#include "app/core/log.h"
#include "app/core/my_convert_para.h"
#include "app/core/stored_settings.h"
#include "app/ui/convert_dlg.h"
#include "app/ui/instance_channel.h"
#include "app/ui/main_dlg.h"
#include "app/ui/qt_user_dialogs.h"
#include "app/ui/single_instance_lock.h"

namespace {

constexpr const char* kProgram = "rivizeriz";
// What the person can do where the window cannot be shown.
constexpr const char* kWithoutWindow =
    "rivizeriz-convert FILE.pdf... converts PDF files without a window (rivizeriz-convert --help)";

// Qt's own options that take a value: what follows them is no file.
constexpr const char* kQtOptionsWithValue[] = {
    "-platform", "-platformpluginpath", "-platformtheme", "-plugin", "-display", "-geometry", "-qwindowgeometry",
    "-qwindowicon", "-qwindowtitle", "-title", "-icon", "-style", "-stylesheet", "-session", "-name", "-qmljsdebugger",
};

struct CommandLine {
    bool help = false;
    bool version = false;
    std::string unknownOption;
    std::vector<std::string> files;
};

CommandLine ReadCommandLine(int argc, char** argv)
{
    CommandLine line;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (optionsEnded || arg.empty() || arg.front() != '-') {
            // A file manager names the files; the list shows them with their whole path.
            std::error_code ec;
            const std::filesystem::path path = std::filesystem::absolute(std::string(arg), ec);
            line.files.push_back(ec ? std::string(arg) : path.lexically_normal().string());
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else if (arg == "--version") {
            line.version = true;
        } else if (arg.starts_with("--")) {
            if (line.unknownOption.empty())
                line.unknownOption = arg;
        } else {
            for (const char* option : kQtOptionsWithValue)
                if (arg == option)
                    ++i;
        }
    }
    return line;
}

void PrintHelp()
{
    std::printf("usage: rivizeriz [FILE.pdf]...\n"
                "Shows the window that converts PDF files into RTF files or Word documents; the files\n"
                "given are added to its list, as dropped files are. Only one window runs for a user:\n"
                "started again, the program hands the files to it and brings it to the front.\n"
                "\n"
                "  --help     print this and exit\n"
                "  --version  print the version and exit\n"
                "\n"
                "Without a display, %s.\n",
                kWithoutWindow);
}

// A display the window can be shown on, as far as the environment tells: Qt's platform named,
// or an X or Wayland display.
bool HasDisplay()
{
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name); value && *value)
            return true;
    return false;
}

// While the application object is made, what Qt says is held back: where it finds no display
// it can use, the program ends with one line of its own instead of Qt's abort.
std::vector<QString> g_heldBack;

void WhileStarting(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtFatalMsg) {
        g_heldBack.push_back(message);
        return;
    }
    // Qt's first warning names the display it tried; its fatal message only that it failed.
    QString why = g_heldBack.empty() ? message : g_heldBack.front();
    why = why.section('\n', 0, 0).trimmed();
    std::fprintf(stderr, "%s: the window cannot be shown (%s); %s\n", kProgram, why.toLocal8Bit().constData(),
                 kWithoutWindow);
    std::fflush(stderr);
    std::_Exit(1);
}

// A second start: the files go to the window that runs already.
int HandOverToRunningWindow(int argc, char** argv, const std::vector<std::string>& files)
{
    QCoreApplication core(argc, argv);
    std::string why;
    if (CInstanceChannel::HandOver(files, why))
        return 0;
    std::fprintf(stderr,
                 "%s: a window of the program is open for this user already (lock %s) but does not take files "
                 "(%s); close it and start again, or use rivizeriz-convert\n",
                 kProgram, CSingleInstanceLock::LockPath().c_str(), why.c_str());
    return 1;
}

} // namespace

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
    const CommandLine line = ReadCommandLine(argc, argv);
    if (line.help) {
        PrintHelp();
        return 0;
    }
    if (line.version) {
        std::printf("%s %s\n", kProgram, RIV_VERSION);
        return 0;
    }
    if (!line.unknownOption.empty()) {
        std::fprintf(stderr, "%s: unknown option %s\nTry '%s --help' for more.\n", kProgram,
                     line.unknownOption.c_str(), kProgram);
        return 2;
    }

    // One window per user: a second start hands its files to the first.
    CSingleInstanceLock lock;
    if (!lock.Acquire())
        return HandOverToRunningWindow(argc, argv, line.files);
    if (!HasDisplay()) {
        std::fprintf(stderr, "%s: there is no display to show the window on (DISPLAY and WAYLAND_DISPLAY are not set); %s\n",
                     kProgram, kWithoutWindow);
        return 1;
    }

    const QtMessageHandler previous = qInstallMessageHandler(WhileStarting);
    QApplication application(argc, argv);
    qInstallMessageHandler(previous);
    for (const QString& message : g_heldBack)
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    g_heldBack.clear();
    // The desktop finds the menu entry's name and icon for the window by this.
    QGuiApplication::setDesktopFileName("rivizeriz");
    SetUpDialogFonts();

    g_convertPara.SetStartupDefaults();
    InitAppFolders();

    CQtUserDialogs dialogs;
    {
        COzrelRIVIzErizDlg dialog(dialogs, g_convertPara, g_log);
        // The log goes to the folder the settings name, which the page has loaded.
        std::string why;
        if (!OpenLogIn(g_log, LogFolderOf(g_convertPara.m_strLogDir), why))
            std::fprintf(stderr, "%s: no log is written: %s: %s\n", kProgram,
                         LogFileIn(LogFolderOf(g_convertPara.m_strLogDir)).c_str(), why.c_str());
        g_log.Write(CLog::kCritical, "Begin rocord log ...");

        CInstanceChannel channel;
        if (!channel.Listen([&dialog](const std::vector<std::string>& files) { dialog.TakeFiles(files); }, why))
            std::fprintf(stderr, "%s: a second start cannot reach this window: %s\n", kProgram, why.c_str());
        if (!line.files.empty())
            QTimer::singleShot(0, &dialog, [&dialog, &line] { dialog.TakeFiles(line.files); });
        dialog.exec();
        // Closed during a run: the worker uses the process-wide objects, so the program ends
        // once it has ended, the event loop running meanwhile.
        while (dialog.Page().Run().IsBusy())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return 0;
}
