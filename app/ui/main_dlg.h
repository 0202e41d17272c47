#pragma once
#include <QDialog>
#include <QIcon>
#include <QPixmap>
#include <string>
#include <vector>

#include "app/core/convert_run.h"
#include "app/ui/setting_dlg.h"

class CConvertDlg;
class CLog;
class CTransParentButton;
class IUserDialogs;
class MyConvertPara;
class QFrame;

// The main window: a banner strip with the Settings, Help and About tool buttons above a black
// line, and the conversion page below it. Neither Enter nor Escape closes it; closing it during
// a run asks first, and does not wait for the run's worker to end.
class COzrelRIVIzErizDlg : public QDialog {
    Q_OBJECT
public:
    // convert: what converts one PDF (Pdf2Word when empty), for tests.
    COzrelRIVIzErizDlg(IUserDialogs& dialogs, MyConvertPara& para, CLog& log, QWidget* parent = nullptr,
                       ConvertFileFunction convert = {});
    ~COzrelRIVIzErizDlg() override;

    static constexpr const char* kHelpFile = "Ozrel RIV Iz Eriz - Help.html";

    void OnBnClickedSettings();
    void OnBnClickedHelp();
    void OnBnClickedAbout();
    // The about item of the window's menu: shown also during a run.
    void OnSysAbout();
    // Files given from outside, by the command line or a second start: the window comes to the
    // front and its list takes them as dropped files.
    void TakeFiles(const std::vector<std::string>& files);

    CConvertDlg& Page() { return *m_page; }
    CSettingDlg& SettingDialog() { return m_settingDlg; }
    CTransParentButton* SettingsButton() const { return m_settings; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void OnInitDialog();
    void SetupToolButtons();
    bool RefusedWhileBusy();

    IUserDialogs& m_dialogs;
    MyConvertPara& m_para;
    CLog& m_log;
    QIcon m_icon;
    QPixmap m_banner;
    QFrame* m_line;
    QWidget* m_holder;
    CConvertDlg* m_page;
    CTransParentButton* m_settings;
    CTransParentButton* m_help;
    CTransParentButton* m_about;
    CSettingDlg m_settingDlg;
};
