#pragma once
#include "app/ui/modal_dialog.h"

class CEnableEdit;
class IUserDialogs;
class QFrame;
class QLabel;

// The product's name and version, the maker's web address and a short notice.
class CAboutDlg : public CModalDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(IUserDialogs& dialogs, QWidget* parent = nullptr);

    static constexpr const char* kWebAddress = "https://rivizeriz.example/";

    void OnClickedWebLink();

protected:
    void OnInitDialog() override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    IUserDialogs& m_dialogs;
    QFrame* m_line;
    QLabel* m_link;
    CEnableEdit* m_notice;
};
