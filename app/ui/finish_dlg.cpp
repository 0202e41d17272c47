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
    // A sorted list box: letters compared without regard to case.
    std::vector<std::string> sorted = m_names;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const std::string& a, const std::string& b) { return LowerAscii(a) < LowerAscii(b); });
    m_list->clear();
    for (const std::string& name : sorted)
        m_list->addItem(QFile::decodeName(name.c_str()));
    m_title->setText("Conversion Completes!");
    m_list->setCurrentRow(0);
    if (!m_strFolder.ends_with('/'))
        m_strFolder += '/';
}

std::string CFinishDlg::SelectedPath() const
{
    QListWidgetItem* item = m_list->currentItem();
    if (!item || !item->isSelected())
        return std::string();
    return m_strFolder + QFile::encodeName(item->text()).toStdString();
}

void CFinishDlg::OnBnClickedOpenFolder()
{
    // The desktop has no portable way to select a file in its folder: the folder is opened.
    OpenPathOrSay(m_dialogs, this, m_strFolder);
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
    CModalDialog::reject();
}
