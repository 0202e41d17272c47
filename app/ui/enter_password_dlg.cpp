/*
 * Builds the password prompt in dialog units and fills in its message each time it is shown.
 * OnInitDialog picks the wording from m_bPasswordWasWrong and empties the field. accept copies the
 * typed text into m_strPassword before closing, so a caller reads the password only after an
 * Accepted result.
 */
#include "app/ui/enter_password_dlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/ui/dialog_units.h"
#include "platform/format.h"

CEnterPassWordDlg::CEnterPassWordDlg(QWidget* parent) : CModalDialog(parent)
{
    setWindowTitle("Password Required!");
    setFixedSize(DluX(329), DluY(83));
    m_message = new QLabel(this);
    m_message->setGeometry(DluRect(13, 10, 309, 23));
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* prompt = new QLabel("Enter Password:", this);
    prompt->setGeometry(DluRect(10, 38, 54, 8));
    m_password = new QLineEdit(this);
    m_password->setGeometry(DluRect(68, 36, 202, 14));
    m_password->setEchoMode(QLineEdit::Password);
    auto* ok = new QPushButton("OK", this);
    ok->setGeometry(DluRect(92, 58, 50, 14));
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setGeometry(DluRect(187, 58, 50, 14));
    connect(ok, &QPushButton::clicked, this, &CEnterPassWordDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CEnterPassWordDlg::reject);
}

void CEnterPassWordDlg::OnInitDialog()
{
    const char* name = m_strFileName.c_str();
    m_message->setText(QString::fromStdString(
        m_bPasswordWasWrong
            ? StrFormat("The password does not open File \"%s\". Please enter the password for the conversion.", name)
            : StrFormat("The program has detected that File \"%s\"  is password protected. Please enter the password "
                        "for the conversion.",
                        name)));
    // Cleared on every showing, so a rejected password is not left in the field for the next try.
    m_password->clear();
    m_password->setFocus();
}

void CEnterPassWordDlg::accept()
{
    // Copied before the base accept, so the caller finds it once DoModal returns.
    m_strPassword = m_password->text().toStdString();
    CModalDialog::accept();
}
