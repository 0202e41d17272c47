/*
 * Exercises the main window and its convert page, then the built programs run as separate
 * processes. The fixture points the config, state and program folders at temporary ones through
 * environment variables. It sets the startup defaults on the shared conversion parameters. It
 * builds the window over a fake dialog object that scripts box answers, modal results, chosen
 * files and opened paths. Run tests press Convert and watch m_bBusy on the parameters: 1 while a
 * run is going and 0 once it has ended. Program tests start binaries under RIV_BINARY_DIR with
 * their own environment, then read exit codes and written output.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/core/log.h"
#include "app/core/my_convert_para.h"
#include "app/ui/about_dlg.h"
#include "app/ui/convert_dlg.h"
#include "app/ui/edit_ex.h"
#include "app/ui/instance_channel.h"
#include "app/ui/enable_edit.h"
#include "app/ui/list_ctrl_ex.h"
#include "app/ui/main_dlg.h"
#include "app/ui/setting_dlg.h"
#include "app/ui/single_instance_lock.h"
#include "tests/app/core/fake_soffice.h"
#include "tests/app_ui/ui_test_support.h"
#include "tests/support/built_fixture.h"
#include "platform/paths.h"
#include "tests/support/file_bytes.h"
#include "tests/support/process_alive.h"
#include "tests/support/run_program.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"

namespace {

class MainDialog : public ::testing::Test {
protected:
    MainDialog() { para.SetStartupDefaults(); }

    QApplication& app = TestApp();
    TempFolder config{"main-config"};
    TempFolder state{"main-state"};
    TempFolder program{"main-program"};
    // These members are declared before the window, so the variables are already set when the
    // window is built.
    ScopedEnv configDir{"RIVIZERIZ_CONFIG_DIR", config.Path().c_str()};
    ScopedEnv stateDir{"RIVIZERIZ_STATE_DIR", state.Path().c_str()};
    ScopedEnv programDir{"RIVIZERIZ_PROGRAM_DIR", program.Path().c_str()};
    FakeUserDialogs dialogs;
    MyConvertPara para;
    CLog log;
    COzrelRIVIzErizDlg dialog{dialogs, para, log};
};

TEST_F(MainDialog, EscapeAndEnterDoNotCloseIt)
{
    dialog.show();
    // Each key goes both to the window and to its page, and neither may close or hide the window.
    for (int key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
        PressKey(dialog, key);
        PressKey(dialog.Page(), key);
        EXPECT_TRUE(dialog.isVisible()) << key;
    }
}

TEST_F(MainDialog, ConfirmedSettingsSetFormatAndFinishChoice)
{
    // The handler reaches the settings through the window rather than through the dialog it is
    // handed, then accepts them.
    dialogs.onModal = [this](QDialog& shown) {
        CSettingDlg& settings = dialog.SettingDialog();
        settings.DocFormatCombo()->setCurrentText("rtf");
        settings.AutoOpenCombo()->setCurrentText("No");
        settings.accept();
        return shown.result();
    };
    dialog.OnBnClickedSettings();
    // "rtf" in the settings checks the RTF button and clears DOC, and "No" for auto-open clears
    // m_bShowFinish.
    EXPECT_TRUE(dialog.Page().RtfButton()->isChecked());
    EXPECT_FALSE(dialog.Page().DocButton()->isChecked());
    EXPECT_EQ(para.m_bShowFinish, 0);
    EXPECT_EQ(para.m_strAutoOpen, "No");
    EXPECT_EQ(para.m_strLayout, "Flowing Text");

    // A rejected settings dialog changes nothing: "Yes" is picked but m_bShowFinish stays 0.
    dialogs.onModal = [this](QDialog& shown) {
        dialog.SettingDialog().AutoOpenCombo()->setCurrentText("Yes");
        dialog.SettingDialog().reject();
        return shown.result();
    };
    dialog.OnBnClickedSettings();
    EXPECT_EQ(para.m_bShowFinish, 0);
}

// A larger window gives the list the room, the list shows each file by its name with its whole
// path as the tooltip, and the newest file is scrolled into view.
TEST_F(MainDialog, GrowsWithTheWindowAndShowsTheNewestFile)
{
    dialog.show();
    CConvertDlg& page = dialog.Page();
    const QRect list = page.FileList()->geometry();
    const QRect convert = page.ConvertButton()->geometry();
    const QRect add = page.AddButton()->geometry();
    // Worked case: the window grows 300 wider and 200 taller. The list grows by both amounts,
    // Convert moves by both, and Add moves only sideways. The path column takes all 300 extra, so
    // 200 becomes 500.
    dialog.resize(dialog.width() + 300, dialog.height() + 200);
    ASSERT_TRUE(WaitUntil([&] { return page.FileList()->width() == list.width() + 300; }));
    EXPECT_EQ(page.FileList()->height(), list.height() + 200);
    EXPECT_EQ(page.ConvertButton()->geometry(), convert.translated(300, 200));
    EXPECT_EQ(page.AddButton()->geometry(), add.translated(300, 0));
    EXPECT_EQ(page.FileList()->columnWidth(CListCtrlEx::kPathColumn), 200 + 300);

    std::vector<std::string> files;
    // Twelve copies in the program folder, added while the list is back at its smallest size.
    for (int i = 1; i <= 12; ++i) {
        files.push_back(program / ("file" + std::to_string(i) + ".pdf"));
        std::filesystem::copy_file(FixturePdf("hello.pdf"), files.back());
    }
    dialog.resize(dialog.minimumSize());
    // Layout settles asynchronously, so the test waits for the list to return to its first width.
    ASSERT_TRUE(WaitUntil([&] { return page.FileList()->width() == list.width(); }));
    dialogs.chosenFiles = files;
    page.OnBnClickedAdd();
    CListCtrlEx& rows = *page.FileList();
    ASSERT_EQ(rows.rowCount(), 12);
    // The path column shows just the file name, with the whole path as its tooltip, and PathOf
    // still returns the whole path.
    EXPECT_EQ(rows.item(0, CListCtrlEx::kPathColumn)->text().toStdString(), "file1.pdf");
    EXPECT_EQ(rows.item(0, CListCtrlEx::kPathColumn)->toolTip().toStdString(), files[0]);
    EXPECT_EQ(rows.PathOf(11), files[11]);
    // Lets the pending scroll run before the newest row's rectangle is measured.
    QApplication::processEvents();
    const QRect newest = rows.visualItemRect(rows.item(11, CListCtrlEx::kPathColumn));
    EXPECT_TRUE(rows.viewport()->rect().contains(newest)) << newest.y() << " " << rows.viewport()->height();
}

// Files given from outside (the command line, a second start) are listed as dropped ones.
TEST_F(MainDialog, TakesFilesGivenFromOutside)
{
    dialog.TakeFiles({FixturePdf("hello.pdf"), FixturePdf("three-pages.pdf")});
    // The test waits for the output folder field to fill, then checks that it holds the first
    // file's folder with a trailing slash.
    ASSERT_TRUE(WaitUntil([&] { return !dialog.Page().OutputFolderField()->text().isEmpty(); }));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.Page().FileList()->rowCount(), 2);
    EXPECT_EQ(dialog.Page().OutputFolderField()->text().toStdString(), FolderOf(FixturePdf("hello.pdf")) + "/");
    EXPECT_EQ(dialog.Page().StatusField()->toPlainText().toStdString(), "Ready");
    EXPECT_TRUE(dialog.Page().ConvertButton()->isEnabled());
}

TEST_F(MainDialog, BusyRefusesSettingsAndAboutButNotTheMenuItem)
{
    // While busy, both buttons refuse with the same box and open no modal. The system menu's About
    // still opens one.
    para.m_bBusy = 1;
    dialog.OnBnClickedSettings();
    dialog.OnBnClickedAbout();
    EXPECT_EQ(dialogs.BoxTexts(), std::vector<std::string>(2, "Working now, hold for a moment!"));
    EXPECT_EQ(dialogs.modals, 0);
    dialog.OnSysAbout();
    EXPECT_EQ(dialogs.modals, 1);
    para.m_bBusy = 0;
}

TEST_F(MainDialog, ClosingDuringARunAsksFirst)
{
    dialog.show();
    para.m_bBusy = 1;
    // The first close is answered No and keeps the window with a single question. The second,
    // answered Yes, closes it.
    dialogs.answers = {MsgAnswer::No};
    dialog.close();
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, " Are you sure you want to stop the conversion? ");
    EXPECT_EQ(dialogs.boxes[0].caption, "Ozrel RIV Iz Eriz");
    dialogs.answers = {MsgAnswer::Yes};
    dialog.close();
    EXPECT_FALSE(dialog.isVisible());
    para.m_bBusy = 0;
}

class ClosingDuringARun : public MainDialog {
protected:
    // Lists hello.pdf, chooses the format and the output folder, shows the window and presses
    // Convert.
    void StartRun(COzrelRIVIzErizDlg& window, bool rtf)
    {
        CConvertDlg& page = window.Page();
        dialogs.chosenFiles = {FixturePdf("hello.pdf")};
        // Files come in through chosenFiles. Boxes are cleared afterwards so later checks see only
        // what the close shows.
        page.OnBnClickedAdd();
        (rtf ? page.RtfButton() : page.DocButton())->click();
        page.OutputFolderField()->setText(QString::fromStdString(output.Path()));
        window.show();
        dialogs.boxes.clear();
        page.OnBnClickedConvert();
        ASSERT_EQ(para.m_bBusy, 1);
    }

    TempFolder output{"main-output"};
};

// The close hands back to the event loop at once: it does not wait for the worker, which here
// cannot end before the test lets it. The worker then ends on its own, asking nothing.
TEST_F(ClosingDuringARun, ReturnsToTheEventLoopAtOnce)
{
    std::atomic<bool> converting{false};
    std::atomic<bool> released{false};
    std::atomic<bool> gaveUp{false};
    // The converter handed to the window marks that it started, then waits for release or for a
    // 600-second guard. gaveUp records whether the guard ran out.
    COzrelRIVIzErizDlg window(dialogs, para, log, nullptr, [&](CConvertPara&, const char*) {
        converting = true;
        const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(600);
        while (!released && std::chrono::steady_clock::now() < guard)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        gaveUp = !released;
        return int32_t{0};
    });
    StartRun(window, true);
    ASSERT_TRUE(WaitUntil([&] { return converting.load(); }));
    dialogs.answers = {MsgAnswer::Yes};
    // The close returns while the converter is still waiting, so gaveUp must stay false.
    window.close();
    EXPECT_FALSE(gaveUp) << "the close waited for the worker";
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(para.m_bStop, 1);
    bool ticked = false;
    // A zero-delay timer firing proves the event loop still turns after the close, while m_bBusy
    // is still 1.
    QTimer::singleShot(0, &window, [&] { ticked = true; });
    EXPECT_TRUE(WaitUntil([&] { return ticked; }));
    EXPECT_EQ(para.m_bBusy, 1);

    // Once released, the converter ends by itself. Busy clears on both the parameters and the
    // list, and the stop question stays the only box.
    released = true;
    ASSERT_TRUE(WaitUntil([&] { return para.m_bBusy == 0; }));
    EXPECT_EQ(window.Page().FileList()->m_bBusy, 0);
    EXPECT_EQ(dialogs.BoxTexts(), std::vector<std::string>{" Are you sure you want to stop the conversion? "});
}

// Closed while LibreOffice saves the Word document, the program ends its work at once.
TEST_F(ClosingDuringARun, EndsTheWordProcessorsWork)
{
    // Each conversion of the fake takes 600 seconds, so the close lands in the middle of the save.
    apptest::FakeSoffice soffice(0, /*convertSeconds=*/600);
    StartRun(dialog, false);
    // The test waits until the fake has started a conversion process; the status line then names
    // the file being saved.
    ASSERT_TRUE(WaitUntil([&] { return !soffice.ConvertPids().empty(); }));
    EXPECT_EQ(dialog.Page().StatusField()->toPlainText().toStdString(),
              "Saving the Word document of <hello.pdf>...");
    dialogs.answers = {MsgAnswer::Yes};
    dialog.close();
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_TRUE(WaitUntil([&] { return para.m_bBusy == 0; }));
    // After the run ends, the one kept process and the converting process must both end. The
    // output folder holds only hello.rtf.
    ASSERT_EQ(soffice.KeptPids().size(), 1u);
    EXPECT_TRUE(ProcessEnds(soffice.ConvertPids()[0], std::chrono::seconds(600)));
    EXPECT_TRUE(ProcessEnds(soffice.KeptPids()[0], std::chrono::seconds(600)));
    EXPECT_EQ(FilesIn(output.Path()), std::vector<std::string>{"hello.rtf"});
    EXPECT_EQ(dialogs.BoxTexts(), std::vector<std::string>{" Are you sure you want to stop the conversion? "});
}

enum class RunEnd { Converted, FileFailed, EveryReplaceRefused };

class MainDialogAfterARun : public MainDialog, public ::testing::WithParamInterface<RunEnd> {
protected:
    TempFolder output{"main-output"};
};

// Once a run has ended, however it ended, closing the window asks nothing and closes it.
TEST_P(MainDialogAfterARun, ClosesWithoutTheStopQuestion)
{
    CConvertDlg& page = dialog.Page();
    dialogs.chosenFiles = {FixturePdf("hello.pdf")};
    page.OnBnClickedAdd();
    page.RtfButton()->click();
    page.OutputFolderField()->setText(QString::fromStdString(output.Path()));
    // The parameter picks how the run ends.
    switch (GetParam()) {
    case RunEnd::Converted:
        break;
    case RunEnd::FileFailed:
        page.PageNumberButton()->click();
        // The range 5-9 on a one-page file makes the file fail.
        page.PageRangeField()->setText("5-9"); // a file of one page
        break;
    case RunEnd::EveryReplaceRefused:
        // An existing hello.rtf plus a No to replacing it refuses every output.
        std::ofstream(output / "hello.rtf") << "old";
        dialogs.answers = {MsgAnswer::No};
        break;
    }
    dialog.show();
    page.OnBnClickedConvert();
    ASSERT_EQ(para.m_bBusy, 1);
    ASSERT_TRUE(WaitUntil([&] { return para.m_bBusy == 0; }));
    EXPECT_EQ(page.FileList()->m_bBusy, 0);
    // Boxes are cleared so that any box seen afterwards comes from the close.
    dialogs.boxes.clear();
    dialog.close();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(dialogs.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Ends, MainDialogAfterARun,
                         ::testing::Values(RunEnd::Converted, RunEnd::FileFailed, RunEnd::EveryReplaceRefused));

TEST_F(MainDialog, HelpOpensTheShippedPage)
{
    // Help opens the page under the program folder that the environment points to.
    dialog.OnBnClickedHelp();
    EXPECT_EQ(dialogs.opened, std::vector<std::string>{program / "Ozrel RIV Iz Eriz - Help.html"});
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(MainDialog, HelpThatCannotBeOpenedSaysSo)
{
    // With no opener installed, the box gives the path and the reason, under the program's title.
    dialogs.openerInstalled = false;
    dialog.OnBnClickedHelp();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "Unable to open " + program / "Ozrel RIV Iz Eriz - Help.html" +
                                         ": the desktop has no program to open it.");
    EXPECT_EQ(dialogs.boxes[0].caption, AppTitle());
}

// The README's picture: a PNG of the window with the files listed; no file, no picture.
TEST(Program, WindowPictureIsSavedAtTheWindowsSize)
{
    TempFolder out("shot");
    const std::string png = out / "main-window.png";
    // Given two files, the shot program must exit 0 and write the PNG.
    ASSERT_EQ(RunProgram({std::string(RIV_BINARY_DIR) + "/bin/main-window-shot", png, FixturePdf("hello.pdf"),
                          FixturePdf("three-pages.pdf")})
                  .exitCode,
              0);
    QImage image(QString::fromStdString(png), "PNG");
    ASSERT_FALSE(image.isNull());
    TestApp();
    FakeUserDialogs dialogs;
    MyConvertPara para;
    CLog log;
    COzrelRIVIzErizDlg window(dialogs, para, log);
    // The picture must be exactly the size of a freshly built window.
    EXPECT_EQ(image.size(), window.size());
    // Given no files, the shot program exits 2.
    EXPECT_EQ(RunProgram({std::string(RIV_BINARY_DIR) + "/bin/main-window-shot", png}).exitCode, 2);
}

const std::string kWindowProgram = std::string(RIV_BINARY_DIR) + "/bin/rivizeriz";

// Started again for the same user, the program hands the files it was given, with their whole
// paths, to the window that runs, and ends.
TEST(Program, SecondStartHandsItsFilesToTheRunningWindow)
{
    TempFolder runtime("runtime");
    ScopedEnv env("XDG_RUNTIME_DIR", runtime.Path().c_str());
    ScopedEnv platform("QT_QPA_PLATFORM", "offscreen");
    TestApp();
    CSingleInstanceLock first;
    // The test holds the lock itself, acting as the first window, and listens on the channel for
    // handed files.
    ASSERT_TRUE(first.Acquire());
    CInstanceChannel channel;
    std::vector<std::string> taken;
    bool came = false;
    std::string why;
    ASSERT_TRUE(channel.Listen(
        [&](const std::vector<std::string>& files) {
            taken = files;
            came = true;
        },
        why))
        << why;
    // Relative names come back absolute against the current folder. "--" is not passed on, and
    // "-odd.pdf" after it is taken as a file. The second start exits 0.
    const pid_t second = StartProgram({kWindowProgram, "here.pdf", "/srv/in/b c.pdf", "--", "-odd.pdf"});
    ASSERT_TRUE(WaitUntil([&] { return came; }));
    EXPECT_EQ(WaitForProgram(second).exitCode, 0);
    const std::string cwd = std::filesystem::current_path().string();
    EXPECT_EQ(taken, (std::vector<std::string>{cwd + "/here.pdf", "/srv/in/b c.pdf", cwd + "/-odd.pdf"}));
}

// A window that holds the lock and does not answer: the second start says why it ends.
TEST(Program, SecondStartThatFindsNoAnswerSaysWhy)
{
    TempFolder runtime("runtime");
    ScopedEnv env("XDG_RUNTIME_DIR", runtime.Path().c_str());
    CSingleInstanceLock first;
    ASSERT_TRUE(first.Acquire());
    const std::string err = runtime / "err.txt";
    // The lock is held but nobody listens, so the program exits 1 and stderr begins with the
    // reason and the lock path.
    EXPECT_EQ(RunProgram({kWindowProgram}, "", err).exitCode, 1);
    EXPECT_EQ(ReadBytes(err).rfind("rivizeriz: a window of the program is open for this user already (lock " +
                                       runtime / "OzrelRIVIzEriz" + ") but does not take files",
                                   0),
              0u)
        << ReadBytes(err);
}

// Without a display the window cannot be shown: one line that names the command-line converter,
// and exit 1, not Qt's abort; --help and --version need no display.
TEST(Program, WithoutADisplaySaysWhatToDo)
{
    TempFolder runtime("runtime");
    TempFolder state("state");
    ScopedEnv env("XDG_RUNTIME_DIR", runtime.Path().c_str());
    ScopedEnv stateDir("RIVIZERIZ_STATE_DIR", state.Path().c_str());
    // A null value unsets the variable, so only DISPLAY decides whether a display is found.
    ScopedEnv noPlatform("QT_QPA_PLATFORM", nullptr);
    ScopedEnv noWayland("WAYLAND_DISPLAY", nullptr);
    const std::string out = runtime / "out.txt";
    const std::string err = runtime / "err.txt";
    auto oneLineNamingTheConverter = [&] {
        const std::string said = ReadBytes(err);
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_EQ(said.rfind("rivizeriz: ", 0), 0u) << said;
        EXPECT_NE(said.find("rivizeriz-convert FILE.pdf... converts PDF files without a window"), std::string::npos)
            << said;
    };
    {
        ScopedEnv noDisplay("DISPLAY", nullptr);
        // With no display the program exits 1 with one line. --help and --version exit 0, and an
        // unknown option exits 2.
        EXPECT_EQ(RunProgram({kWindowProgram}, out, err).exitCode, 1);
        oneLineNamingTheConverter();
        EXPECT_EQ(RunProgram({kWindowProgram, "--help"}, out, err).exitCode, 0);
        EXPECT_EQ(ReadBytes(out).rfind("usage: rivizeriz [FILE.pdf]...\n", 0), 0u);
        EXPECT_EQ(RunProgram({kWindowProgram, "--version"}, out, err).exitCode, 0);
        EXPECT_EQ(ReadBytes(out), "rivizeriz 4.0\n");
        EXPECT_EQ(RunProgram({kWindowProgram, "--frobnicate"}, out, err).exitCode, 2);
    }
    // A display named that cannot be reached.
    ScopedEnv unreachable("DISPLAY", ":97");
    // A named display that does not answer gives the same exit code and the same one line.
    EXPECT_EQ(RunProgram({kWindowProgram}, out, err).exitCode, 1);
    oneLineNamingTheConverter();
}

}  // namespace
