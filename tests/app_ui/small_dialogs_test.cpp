/*
 * Tests the finish dialog and the about dialog through FakeUserDialogs, which records each path
 * opened and each message box. The finish dialog lists m_names sorted and builds the paths it
 * opens from m_strFolder. Closing it empties the names, and every failed opening is reported in a
 * box. The about dialog's link goes through OpenUrl, which the fake routes to OpenPath, so the
 * link is recorded and fails in the same way.
 */
#include <gtest/gtest.h>

#include <QListWidget>

#include "app/ui/about_dlg.h"
#include "app/ui/finish_dlg.h"
#include "tests/app_ui/ui_test_support.h"

namespace {

// Collects the row texts from top to bottom, so that both order and content can be compared.
std::vector<std::string> ListTexts(const QListWidget& list)
{
    std::vector<std::string> texts;
    for (int i = 0; i < list.count(); ++i)
        texts.push_back(list.item(i)->text().toStdString());
    return texts;
}

class FinishDialog : public ::testing::Test {
protected:
    QApplication& app = TestApp();
    FakeUserDialogs dialogs;
    CFinishDlg dialog{dialogs};
};

TEST_F(FinishDialog, ShowsNamesSortedAndOpensTheSelectedOne)
{
    dialog.m_strFolder = "/out";
    // The names are given unsorted, and "Annual.doc" and "annual.doc" differ only in case.
    dialog.m_names = {"report.doc", "Annual.doc", "annual.doc", "b.doc"};
    dialogs.onModal = [this](QDialog&) {
        EXPECT_EQ(ListTexts(*dialog.FileList()),
                  (std::vector<std::string>{"Annual.doc", "annual.doc", "b.doc", "report.doc"}));
        // The first row is selected when the dialog opens, so the first OpenFile call opens
        // "Annual.doc" without any click.
        EXPECT_EQ(dialog.FileList()->currentRow(), 0);
        dialog.OnBnClickedOpenFile();
        // After sorting, row 3 holds "report.doc".
        dialog.FileList()->setCurrentRow(3);
        dialog.OnBnClickedOpenFile();
        dialog.OnBnClickedOpenFolder();
        return static_cast<int>(QDialog::Rejected);
    };
    dialog.DoModal(dialogs);
    // m_strFolder is "/out" with no slash, yet the paths opened read "/out/Annual.doc" and
    // "/out/", so a separator is added.
    EXPECT_EQ(dialogs.opened, (std::vector<std::string>{"/out/Annual.doc", "/out/report.doc", "/out/"}));
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(FinishDialog, OpenFileWithoutSelectionAsksForOne)
{
    dialog.m_strFolder = "/out/";
    dialogs.onModal = [this](QDialog&) {
        dialog.OnBnClickedOpenFile();
        return static_cast<int>(QDialog::Rejected);
    };
    dialog.DoModal(dialogs);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    // The exact text and caption of the box are part of the checked behaviour.
    EXPECT_EQ(dialogs.boxes[0].text, "Please choose one file !");
    EXPECT_EQ(dialogs.boxes[0].caption, "ERROR");
    EXPECT_TRUE(dialogs.opened.empty());
}

TEST_F(FinishDialog, CloseAndEscapeForgetTheNames)
{
    // Both rounds run on one dialog, so m_names is filled again each time after the previous round
    // cleared it.
    for (bool escape : {false, true}) {
        dialog.m_names = {"a.rtf"};
        dialogs.onModal = [&](QDialog& shown) {
            if (escape)
                PressKey(shown, Qt::Key_Escape);
            else
                dialog.reject();
            return shown.result();
        };
        // Escape and reject() both end in Rejected, and both empty the list of names.
        EXPECT_EQ(dialog.DoModal(dialogs), QDialog::Rejected);
        EXPECT_TRUE(dialog.m_names.empty()) << (escape ? "escape" : "close");
    }
}

// Without a desktop opener, opening is not silent: each try says what could not be opened.
TEST_F(FinishDialog, FailedOpeningSaysSo)
{
    // With this flag false, the fake records each path and then calls the failure callback with
    // its reason.
    dialogs.openerInstalled = false;
    dialog.m_strFolder = "/out";
    dialog.m_names = {"report.rtf"};
    dialogs.onModal = [this](QDialog&) {
        dialog.OnBnClickedOpenFile();
        dialog.OnBnClickedOpenFolder();
        return static_cast<int>(QDialog::Rejected);
    };
    dialog.DoModal(dialogs);
    EXPECT_EQ(dialogs.opened, (std::vector<std::string>{"/out/report.rtf", "/out/"}));
    // Each box reads "Unable to open <path>: <reason>.", built from the path and the reason the
    // fake passes.
    EXPECT_EQ(dialogs.BoxTexts(),
              (std::vector<std::string>{"Unable to open /out/report.rtf: the desktop has no program to open it.",
                                        "Unable to open /out/: the desktop has no program to open it."}));
    EXPECT_EQ(dialogs.boxes[0].icon, MsgIcon::Exclamation);
}

TEST(AboutDialog, FailedLinkSaysSo)
{
    TestApp();
    FakeUserDialogs dialogs;
    dialogs.openerInstalled = false;
    CAboutDlg about(dialogs);
    // This runs without DoModal, so the handler works on a dialog that was never shown.
    about.OnClickedWebLink();
    EXPECT_EQ(dialogs.BoxTexts(), std::vector<std::string>{std::string("Unable to open ") + CAboutDlg::kWebAddress +
                                                           ": the desktop has no program to open it."});
}

TEST(AboutDialog, LinkOpensTheWebAddress)
{
    TestApp();
    FakeUserDialogs dialogs;
    CAboutDlg about(dialogs);
    about.OnClickedWebLink();
    // Exactly one opening is recorded, and it is the constant address itself.
    EXPECT_EQ(dialogs.opened, std::vector<std::string>{CAboutDlg::kWebAddress});
}

}  // namespace
