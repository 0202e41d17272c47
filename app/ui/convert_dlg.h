#pragma once
#include <QWidget>
#include <string>
#include <vector>

#include "app/core/convert_page.h"
#include "app/core/convert_run.h"
#include "app/ui/anchors.h"
#include "app/ui/finish_dlg.h"

class CBmpProgCtrl;
class CEditEx;
class CEnableEdit;
class CListCtrlEx;
class CLog;
class IUserDialogs;
class MyConvertPara;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The working surface inside the main window: the file list, page selection, output format,
// destination folder, status line, progress bar and the Convert/Stop button. A run itself is
// the core's CConvertRun, which reaches the page through IConvertPage.
class CConvertDlg : public QWidget, public IConvertPage {
    Q_OBJECT
public:
    CConvertDlg(IUserDialogs& dialogs, MyConvertPara& para, CLog& log, QWidget* parent = nullptr,
                ConvertFileFunction convert = {});
    ~CConvertDlg() override;

    // The stored settings into the job parameters and the format buttons.
    void LoadSettings();

    void OnBnClickedAdd();
    void OnBnClickedRemove();
    void OnBnClickedRemoveAll();
    void OnBnClickedBrowse();
    void OnBnClickedConvert();
    void OnBnClickedAllPages();
    void OnBnClickedPageNumber();
    void OnBnClickedRtf();
    void OnBnClickedDoc();
    void OnListClicked();
    // The file list added dropped files.
    void OnFilesDropped();

    // Selects the RTF button (true) or the Word button.
    void SelectFormat(bool rtf);
    // Files given from outside (the command line, a second start): added as dropped files are.
    void TakeFiles(const std::vector<std::string>& files);
    // The page's present size is the one its controls are placed for; a larger one moves and
    // widens them.
    void KeepLayoutFromHere();
    CConvertRun& Run() { return m_run; }

    // The controls, for the main window and tests.
    CListCtrlEx* FileList() const { return m_list; }
    CEditEx* PageRangeField() const { return m_pageRange; }
    CEnableEdit* StatusField() const { return m_status; }
    CBmpProgCtrl* ProgressBar() const { return m_progress; }
    QLineEdit* OutputFolderField() const { return m_outputFolder; }
    QPushButton* AddButton() const { return m_add; }
    QPushButton* RemoveButton() const { return m_remove; }
    QPushButton* RemoveAllButton() const { return m_removeAll; }
    QPushButton* BrowseButton() const { return m_browse; }
    QPushButton* ConvertButton() const { return m_convert; }
    QRadioButton* AllPagesButton() const { return m_allPages; }
    QRadioButton* PageNumberButton() const { return m_pageNumber; }
    QRadioButton* RtfButton() const { return m_rtf; }
    QRadioButton* DocButton() const { return m_doc; }
    CFinishDlg& FinishDialog() { return m_finishDlg; }

    // IConvertPage
    void PostToUi(std::function<void()> task) override;
    std::string OutputFolderText() override;
    bool IsAllPagesSelected() override;
    std::string PageRangeText() override;
    bool IsRtfSelected() override;
    int RowCount() override;
    std::string RowPath(int row) override;
    std::string RowPassword(int row) override;
    void DeleteAllRows() override;
    void ClearPasswords() override;
    void SetFileListBusy(bool busy) override;
    void SetStatusText(const std::string& text) override;
    void ShowProgress(int32_t position, int32_t range) override;
    void HideProgressFill() override;
    void SetConvertCaption(const std::string& caption) override;
    void EnableConvert(bool enable) override;
    void EnableOptionControls(bool enable) override;
    void ArmFinishTimer() override;
    void ShowFinishDialog(CFinishList& list) override;
    BoxAnswer ShowBox(const BoxRequest& request) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void OnInitDialog();
    // Refuses a command while a run is in progress; true when refused.
    bool RefusedWhileBusy();

    IUserDialogs& m_dialogs;
    MyConvertPara& m_para;
    CBmpProgCtrl* m_progress;
    CListCtrlEx* m_list;
    CEditEx* m_pageRange;
    CEnableEdit* m_status;
    QLineEdit* m_outputFolder;
    QLabel* m_title;
    QLabel* m_statusLabel;
    QLabel* m_pageRangeLabel;
    QLabel* m_formatLabel;
    QPushButton* m_add;
    QPushButton* m_remove;
    QPushButton* m_removeAll;
    QPushButton* m_browse;
    QPushButton* m_convert;
    QRadioButton* m_allPages;
    QRadioButton* m_pageNumber;
    QRadioButton* m_rtf;
    QRadioButton* m_doc;
    CFinishDlg m_finishDlg;
    CConvertRun m_run;
    CAnchors m_layout;
};
