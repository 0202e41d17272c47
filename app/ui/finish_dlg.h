#pragma once
#include <string>
#include <vector>

#include "app/ui/modal_dialog.h"

class IUserDialogs;
class QLabel;
class QListWidget;

// Lists the files a run converted and opens one of them or its folder.
class CFinishDlg : public CModalDialog {
    Q_OBJECT
public:
    explicit CFinishDlg(IUserDialogs& dialogs, QWidget* parent = nullptr);

    // The destination folder of the run.
    std::string m_strFolder;
    // Base name, "." and the format of each converted file, in order of arrival.
    std::vector<std::string> m_names;
    // The file of each name; one without is the name in m_strFolder.
    std::vector<std::string> m_paths;

    QListWidget* FileList() const { return m_list; }

    void OnBnClickedOpenFolder();
    void OnBnClickedOpenFile();
    // Close and every other way of cancelling: forgets the names.
    void reject() override;

protected:
    void OnInitDialog() override;

private:
    // Folder plus the selected name; empty when nothing is selected.
    std::string SelectedPath() const;

    IUserDialogs& m_dialogs;
    QLabel* m_title;
    QListWidget* m_list;
};
