/*
 * Tests of the conversion page run it against fake user dialogs, which stand in for the file and
 * folder choosers, message boxes and modal dialogs, and count or record each one. Each test gets
 * its own config, state and input folders, with the environment pointing the program at them, and
 * a key store over the config folder so a test can preset stored settings or read back what the
 * page stored. The page is built lazily from startup defaults, so stored values written first are
 * what it starts with. Helpers add files through the fake chooser, select rows and report the
 * click, and read back the listed paths and button states. The last tests run a whole conversion
 * and wait for the finish dialog or a message box.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>

#include "app/core/log.h"
#include "app/core/my_convert_para.h"
#include "app/ui/bmp_prog_ctrl.h"
#include "app/ui/convert_dlg.h"
#include "app/ui/edit_ex.h"
#include "app/ui/enable_edit.h"
#include "app/ui/finish_dlg.h"
#include "app/ui/list_ctrl_ex.h"
#include "platform/key_store.h"
#include "tests/app_ui/ui_test_support.h"
#include "tests/support/built_fixture.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Key under which the store keeps the settings these tests preset or read, such as DocFormat and
// AutoOpen.
constexpr const char* kKey = "SOFTWARE\\Drovex2";

class ConvertPage : public ::testing::Test {
protected:
    std::string Copy(const std::string& fixture, const std::string& name)
    {
        std::string path = input / name;
        fs::copy_file(FixturePdf(fixture), path);
        return path;
    }
    // SetStartupDefaults runs just before each construction, so page.reset() followed by Page()
    // reloads stored settings as a fresh start of the program would.
    CConvertDlg& Page()
    {
        if (!page) {
            para.SetStartupDefaults();
            page = std::make_unique<CConvertDlg>(dialogs, para, log);
        }
        return *page;
    }
    // Which of Remove, Remove All and Convert are enabled.
    std::vector<bool> ListButtons()
    {
        return {Page().RemoveButton()->isEnabled(), Page().RemoveAllButton()->isEnabled(),
                Page().ConvertButton()->isEnabled()};
    }
    // The fake chooser hands these paths back when Add asks for files; an empty list adds nothing
    // and leaves every list button disabled.
    void AddFiles(std::vector<std::string> paths)
    {
        dialogs.chosenFiles = std::move(paths);
        Page().OnBnClickedAdd();
    }
    // Selecting through the model is not a click, so OnListClicked is called by hand: the Remove
    // button follows the selection as it stands at that call.
    void SelectRows(std::initializer_list<int> rows)
    {
        CListCtrlEx& list = *Page().FileList();
        list.clearSelection();
        for (int row : rows)
            list.selectionModel()->select(list.model()->index(row, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        Page().OnListClicked();
    }
    std::vector<std::string> Rows()
    {
        std::vector<std::string> rows;
        for (int row = 0; row < Page().RowCount(); ++row)
            rows.push_back(Page().RowPath(row));
        return rows;
    }

    // Declared first, so the application object exists before any widget of the page is made.
    QApplication& app = TestApp();
    TempFolder config{"page-config"};
    TempFolder state{"page-state"};
    TempFolder input{"page-input"};
    // The variables are set after their folders are made and restored before the folders are
    // removed, since members are destroyed in reverse order.
    ScopedEnv configDir{"RIVIZERIZ_CONFIG_DIR", config.Path().c_str()};
    ScopedEnv stateDir{"RIVIZERIZ_STATE_DIR", state.Path().c_str()};
    CKeyStore store{config.Path()};
    FakeUserDialogs dialogs;
    MyConvertPara para;
    CLog log;
    std::unique_ptr<CConvertDlg> page;
};

TEST_F(ConvertPage, StartsWithAllPagesWordAndNothingToConvert)
{
    EXPECT_EQ(ListButtons(), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(Page().AllPagesButton()->isChecked());
    EXPECT_FALSE(Page().PageRangeField()->isEnabled());
    EXPECT_EQ(Page().PageRangeField()->text().toStdString(), "1");
    EXPECT_TRUE(Page().DocButton()->isChecked());
    EXPECT_EQ(Page().StatusField()->toPlainText().toStdString(), "Not started.");
    // Without stored settings the log folder is the one in the program's own.
    EXPECT_EQ(para.m_strLogDir, state.Path() + "/log/");

    Page().PageNumberButton()->click();
    EXPECT_TRUE(Page().PageRangeField()->isEnabled());
    Page().AllPagesButton()->click();
    EXPECT_FALSE(Page().PageRangeField()->isEnabled());
}

TEST_F(ConvertPage, StoredFormatSelectsWordOnlyForExactlyDoc)
{
    // The match is exact and case-sensitive: "DOC" and the empty value both select RTF, while
    // m_strDocFormat keeps whatever string was stored.
    for (const char* stored : {"doc", "DOC", "rtf", ""}) {
        ASSERT_TRUE(store.WriteValue(kKey, "DocFormat", stored));
        page.reset();
        EXPECT_EQ(Page().DocButton()->isChecked(), std::string(stored) == "doc") << stored;
        EXPECT_EQ(Page().RtfButton()->isChecked(), std::string(stored) != "doc") << stored;
        EXPECT_EQ(para.m_strDocFormat, stored);
    }
}

// "Open Document After Conversion: No" holds from the next start on, not only once the settings
// dialog has been confirmed again.
TEST_F(ConvertPage, StoredAutoOpenDecidesTheEndOfARunFromTheStart)
{
    // Only the exact value "No" turns the finish dialog off; "Yes" and an empty value both leave
    // m_bShowFinish at 1.
    for (const char* stored : {"No", "Yes", ""}) {
        ASSERT_TRUE(store.WriteValue(kKey, "AutoOpen", stored));
        page.reset();
        Page();
        EXPECT_EQ(para.m_bShowFinish, std::string(stored) == "No" ? 0 : 1) << stored;
    }
}

TEST_F(ConvertPage, EveryFormatClickStoresTheFormat)
{
    Page().RtfButton()->click();
    EXPECT_EQ(store.ReadValue(kKey, "DocFormat"), "rtf");
    EXPECT_EQ(para.m_nOutputFormat, 0);
    // A different stored value makes the second click on the already checked button show that the
    // format is stored on every click, not only when it changes.
    ASSERT_TRUE(store.WriteValue(kKey, "DocFormat", "changed elsewhere"));
    Page().RtfButton()->click();
    EXPECT_EQ(store.ReadValue(kKey, "DocFormat"), "rtf");
    Page().DocButton()->click();
    EXPECT_EQ(store.ReadValue(kKey, "DocFormat"), "doc");
    EXPECT_EQ(para.m_nDocFormat, 1);
}

TEST_F(ConvertPage, AddEnablesTheListButtonsEvenForDuplicatesOnly)
{
    std::string a = Copy("hello.pdf", "a.pdf");
    // With no files chosen, the output folder stays empty; after the first real add it becomes the
    // first file's folder with a trailing separator.
    AddFiles({});
    EXPECT_EQ(ListButtons(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(Page().OutputFolderField()->text().toStdString(), "");

    AddFiles({a, Copy("hello.pdf", "b.pdf")});
    EXPECT_EQ(Rows(), (std::vector<std::string>{a, input / "b.pdf"}));
    EXPECT_EQ(Page().OutputFolderField()->text().toStdString(), input.Path() + "/");
    EXPECT_EQ(ListButtons(), (std::vector<bool>{false, true, true}));

    Page().OnBnClickedRemoveAll();
    EXPECT_EQ(ListButtons(), (std::vector<bool>{false, false, false}));
    AddFiles({a});
    Page().OnBnClickedRemoveAll();
    fs::copy_file(a, input / "a.pdf.pdf");
    AddFiles({input / "a.pdf.pdf"});
    // a.pdf is the beginning of the listed a.pdf.pdf: a duplicate.
    AddFiles({a});
    EXPECT_EQ(Rows(), std::vector<std::string>{input / "a.pdf.pdf"});
    // The rejected duplicate raises exactly one warning box, and the listed file keeps the list
    // buttons enabled.
    EXPECT_EQ(dialogs.BoxTexts(), std::vector<std::string>{"Convert PDF File existing."});
    EXPECT_EQ(dialogs.boxes[0].caption, "Warning");
    EXPECT_EQ(ListButtons(), (std::vector<bool>{false, true, true}));
}

// Add File(s) goes on past a file that does not open, as a drop does.
TEST_F(ConvertPage, AddGoesOnPastAFileThatDoesNotOpen)
{
    // One file lacks the PDF header, the other has it but nothing valid after it; each gets its
    // own message naming only the file's base name, and no modal dialog is raised.
    const std::string text = input.Write("broken.pdf", "not a PDF");
    const std::string damaged = input.Write("damaged.pdf", "%PDF-1.4\nthe rest was lost\n");
    AddFiles({text, damaged, Copy("hello.pdf", "b.pdf")});
    EXPECT_EQ(Rows(), std::vector<std::string>{input / "b.pdf"});
    EXPECT_EQ(dialogs.BoxTexts(), (std::vector<std::string>{"File \"broken.pdf\" does not open: it is not a PDF file.",
                                                            "File \"damaged.pdf\" does not open: it is damaged."}));
    EXPECT_EQ(dialogs.modals, 0);
    EXPECT_EQ(ListButtons(), (std::vector<bool>{false, true, true}));
}

TEST_F(ConvertPage, RemoveFollowsTheSelectionOfTheLastClick)
{
    AddFiles({Copy("hello.pdf", "a.pdf"), Copy("hello.pdf", "b.pdf"), Copy("hello.pdf", "c.pdf")});
    // Removing rows 0 and 2 leaves b; the password list shrinks with the rows, keeping one entry
    // for the row left.
    SelectRows({0, 2});
    EXPECT_EQ(ListButtons(), (std::vector<bool>{true, true, true}));
    Page().OnBnClickedRemove();
    EXPECT_EQ(Rows(), std::vector<std::string>{input / "b.pdf"});
    EXPECT_EQ(Page().FileList()->m_passwords.size(), 1u);
    EXPECT_EQ(ListButtons(), (std::vector<bool>{false, true, true}));
    SelectRows({});
    EXPECT_EQ(ListButtons(), (std::vector<bool>{false, true, true}));
    SelectRows({0});
    Page().OnBnClickedRemove();
    EXPECT_EQ(ListButtons(), (std::vector<bool>{false, false, false}));
}

TEST_F(ConvertPage, CommandsAreRefusedWhileBusy)
{
    AddFiles({Copy("hello.pdf", "a.pdf")});
    dialogs.chosenFolder = "/srv";
    // Busy is set directly: Add, Remove All, Browse and Remove each answer with one "Working now"
    // box, so four in all, and no chooser opens.
    para.m_bBusy = 1;
    dialogs.fileChoosers = 0;
    Page().OnBnClickedAdd();
    Page().OnBnClickedRemoveAll();
    Page().OnBnClickedBrowse();
    SelectRows({0});
    Page().OnBnClickedRemove();
    EXPECT_EQ(dialogs.fileChoosers, 0);
    EXPECT_EQ(Page().RowCount(), 1);
    // Browse was refused, so the folder set by the earlier add is unchanged; the click on row 0
    // while busy also leaves Remove disabled.
    EXPECT_EQ(Page().OutputFolderField()->text().toStdString(), input.Path() + "/");
    EXPECT_EQ(dialogs.BoxTexts(), std::vector<std::string>(4, "Working now,Hold for a moment!"));
    EXPECT_FALSE(Page().RemoveButton()->isEnabled());
}

TEST_F(ConvertPage, BrowseEndsTheFolderWithASeparator)
{
    // With or without a trailing separator, the chosen folder ends with exactly one.
    for (const char* chosen : {"/srv/out", "/srv/out/"}) {
        dialogs.chosenFolder = chosen;
        Page().OnBnClickedBrowse();
        EXPECT_EQ(Page().OutputFolderField()->text().toStdString(), "/srv/out/");
    }
}

TEST_F(ConvertPage, DropTellsThePageTheFolderOfTheFirstRow)
{
    Page().FileList()->DropFiles({Copy("hello.pdf", "a.pdf")});
    // The page is checked only after pending events have run, as the dropped file reaches it
    // through the event loop.
    QCoreApplication::processEvents();
    EXPECT_EQ(Page().OutputFolderField()->text().toStdString(), input.Path() + "/");
    EXPECT_EQ(Page().StatusField()->toPlainText().toStdString(), "Ready");
    EXPECT_EQ(ListButtons(), (std::vector<bool>{false, true, true}));
}

TEST_F(ConvertPage, RunConvertsTheListAndShowsTheFinishDialog)
{
    TempFolder output("page-output");
    AddFiles({Copy("hello.pdf", "one.pdf"), Copy("hello.pdf", "two.pdf")});
    Page().RtfButton()->click();
    Page().OutputFolderField()->setText(QString::fromStdString(output.Path()));
    std::vector<std::string> shownNames;
    // The finish dialog is taken over in place of showing it: its listed names are recorded and it
    // is rejected, its result standing as the modal's outcome.
    dialogs.onModal = [&](QDialog& dialog) {
        auto& finish = dynamic_cast<CFinishDlg&>(dialog);
        shownNames = finish.m_names;
        finish.reject();
        return finish.result();
    };

    // Convert returns while the run goes on: the button reads Stop and the add and format controls
    // are disabled until the run ends.
    Page().OnBnClickedConvert();
    EXPECT_EQ(Page().ConvertButton()->text().toStdString(), "Stop");
    EXPECT_FALSE(Page().AddButton()->isEnabled());
    EXPECT_FALSE(Page().RtfButton()->isEnabled());
    // Polls until the finish dialog is shown; on failure it prints the status text and how many
    // boxes appeared.
    ASSERT_TRUE(WaitUntil([&] { return dialogs.modals > 0; }))
        << Page().StatusField()->toPlainText().toStdString() << " boxes " << dialogs.boxes.size();

    // Listed names are the inputs' base names with the RTF extension; afterwards the list is
    // empty, the controls are back to their idle state, the progress fill is off and busy is
    // cleared.
    EXPECT_EQ(shownNames, (std::vector<std::string>{"one.rtf", "two.rtf"}));
    EXPECT_TRUE(fs::exists(output / "one.rtf"));
    EXPECT_TRUE(fs::exists(output / "two.rtf"));
    EXPECT_EQ(Page().StatusField()->toPlainText().toStdString(), "File(s) converted successfully.");
    EXPECT_EQ(Page().RowCount(), 0);
    EXPECT_EQ(Page().ConvertButton()->text().toStdString(), "Convert");
    EXPECT_EQ(ListButtons(), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(Page().AddButton()->isEnabled());
    EXPECT_TRUE(Page().RtfButton()->isEnabled());
    EXPECT_FALSE(Page().PageRangeField()->isEnabled());
    EXPECT_EQ(Page().ProgressBar()->m_bShowFill, 0);
    EXPECT_EQ(para.m_bBusy, 0);
    EXPECT_TRUE(dialogs.boxes.empty());
}

// A range that holds no page of the file: nothing is listed, and the user is told which file
// failed and why.
TEST_F(ConvertPage, RangeBeyondTheFileIsReportedAsAFailure)
{
    TempFolder output("page-output");
    const std::string one = Copy("hello.pdf", "one.pdf"); // a single page
    AddFiles({one});
    Page().RtfButton()->click();
    Page().PageNumberButton()->click();
    // The fixture has a single page, so the range 5-9 holds none of it.
    Page().PageRangeField()->setText("5-9");
    Page().OutputFolderField()->setText(QString::fromStdString(output.Path()));
    Page().OnBnClickedConvert();
    ASSERT_TRUE(WaitUntil([&] { return !dialogs.boxes.empty(); }));

    // The box lists the failed file by full path with its reason; no finish dialog is shown, the
    // status reads "Stoped" as spelled, and no output file is written.
    EXPECT_EQ(dialogs.BoxTexts(), std::vector<std::string>{"These file(s) were not converted as asked:\n" + one +
                                                           ": no page of the range is in the file"});
    EXPECT_EQ(dialogs.boxes[0].caption, "Ozrel RIV Iz Eriz");
    EXPECT_EQ(dialogs.boxes[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(dialogs.modals, 0);
    EXPECT_EQ(Page().StatusField()->toPlainText().toStdString(), "Stoped");
    EXPECT_FALSE(fs::exists(output / "one.rtf"));
    EXPECT_EQ(para.m_bBusy, 0);
}

}  // namespace
