/*
 * Tests the settings dialog against a key store kept in a temporary config folder, with the
 * program's config and state folders pointed at temporary folders so that the default log folder
 * is known in advance. Each test writes values with CKeyStore, runs the dialog through
 * FakeUserDialogs, whose onModal callback plays the user, and then compares the seven shown texts,
 * the stored values or m_settings. The fixture's members are built in declaration order, so the
 * environment variables are in place before the store and the dialog exist. A last test checks
 * SelectComboByPrefix on its own, using a bare combo box.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

#include "app/ui/setting_dlg.h"
#include "platform/key_store.h"
#include "tests/app_ui/ui_test_support.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"

namespace {

// Every write in the tests and every read in Stored() uses this one key, so the store's contents
// are exactly what the dialog wrote or the test seeded.
constexpr const char* kKey = "SOFTWARE\\Drovex2";

class SettingDialog : public ::testing::Test {
protected:
    // The seven shown texts in the order of the dialog.
    std::vector<std::string> Shown() const
    {
        // The order matters: the tests index this vector, with 0 for the document format and 5 for
        // Discard Images.
        return {dialog.DocFormatCombo()->currentText().toStdString(),
                dialog.AutoOpenCombo()->currentText().toStdString(),
                dialog.LanguageCombo()->currentText().toStdString(),
                dialog.LogDirField()->text().toStdString(),
                dialog.LayoutCombo()->currentText().toStdString(),
                dialog.ImageFilterCombo()->currentText().toStdString(),
                dialog.PreserveCombo()->currentText().toStdString()};
    }
    // Opens the dialog and lets answer play the person; its result.
    int Show(std::function<void()> answer)
    {
        // answer runs while the dialog is modal, and the dialog's own result is returned
        // afterwards. An accept() or reject() inside answer therefore decides what DoModal gives
        // back, and an empty answer leaves the result the dialog already had.
        dialogs.onModal = [answer](QDialog& shown) {
            answer();
            return shown.result();
        };
        return dialog.DoModal(dialogs);
    }
    // The tests compare this against an ordered vector, so the order in which ReadKey yields the
    // values is part of what they check.
    std::vector<CKeyStore::Value> Stored() const
    {
        std::vector<CKeyStore::Value> values;
        store.ReadKey(kKey, values);
        return values;
    }

    // The QApplication must exist before any widget does, so it is declared first.
    QApplication& app = TestApp();
    TempFolder config{"settings"};
    TempFolder state{"state"};
    // The expected log folder in these tests is state.Path() + "/log/", so the state variable must
    // be set before the dialog works out its defaults.
    ScopedEnv configDir{"RIVIZERIZ_CONFIG_DIR", config.Path().c_str()};
    ScopedEnv stateDir{"RIVIZERIZ_STATE_DIR", state.Path().c_str()};
    CKeyStore store{config.Path()};
    FakeUserDialogs dialogs;
    // The dialog keeps the fake it is given, which is declared just above, so the fake outlives
    // it.
    CSettingDlg dialog{dialogs};
};

TEST_F(SettingDialog, WithoutStoredSettingsShowsTheDefaults)
{
    // The answer neither accepts nor rejects, so only the initial display is checked and nothing
    // is written.
    Show([] {});
    EXPECT_EQ(Shown(), (std::vector<std::string>{"doc", "Yes", "English", state.Path() + "/log/", "Flowing Text",
                                                 "No", "Yes"}));
    // Offered greyed, with the reason: it would change nothing.
    EXPECT_FALSE(dialog.PreserveCombo()->isEnabled());
    // A non-empty tooltip is the only check that the reason for the greyed state is given.
    EXPECT_FALSE(dialog.PreserveCombo()->toolTip().isEmpty());
    EXPECT_TRUE(dialog.ImageFilterCombo()->isEnabled());
    EXPECT_TRUE(dialog.LayoutCombo()->isEnabled());
}

TEST_F(SettingDialog, StoredTextsSelectTheFirstItemTheyBegin)
{
    // Although the name is the lower-case "docformat" and the value the upper-case "RTF", the rtf
    // item is still selected, so both the name lookup and the prefix match ignore case. "n"
    // selects "No" and "text w" selects "Text with Styles".
    const CKeyStore::Value values[] = {{"docformat", "RTF"}, {"AutoOpen", "n"},           {"Language", ""},
                                       {"LogDir", ""},       {"Layout", "text w"},        {"ImageFilter", "Yesno"},
                                       {"Preserve", "Nope"}};
    // A failed write would make the display check meaningless, so the test stops here.
    for (const auto& [name, value] : values)
        ASSERT_TRUE(store.WriteValue(kKey, name, value));
    Show([] {});
    // "Yesno" and "Nope" begin no item: the set-up's selections stay. A value stored empty shows
    // what the program does without one: the log folder it writes to, not an empty field
    // that OK would store.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"rtf", "No", "English", state.Path() + "/log/", "Text with Styles",
                                                 "No", "Yes"}));
}

// A key that holds DocFormat only, as a click of a format button leaves it: the others show
// their start-up values, Discard Images "No" among them.
TEST_F(SettingDialog, ValuesNeverStoredShowTheStartUpValues)
{
    ASSERT_TRUE(store.WriteValue(kKey, "DocFormat", "rtf"));
    // Accepting runs the OK path, which fills m_settings from the texts shown.
    Show([this] { dialog.accept(); });
    EXPECT_EQ(Shown(), (std::vector<std::string>{"rtf", "Yes", "English", state.Path() + "/log/", "Flowing Text",
                                                 "No", "Yes"}));
    // Image filter was never stored, yet its start-up text "No" reaches m_settings rather than
    // staying empty.
    EXPECT_EQ(dialog.m_settings.imageFilter, "No");
    EXPECT_EQ(dialog.m_settings.logDir, state.Path() + "/log/");
}

TEST_F(SettingDialog, OkStoresAllSevenTextsAsShown)
{
    Show([this] {
        // Index 1 of the AutoOpen combo is "No", as the stored value below shows.
        dialog.AutoOpenCombo()->setCurrentIndex(1);
        dialog.accept();
    });
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // After OK, all seven values are present, including those the user did not touch.
    EXPECT_EQ(Stored(), (std::vector<CKeyStore::Value>{{"DocFormat", "doc"},
                                                       {"AutoOpen", "No"},
                                                       {"Language", "English"},
                                                       {"LogDir", state.Path() + "/log/"},
                                                       {"Layout", "Flowing Text"},
                                                       {"ImageFilter", "No"},
                                                       {"Preserve", "Yes"}}));
    EXPECT_EQ(dialog.m_settings.autoOpen, "No");
    EXPECT_EQ(dialog.m_settings.layout, "Flowing Text");
}

TEST_F(SettingDialog, DefaultThenCancelStoresNothing)
{
    ASSERT_TRUE(store.WriteValue(kKey, "DocFormat", "doc"));
    Show([this] {
        // The Default button puts "rtf" in place of the stored "doc", so the reset is visible
        // before Cancel.
        dialog.OnBnClickedDefault();
        EXPECT_EQ(Shown()[0], "rtf");
        EXPECT_EQ(Shown()[5], "No");
        dialog.reject();
    });
    // Only the seeded value remains, so neither the defaults nor Cancel wrote anything.
    EXPECT_EQ(Stored(), (std::vector<CKeyStore::Value>{{"DocFormat", "doc"}}));
}

TEST_F(SettingDialog, BrowseTakesTheChosenFolderAsItIs)
{
    // ChooseFolder on the fake returns this path, as if the user had picked it.
    dialogs.chosenFolder = "/srv/logs";
    Show([this] { dialog.OnBnClickedBrowse(); });
    // The chosen path gets no trailing slash, unlike the default "/log/".
    EXPECT_EQ(dialog.LogDirField()->text().toStdString(), "/srv/logs");
}

TEST(ComboPrefix, SelectsTheFirstItemItBegins)
{
    TestApp();
    QComboBox combo;
    combo.addItems({"Flowing Text", "Text in Texts", "Text with Styles", "Plain Text"});
    struct Case {
        const char* text;
        int selected;
    } cases[] = {{"Plain Text and more", 2}, {"FLOWING", 0}, {"text", 1}, {"", 0}, {"Text w", 2}, {"p", 3}};
    // Starting at 2 lets the first case, which matches nothing, show that the selection is left
    // unchanged.
    combo.setCurrentIndex(2);
    for (const Case& c : cases) {
        SelectComboByPrefix(combo, c.text);
        EXPECT_EQ(combo.currentIndex(), c.selected) << c.text;
    }
}

}  // namespace
