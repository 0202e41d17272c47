/*
 * Checks the size formatter and how the file list takes added and dropped files. The fixture
 * builds a list with three columns that takes only "pdf" names and reports to a fake dialog
 * object, which records message boxes and modal prompts. The fixture also counts FilesDropped
 * signals. Tests copy fixture PDFs into a temporary folder under chosen names and drop them in
 * order. They then read back the listed paths, the password kept beside each row, the boxes shown
 * and the notice count. Prompt answers are scripted through onModal, which fills in the password
 * dialog and accepts or rejects it.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <filesystem>

#include "app/ui/enter_password_dlg.h"
#include "app/ui/list_ctrl_ex.h"
#include "tests/app_ui/ui_test_support.h"
#include "tests/support/built_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Digits are grouped by commas from the right and " Byte" is always appended: "1234567" becomes
// "1,234,567 Byte", and an empty string still gives " Byte".
TEST(FormatFileSize, GroupsDigitsInThrees)
{
    struct Case {
        const char* digits;
        const char* text;
    } cases[] = {{"0", "0 Byte"},       {"999", "999 Byte"},           {"1000", "1,000 Byte"},
                 {"12345", "12,345 Byte"}, {"1234567", "1,234,567 Byte"}, {"", " Byte"}};
    for (const Case& c : cases)
        EXPECT_EQ(FormatFileSize(c.digits), c.text) << c.digits;
}

class FileList : public ::testing::Test {
protected:
    FileList()
    {
        list.setColumnCount(3);
        // Only names with this extension are taken, and the check ignores case, as the UPPER.PDF
        // drop shows.
        list.m_extensions = {"pdf"};
        // Counts notices, so a test can tell whether a drop told the page anything.
        QObject::connect(&list, &CListCtrlEx::FilesDropped, [this] { ++dropNotices; });
    }

    // A copy of a fixture under another name in the temporary folder.
    std::string Copy(const std::string& fixture, const std::string& name)
    {
        std::string path = folder / name;
        fs::copy_file(FixturePdf(fixture), path);
        return path;
    }
    void Drop(const std::vector<std::string>& paths)
    {
        list.DropFiles(paths);
        // Lets pending events run, so the notice count is current when the test reads it.
        QCoreApplication::processEvents();
    }
    std::vector<std::string> Paths() const
    {
        std::vector<std::string> paths;
        // Rows in display order, each read back as the full path it holds.
        for (int row = 0; row < list.rowCount(); ++row)
            paths.push_back(list.PathOf(row));
        return paths;
    }

    QApplication& app = TestApp();
    TempFolder folder{"file-list"};
    FakeUserDialogs dialogs;
    CListCtrlEx list{dialogs};
    int dropNotices = 0;
};

TEST_F(FileList, AddsARowWithSizeAndPages)
{
    std::string path = Copy("hello.pdf", "hello.pdf");
    CEnterPassWordDlg prompt;
    // An unlocked file is added at once with no prompt, and its password slot is the empty string.
    ASSERT_TRUE(list.AddPdf(path, prompt) == CListCtrlEx::AddResult::Added);
    ASSERT_EQ(list.rowCount(), 1);
    EXPECT_EQ(list.PathOf(0), path);
    std::string size = std::to_string(fs::file_size(path));
    // The size column shows the formatted byte count, and the pages column shows the page count.
    EXPECT_EQ(list.item(0, CListCtrlEx::kSizeColumn)->text().toStdString(), FormatFileSize(size));
    EXPECT_EQ(list.item(0, CListCtrlEx::kPagesColumn)->text().toStdString(), "1");
    EXPECT_EQ(list.m_passwords, std::vector<std::string>{""});
    EXPECT_EQ(dialogs.modals, 0);
}

TEST_F(FileList, ListedMeansAPathBeginsWithItIgnoringCase)
{
    // The name is chosen so that shorter queries are prefixes of it.
    std::string path = Copy("hello.pdf", "Report.pdf.pdf");
    CEnterPassWordDlg prompt;
    ASSERT_TRUE(list.AddPdf(path, prompt) == CListCtrlEx::AddResult::Added);
    // A query counts as listed when some listed path begins with it, ignoring case. "report.PDF"
    // and the folder itself are prefixes of "Report.pdf.pdf", while the same name plus ".x" is
    // longer and is not.
    EXPECT_TRUE(list.IsListed(path));
    EXPECT_TRUE(list.IsListed(folder / "report.PDF"));
    EXPECT_TRUE(list.IsListed(folder.Path()));
    EXPECT_FALSE(list.IsListed(folder / "Report.pdf.pdf.x"));
    EXPECT_FALSE(list.IsListed(folder / "other.pdf"));
}

TEST_F(FileList, LockedPdfAsksUntilItsPasswordOpensIt)
{
    std::string path = Copy("hello-user.pdf", "locked.pdf");
    std::vector<std::string> shownMessages;
    std::vector<std::string> typed = {"wrong", "test"};
    // Each prompt gets the next scripted answer, indexed by how many messages have been seen: the
    // first gets "wrong", the second "test".
    dialogs.onModal = [&](QDialog& dialog) {
        auto& prompt = dynamic_cast<CEnterPassWordDlg&>(dialog);
        shownMessages.push_back(prompt.MessageLabel()->text().toStdString());
        prompt.PasswordField()->setText(QString::fromStdString(typed[shownMessages.size() - 1]));
        prompt.accept();
        return prompt.result();
    };
    Drop({path});
    ASSERT_EQ(shownMessages.size(), 2u);
    EXPECT_EQ(shownMessages[0], "The program has detected that File \"locked.pdf\"  is password protected. Please "
                                "enter the password for the conversion.");
    // The second prompt says why it came back.
    EXPECT_EQ(shownMessages[1],
              "The password does not open File \"locked.pdf\". Please enter the password for the conversion.");
    ASSERT_EQ(Paths(), std::vector<std::string>{path});
    // Only the password that opened the file is kept.
    EXPECT_EQ(list.m_passwords, std::vector<std::string>{"test"});
    // The whole drop sends one notice, however many prompts it needed.
    EXPECT_EQ(dropNotices, 1);
}

TEST_F(FileList, CancelledPromptEndsTheDropKeepingEarlierRows)
{
    std::string first = Copy("hello.pdf", "a.pdf");
    std::string locked = Copy("hello-user.pdf", "b.pdf");
    std::string last = Copy("hello.pdf", "c.pdf");
    // A file whose password is not typed asks again after every OK, until cancelled.
    dialogs.onModal = [&](QDialog& dialog) {
        if (dialogs.modals == 3)
            return static_cast<int>(QDialog::Rejected);
        dialog.accept();
        return dialog.result();
    };
    // a.pdf is added first. b.pdf then prompts three times, and the cancel ends the drop, so c.pdf
    // is not added.
    Drop({first, locked, last});
    EXPECT_EQ(dialogs.modals, 3);
    EXPECT_EQ(Paths(), std::vector<std::string>{first});
    EXPECT_EQ(list.m_passwords.size(), 1u);
    // A row was added before the cancel, so the page is still told once.
    EXPECT_EQ(dropNotices, 1);
}

// Only a locked file asks for a password: one that does not open for another reason is named
// with the cause and left out, and the files after it are added.
TEST_F(FileList, FileThatDoesNotOpenIsToldAndPassedOver)
{
    // Three ways a file can fail to open: a PDF header followed by junk, a real file cut to 300
    // bytes, and an empty file.
    const std::string damaged = folder.Write("damaged.pdf", "%PDF-1.4\nnot a PDF at all");
    fs::copy_file(FixturePdf("hello.pdf"), folder / "cut.pdf");
    fs::resize_file(folder / "cut.pdf", 300);
    const std::string empty = folder.Write("empty.pdf", "");
    const std::string good = Copy("hello.pdf", "good.pdf");
    Drop({damaged, folder / "cut.pdf", empty, good});
    // None of them is locked, so no password prompt appears.
    EXPECT_EQ(dialogs.modals, 0);
    EXPECT_EQ(Paths(), std::vector<std::string>{good});
    EXPECT_EQ(dialogs.BoxTexts(), (std::vector<std::string>{"File \"damaged.pdf\" does not open: it is damaged.",
                                                            "File \"cut.pdf\" does not open: it is damaged.",
                                                            "File \"empty.pdf\" does not open: it is empty."}));
    // The failure boxes use the exclamation icon.
    EXPECT_EQ(dialogs.boxes[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(dropNotices, 1);

    // Nothing added: the page is not told.
    list.RemoveAll();
    dialogs.boxes.clear();
    // A drop that adds nothing still shows its box but sends no notice, so the count stays at 1.
    Drop({damaged});
    EXPECT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dropNotices, 1);
}

TEST_F(FileList, DropChecksExtensionsAndStopsAtAFolder)
{
    std::string upper = Copy("hello.pdf", "UPPER.PDF");
    std::string text = folder.Write("notes.txt", "text");
    fs::create_directory(folder / "sub.pdf");
    std::string after = Copy("hello.pdf", "after.pdf");
    // Order matters here. The text file is refused with a box, UPPER.PDF is added, and its second
    // copy is skipped. The folder ends the drop, so after.pdf is not added.
    Drop({text, upper, upper, folder / "sub.pdf", after});
    EXPECT_EQ(Paths(), std::vector<std::string>{upper});
    // Only the unsupported file is reported; the one already listed is skipped silently.
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "File format not support!");
    EXPECT_EQ(dropNotices, 1);
}

TEST_F(FileList, DropOfListedOrExtensionlessFilesTellsNobody)
{
    std::string path = Copy("hello.pdf", "hello.pdf");
    CEnterPassWordDlg prompt;
    ASSERT_TRUE(list.AddPdf(path, prompt) == CListCtrlEx::AddResult::Added);
    // The listed file is skipped and README has no extension. never.pdf, which comes after it, is
    // not added, and there is neither a box nor a notice.
    Drop({path, folder.Write("README", "x"), Copy("hello.pdf", "never.pdf")});
    EXPECT_EQ(Paths(), std::vector<std::string>{path});
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_EQ(dropNotices, 0);
}

TEST_F(FileList, BusyListRefusesDrops)
{
    // While the list is busy, a drop adds nothing and tells the user to wait.
    list.m_bBusy = 1;
    Drop({Copy("hello.pdf", "hello.pdf")});
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_EQ(dialogs.BoxTexts(), std::vector<std::string>{"Working now,Hold for a moment!"});
}

TEST_F(FileList, RowsAndPasswordsAreRemovedTogether)
{
    std::string locked = Copy("hello-user.pdf", "locked.pdf");
    dialogs.onModal = [](QDialog& dialog) {
        dynamic_cast<CEnterPassWordDlg&>(dialog).PasswordField()->setText("test");
        dialog.accept();
        return dialog.result();
    };
    Drop({Copy("hello.pdf", "a.pdf"), locked, Copy("hello.pdf", "c.pdf")});
    // There is one slot per row, in row order: empty for the unlocked files and "test" for the
    // locked one.
    ASSERT_EQ(list.m_passwords, (std::vector<std::string>{"", "test", ""}));
    // Removing a row also removes its password slot, so the slots stay aligned with the rows.
    list.RemoveRow(0);
    EXPECT_EQ(Paths(), (std::vector<std::string>{locked, folder / "c.pdf"}));
    EXPECT_EQ(list.m_passwords, (std::vector<std::string>{"test", ""}));
    list.RemoveAll();
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_TRUE(list.m_passwords.empty());
}

}  // namespace
