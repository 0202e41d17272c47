#pragma once
#include <QDialog>

class IUserDialogs;

// A dialog that sets itself up each time it is shown, then runs modally through the user
// dialogs (so a test can answer it).
class CModalDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

    // QDialog::Accepted or QDialog::Rejected.
    int DoModal(IUserDialogs& dialogs);

protected:
    virtual void OnInitDialog() {}
};
