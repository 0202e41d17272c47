/*
 * Builds the Settings dialog at fixed dialog-unit positions and moves the seven settings between
 * its controls, m_settings and the settings store. Each showing runs OnInitDialog: it selects the
 * defaults, copies them into m_settings, reads the store over them (or sets fixed values when
 * reading fails), fills the values that are still empty, and only then sets the controls. OK
 * copies the controls back and writes them; Default only reselects controls. Combos are matched by
 * text prefix without regard to case, so a stored value in another case still finds its item.
 */
#include "app/ui/setting_dlg.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <iterator>
#include <utility>
#include <vector>

#include "app/ui/dialog_units.h"
#include "app/ui/ui_images.h"
#include "app/ui/user_dialogs.h"
#include "platform/ascii_case.h"

namespace {

// Every combo is 126 by 12 dialog units and is given its items in order, so index 0 is the first
// text listed.
QComboBox* MakeCombo(QWidget* parent, int x, int y, const std::vector<const char*>& items)
{
    auto* combo = new QComboBox(parent);
    combo->setGeometry(DluRect(x, y, 126, 12));
    for (const char* item : items)
        combo->addItem(item);
    return combo;
}

void MakeLabel(QWidget* parent, const char* text, int x, int y, int w, int h)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(DluRect(x, y, w, h));
    KeepTextWhole(*label);
}

// With stretched, the image is scaled to fill the box, as for the dividers; otherwise it is shown
// at its own size.
void MakePicture(QWidget* parent, const char* image, int x, int y, int w, int h, bool stretched = false)
{
    auto* picture = new QLabel(parent);
    picture->setGeometry(DluRect(x, y, w, h));
    picture->setPixmap(QPixmap(image));
    picture->setScaledContents(stretched);
}

}  // namespace

// Both sides are lowered, so a stored "yes" selects an item "Yes", and a stored "doc" selects
// "doc".
void SelectComboByPrefix(QComboBox& combo, const std::string& text)
{
    std::string wanted = LowerAscii(text);
    for (int i = 0; i < combo.count(); ++i)
        if (LowerAscii(combo.itemText(i).toStdString()).starts_with(wanted)) {
            combo.setCurrentIndex(i);
            return;
        }
}

CSettingDlg::CSettingDlg(IUserDialogs& dialogs, QWidget* parent) : CModalDialog(parent), m_dialogs(dialogs)
{
    setWindowTitle("Settings");
    setFixedSize(DluX(373), DluY(268));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    MakePicture(this, ui_images::kSectionBullet, 14, 14, 11, 10);
    MakeLabel(this, "General Options", 41, 15, 52, 8);
    MakePicture(this, ui_images::kSectionDivider, 7, 28, 359, 3, true);
    MakeLabel(this, "Output File Format", 52, 52, 61, 8);
    m_docFormat = MakeCombo(this, 165, 50, {"rtf", "doc"});
    MakeLabel(this, "Open Document After Conversion", 52, 73, 109, 8);
    m_autoOpen = MakeCombo(this, 165, 71, {"Yes", "No"});
    MakeLabel(this, "User Interface Language", 52, 94, 81, 8);
    m_language = MakeCombo(this, 165, 93, {"English"});
    MakeLabel(this, "Log File Folder", 52, 115, 47, 8);
    m_logDir = new QLineEdit(this);
    m_logDir->setGeometry(DluRect(165, 115, 126, 12));
    auto* browse = new QPushButton("Browse", this);
    browse->setGeometry(DluRect(304, 114, 50, 14));

    MakePicture(this, ui_images::kSectionBullet, 14, 148, 11, 10);
    MakeLabel(this, "Destination File", 41, 148, 50, 8);
    MakePicture(this, ui_images::kSectionDivider, 7, 161, 359, 3, true);
    MakeLabel(this, "Options", 52, 174, 26, 8);
    m_layout = MakeCombo(this, 165, 173, {std::begin(kLayoutItems), std::end(kLayoutItems)});
    m_layout->setToolTip("Flowing Text: columns and paragraphs as the page has them, with its drawings and "
                         "pictures.\nText in Texts: each line in a frame at its place on the page.\n"
                         "Text with Styles: the lines as paragraphs, with their fonts and links, "
                         "without drawings and pictures.\nPlain Text: the lines as plain paragraphs.");
    MakeLabel(this, "Discard Images", 52, 195, 50, 8);
    m_imageFilter = MakeCombo(this, 165, 194, {std::begin(kYesNoItems), std::end(kYesNoItems)});
    m_imageFilter->setToolTip("Yes: the documents are written without the PDF's pictures.");
    MakeLabel(this, "Keep Character Spacing", 52, 216, 78, 8);
    m_preserve = MakeCombo(this, 165, 215, {std::begin(kYesNoItems), std::end(kYesNoItems)});
    // Kept and stored, but not offered: the layout measures the text with its fonts' own
    // spacing, and spacing written apart from it would undo that measuring.
    m_preserve->setEnabled(false);
    m_preserve->setToolTip("Not available: the text is laid out and written with the spacing of its fonts.");

    auto* defaults = new QPushButton("Default", this);
    defaults->setGeometry(DluRect(54, 244, 50, 14));
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setGeometry(DluRect(161, 244, 50, 14));
    auto* ok = new QPushButton("OK", this);
    ok->setGeometry(DluRect(268, 244, 50, 14));
    ok->setDefault(true);
    connect(browse, &QPushButton::clicked, this, &CSettingDlg::OnBnClickedBrowse);
    connect(defaults, &QPushButton::clicked, this, &CSettingDlg::OnBnClickedDefault);
    connect(cancel, &QPushButton::clicked, this, &CSettingDlg::reject);
    connect(ok, &QPushButton::clicked, this, &CSettingDlg::accept);
}

// The pairs keep each combo beside its member, so both directions walk the same list; the log
// folder is the one line edit and is handled after the loop.
void CSettingDlg::DoDataExchange(bool fromControls)
{
    std::pair<QComboBox*, std::string*> combos[] = {
        {m_docFormat, &m_settings.docFormat}, {m_autoOpen, &m_settings.autoOpen},
        {m_language, &m_settings.language},   {m_layout, &m_settings.layout},
        {m_imageFilter, &m_settings.imageFilter}, {m_preserve, &m_settings.preserve},
    };
    // Going to the controls, a text that no item begins with leaves that combo's current selection
    // as it is.
    for (auto& [combo, member] : combos) {
        if (fromControls)
            *member = combo->currentText().toStdString();
        else
            SelectComboByPrefix(*combo, *member);
    }
    if (fromControls)
        m_settings.logDir = m_logDir->text().toStdString();
    else
        m_logDir->setText(QString::fromStdString(m_settings.logDir));
}

// The first item of every list except Discard Images, which takes its second item, plus the
// program's default log folder.
void CSettingDlg::SelectDefaults()
{
    m_docFormat->setCurrentIndex(0);
    m_autoOpen->setCurrentIndex(0);
    m_language->setCurrentIndex(0);
    m_layout->setCurrentIndex(0);
    m_imageFilter->setCurrentIndex(1);
    m_preserve->setCurrentIndex(0);
    m_logDir->setText(QString::fromStdString(DefaultLogDir()));
}

// Copying the defaults into m_settings first means that a field the store does not fill keeps its
// Default value.
void CSettingDlg::OnInitDialog()
{
    SelectDefaults();
    DoDataExchange(true);
    // When reading fails, fixed values replace the six combo texts, but the log folder keeps the
    // default just taken from the field.
    if (!ReadStoredSettings(m_settings)) {
        m_settings.docFormat = "doc";
        m_settings.autoOpen = "Yes";
        m_settings.language = "English";
        m_settings.layout = "FLOWING";
        m_settings.imageFilter = "No";
        m_settings.preserve = "Yes";
    }
    // A value never stored shows what the program does without it: an empty log folder would
    // be stored as such, an empty Discard Images would read as its first item, "Yes".
    FillEmptyWithStartup(m_settings);
    // This overwrites what SelectDefaults selected, except in a combo whose value matches no item.
    DoDataExchange(false);
}

void CSettingDlg::OnBnClickedBrowse()
{
    // A cancelled chooser leaves the field unchanged.
    if (std::optional<std::string> folder = m_dialogs.ChooseFolder(this))
        m_logDir->setText(QString::fromStdString(*folder));
}

void CSettingDlg::OnBnClickedDefault()
{
    // Only the controls change; nothing is stored until OK, so Cancel after Default keeps the
    // stored values.
    SelectDefaults();
}

void CSettingDlg::accept()
{
    // The controls are read first so that what is written is what was shown; Cancel calls reject
    // directly and writes nothing.
    DoDataExchange(true);
    WriteStoredSettings(m_settings);
    CModalDialog::accept();
}
