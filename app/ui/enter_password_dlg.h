#pragma once
#include <string>

#include "app/ui/modal_dialog.h"

class QLabel;
class QLineEdit;

// Asks for the password of a PDF that does not open.
class CEnterPassWordDlg : public CModalDialog {
    Q_OBJECT
public:
    explicit CEnterPassWordDlg(QWidget* parent = nullptr);

    // The typed text after OK.
    std::string m_strPassword;
    // Shown in the message; set before the dialog is shown.
    std::string m_strFileName;
    // Set before the dialog is shown again after the typed password did not open the file: the
    // message then says so.
    bool m_bPasswordWasWrong = false;

    QLineEdit* PasswordField() const { return m_password; }
    QLabel* MessageLabel() const { return m_message; }

    void accept() override;

protected:
    void OnInitDialog() override;

private:
    QLabel* m_message;
    QLineEdit* m_password;
};
