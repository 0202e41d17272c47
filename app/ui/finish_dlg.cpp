/*
 * Shows the files a run converted and opens one of them, or a folder, through IUserDialogs. The
 * caller fills m_strFolder, m_names and, if it has them, m_paths before showing the dialog.
 * OnInitDialog sorts the names into the list and stores each row's full path in its item.
 * SelectedPath reads that path back for the two Open buttons, and reject empties both vectors.
 */
#include "app/ui/finish_dlg.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <algorithm>

#include "app/ui/dialog_units.h"
#include "app/ui/ui_images.h"
#include "app/ui/user_dialogs.h"
#include "platform/ascii_case.h"
#include "platform/paths.h"

CFinishDlg::CFinishDlg(IUserDialogs& dialogs, QWidget* parent) : CModalDialog(parent), m_dialogs(dialogs)
{
    setWindowTitle("Ozrel RIV Iz Eriz");
    setFixedSize(DluX(248), DluY(107));
    auto* mark = new QLabel(this);
    mark->setGeometry(DluRect(14, 4, 21, 20));
    mark->setPixmap(QPixmap(ui_images::kFinishMark));
    m_title = new QLabel(this);
    m_title->setGeometry(DluRect(47, 10, 173, 8));
    m_list = new QListWidget(this);
    m_list->setGeometry(DluRect(13, 28, 221, 52));
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* openFile = new QPushButton("Open File", this);
    openFile->setGeometry(DluRect(43, 88, 58, 14));
    auto* openFolder = new QPushButton("Open Folder", this);
    openFolder->setGeometry(DluRect(110, 88, 58, 14));
    openFolder->setDefault(true);
    auto* close = new QPushButton("Close", this);
    close->setGeometry(DluRect(177, 88, 58, 14));
    connect(openFile, &QPushButton::clicked, this, &CFinishDlg::OnBnClickedOpenFile);
    connect(openFolder, &QPushButton::clicked, this, &CFinishDlg::OnBnClickedOpenFolder);
    connect(close, &QPushButton::clicked, this, &CFinishDlg::reject);
}

void CFinishDlg::OnInitDialog()
{
    // A trailing slash lets a name be appended directly and the folder be opened as it is.
    if (!m_strFolder.ends_with('/'))
        m_strFolder += '/';
    // A sorted list box: letters compared without regard to case. Each row keeps its file.
    std::vector<size_t> order(m_names.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Only indices are sorted, so m_names and m_paths stay aligned. The stable sort keeps names
    // equal apart from case, such as "A.doc" and "a.doc", in arrival order.
    std::stable_sort(order.begin(), order.end(),
                     [this](size_t a, size_t b) { return LowerAscii(m_names[a]) < LowerAscii(m_names[b]); });
    m_list->clear();
    for (size_t i : order) {
        // A missing or empty m_paths entry falls back to folder plus name: with folder "/out/" and
        // name "x.doc", the row's path is "/out/x.doc".
        const std::string path = i < m_paths.size() && !m_paths[i].empty() ? m_paths[i] : m_strFolder + m_names[i];
        auto* item = new QListWidgetItem(QFile::decodeName(m_names[i].c_str()), m_list);
        item->setData(Qt::UserRole, QByteArray::fromStdString(path));
        item->setToolTip(QFile::decodeName(path.c_str()));
    }
    m_title->setText("Conversion Completes!");
    // Row 0 is selected so Open File works without a click; on an empty list nothing becomes
    // current and SelectedPath returns empty.
    m_list->setCurrentRow(0);
}

std::string CFinishDlg::SelectedPath() const
{
    QListWidgetItem* item = m_list->currentItem();
    // A current row that has been deselected counts as no selection.
    if (!item || !item->isSelected())
        return std::string();
    return item->data(Qt::UserRole).toByteArray().toStdString();
}

void CFinishDlg::OnBnClickedOpenFolder()
{
    // The desktop has no portable way to select a file in its folder: the folder is opened, the
    // selected file's, or the run's.
    const std::string path = SelectedPath();
    OpenPathOrSay(m_dialogs, this, path.empty() ? m_strFolder : FolderOf(path) + "/");
}

void CFinishDlg::OnBnClickedOpenFile()
{
    std::string path = SelectedPath();
    if (path.empty()) {
        m_dialogs.MessageBox(this, "Please choose one file !", "ERROR", MsgButtons::Ok, MsgIcon::Error);
        return;
    }
    OpenPathOrSay(m_dialogs, this, path);
}

void CFinishDlg::reject()
{
    m_names.clear();
    m_paths.clear();
    CModalDialog::reject();
}
