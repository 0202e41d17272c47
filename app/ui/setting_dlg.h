#pragma once
#include <string>

#include "app/core/stored_settings.h"
#include "app/ui/modal_dialog.h"

class IUserDialogs;
class QComboBox;
class QLineEdit;

// Shows and edits the seven stored settings. Each showing reads them from the settings store;
// OK writes all seven back.
class CSettingDlg : public CModalDialog {
    Q_OBJECT
public:
    explicit CSettingDlg(IUserDialogs& dialogs, QWidget* parent = nullptr);

    // The seven texts: shown after set-up, as chosen after OK.
    StoredSettings m_settings;

    QComboBox* DocFormatCombo() const { return m_docFormat; }
    QComboBox* AutoOpenCombo() const { return m_autoOpen; }
    QComboBox* LanguageCombo() const { return m_language; }
    QLineEdit* LogDirField() const { return m_logDir; }
    QComboBox* LayoutCombo() const { return m_layout; }
    QComboBox* ImageFilterCombo() const { return m_imageFilter; }
    QComboBox* PreserveCombo() const { return m_preserve; }

    void OnBnClickedBrowse();
    void OnBnClickedDefault();
    void accept() override;

protected:
    void OnInitDialog() override;

private:
    // Members from the controls (true) or controls from the members (false).
    void DoDataExchange(bool fromControls);
    void SelectDefaults();

    IUserDialogs& m_dialogs;
    QComboBox* m_docFormat;
    QComboBox* m_autoOpen;
    QComboBox* m_language;
    QLineEdit* m_logDir;
    QComboBox* m_layout;
    QComboBox* m_imageFilter;
    QComboBox* m_preserve;
};

// Selects the first item whose text begins with text, letters compared without regard to case
// (the empty text matches the first item); with no match the selection stays.
void SelectComboByPrefix(QComboBox& combo, const std::string& text);
