/*
 * Builds and drives the conversion page. The constructor places every control in dialog units,
 * registers each with the anchor layout, connects the buttons and list signals to their handlers,
 * and then loads defaults and stored settings. The handlers edit the file list and the job
 * parameters directly; Add, Remove, Remove All and Browse are refused while m_para.m_bBusy is set.
 * A run belongs to m_run, which reads and updates the page through the IConvertPage overrides at
 * the end of the file, and PostToUi queues its tasks onto this widget's event loop.
 */
#include "app/ui/convert_dlg.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QTimer>
#include <type_traits>

#include "app/core/my_convert_para.h"
#include "app/core/stored_settings.h"
#include "app/ui/bmp_prog_ctrl.h"
#include "app/ui/dialog_units.h"
#include "app/ui/edit_ex.h"
#include "app/ui/enable_edit.h"
#include "app/ui/enter_password_dlg.h"
#include "app/ui/list_ctrl_ex.h"
#include "app/ui/user_dialogs.h"
#include "platform/paths.h"

namespace {

// Shown by RefusedWhileBusy whenever a command arrives during a run.
constexpr const char* kBusyText = "Working now,Hold for a moment!";
// The width of the file column in a window of the smallest size.
constexpr int kPathColumnWidth = 200;

// Creates a widget owned by parent, which is passed after the given constructor arguments, and
// sets its geometry; labels and radio buttons are then widened to their text if it needs more
// room.
template <typename Widget, typename... Args>
Widget* Place(QWidget* parent, QRect geometry, Args&&... args)
{
    auto* widget = new Widget(std::forward<Args>(args)..., parent);
    widget->setGeometry(geometry);
    if constexpr (std::is_same_v<Widget, QLabel> || std::is_same_v<Widget, QRadioButton>)
        KeepTextWhole(*widget);
    return widget;
}

// Maps the core's box icon to the dialog service's icon; None, and any value not listed, gives no
// icon.
MsgIcon IconOf(BoxIcon icon)
{
    switch (icon) {
    case BoxIcon::Information: return MsgIcon::Information;
    case BoxIcon::Exclamation: return MsgIcon::Exclamation;
    case BoxIcon::None: break;
    }
    return MsgIcon::None;
}

}  // namespace

CConvertDlg::CConvertDlg(IUserDialogs& dialogs, MyConvertPara& para, CLog& log, QWidget* parent,
                         ConvertFileFunction convert)
    : QWidget(parent), m_dialogs(dialogs), m_para(para), m_finishDlg(dialogs, this),
      m_run(para, *this, log, std::move(convert))
{
    // In pixels this is (435*6+2)/4 = 653 wide and (295*13+4)/8 = 479 high, the smallest size the
    // anchors are based on.
    resize(DluX(435), DluY(295));
    // Without auto-fill the Window colour set below would not be painted behind the children.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::Button, Qt::white);
    setPalette(white);

    m_title = Place<QLabel>(this, DluRect(6, 6, 136, 10), "Convert PDF to Word/RTF");
    Place<QLabel>(this, DluRect(6, 17, 288, 10), "You can add more than one file at a time for conversion");
    m_list = Place<CListCtrlEx>(this, DluRect(6, 28, 295, 66), dialogs);
    m_add = Place<QPushButton>(this, DluRect(314, 28, 63, 14), "Add File(s)");
    m_remove = Place<QPushButton>(this, DluRect(314, 49, 63, 14), "Remove");
    m_removeAll = Place<QPushButton>(this, DluRect(314, 70, 63, 14), "Remove All");

    // The group boxes are frames only: the controls drawn inside them are children of the page, so
    // each one is registered with the anchors on its own.
    auto* options = Place<QGroupBox>(this, DluRect(6, 105, 400, 56), "Options:");
    m_pageRangeLabel = Place<QLabel>(this, DluRect(22, 118, 62, 10), "Page Range");
    m_formatLabel = Place<QLabel>(this, DluRect(236, 118, 95, 10), "Output File Format");
    m_allPages = Place<QRadioButton>(this, DluRect(22, 134, 45, 10), "All Pages");
    m_pageNumber = Place<QRadioButton>(this, DluRect(22, 145, 58, 10), "Page Number:");
    m_pageRange = Place<CEditEx>(this, DluRect(83, 144, 93, 12));
    m_rtf = Place<QRadioButton>(this, DluRect(240, 134, 95, 10), "Rich Text Format(*.rtf)");
    m_doc = Place<QRadioButton>(this, DluRect(240, 145, 91, 10), "Word Document(*.doc)");
    // Radio buttons on one parent are otherwise all exclusive together; the two groups let a page
    // choice and a format choice be checked at once.
    auto* pages = new QButtonGroup(this);
    pages->addButton(m_allPages);
    pages->addButton(m_pageNumber);
    auto* formats = new QButtonGroup(this);
    formats->addButton(m_rtf);
    formats->addButton(m_doc);

    auto* saveTo = Place<QGroupBox>(this, DluRect(6, 177, 400, 44), "Save File(s) to:");
    auto* saveLabel = Place<QLabel>(this, DluRect(22, 190, 204, 8), "Select destination folder for the output file(s).");
    m_outputFolder = Place<QLineEdit>(this, DluRect(22, 201, 256, 14));
    m_browse = Place<QPushButton>(this, DluRect(287, 201, 63, 14), "Browse");

    m_statusLabel = Place<QLabel>(this, DluRect(6, 233, 88, 10), "Status");
    m_status = Place<CEnableEdit>(this, DluRect(6, 244, 179, 12));
    m_status->MakeSingleLine();
    // The filter on the viewport swallows clicks in the status line.
    m_status->viewport()->installEventFilter(this);
    m_progress = Place<CBmpProgCtrl>(this, DluRect(6, 257, 312, 16));
    m_convert = Place<QPushButton>(this, DluRect(332, 258, 63, 14), "Convert");

    // A larger window gives the list the room: what lies right of it moves right, what lies
    // below it moves down, and the fields of the lower part grow with the width.
    m_layout.Keep(m_list, CAnchors::kGrowWidth | CAnchors::kGrowHeight);
    for (QWidget* right : std::initializer_list<QWidget*>{m_add, m_remove, m_removeAll})
        m_layout.Keep(right, CAnchors::kMoveRight);
    for (QWidget* grows : std::initializer_list<QWidget*>{options, saveTo, m_outputFolder, m_status, m_progress})
        m_layout.Keep(grows, CAnchors::kMoveDown | CAnchors::kGrowWidth);
    for (QWidget* below : std::initializer_list<QWidget*>{m_pageRangeLabel, m_allPages, m_pageNumber, m_pageRange,
                                                          saveLabel, m_statusLabel})
        m_layout.Keep(below, CAnchors::kMoveDown);
    // The formats keep to the right edge of the options, as Browse and Convert to theirs.
    for (QWidget* corner : std::initializer_list<QWidget*>{m_formatLabel, m_rtf, m_doc, m_browse, m_convert})
        m_layout.Keep(corner, CAnchors::kMoveDown | CAnchors::kMoveRight);

    connect(m_add, &QPushButton::clicked, this, &CConvertDlg::OnBnClickedAdd);
    connect(m_remove, &QPushButton::clicked, this, &CConvertDlg::OnBnClickedRemove);
    connect(m_removeAll, &QPushButton::clicked, this, &CConvertDlg::OnBnClickedRemoveAll);
    connect(m_browse, &QPushButton::clicked, this, &CConvertDlg::OnBnClickedBrowse);
    connect(m_convert, &QPushButton::clicked, this, &CConvertDlg::OnBnClickedConvert);
    connect(m_allPages, &QRadioButton::clicked, this, &CConvertDlg::OnBnClickedAllPages);
    connect(m_pageNumber, &QRadioButton::clicked, this, &CConvertDlg::OnBnClickedPageNumber);
    connect(m_rtf, &QRadioButton::clicked, this, &CConvertDlg::OnBnClickedRtf);
    connect(m_doc, &QRadioButton::clicked, this, &CConvertDlg::OnBnClickedDoc);
    connect(m_list, &CListCtrlEx::Clicked, this, &CConvertDlg::OnListClicked);
    connect(m_list, &CListCtrlEx::FilesDropped, this, &CConvertDlg::OnFilesDropped);
    // Defaults and stored settings are applied before the present size is taken as the base, so
    // Apply measures growth from the construction size.
    OnInitDialog();
    m_layout.SetBase(size());
}

void CConvertDlg::KeepLayoutFromHere()
{
    m_layout.SetBase(size());
}

void CConvertDlg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Apply returns the growth, never negative; a window 100 pixels wider than the base gives the
    // path column 300 pixels.
    const QSize grown = m_layout.Apply(size());
    m_list->setColumnWidth(CListCtrlEx::kPathColumn, kPathColumnWidth + grown.width());
}

void CConvertDlg::TakeFiles(const std::vector<std::string>& files)
{
    m_list->DropFiles(files);
}

CConvertDlg::~CConvertDlg()
{
    // Reports of a worker still ending go nowhere from now on.
    IConvertPage* self = this;
    // Clears the pointer only when it still names this page, so a pointer that names another page
    // is left alone.
    m_para.m_pConvertDlg.compare_exchange_strong(self, nullptr);
}

void CConvertDlg::OnInitDialog()
{
    // Bold text runs wider, so each bold label is widened again after the font change.
    QFont bold = m_title->font();
    bold.setBold(true);
    for (QLabel* label : {m_title, m_statusLabel, m_pageRangeLabel, m_formatLabel}) {
        label->setFont(bold);
        KeepTextWhole(*label);
    }
    m_list->m_extensions = {"pdf"};
    m_pageRange->setText("1");
    // Remove, Remove All and Convert stay off until the list holds files.
    m_remove->setEnabled(false);
    m_removeAll->setEnabled(false);
    m_convert->setEnabled(false);
    m_allPages->setChecked(true);
    m_pageRange->setEnabled(false);
    m_doc->setChecked(true);
    m_status->setPlainText("Not started.");
    m_list->setColumnCount(3);
    m_list->setHorizontalHeaderLabels({"PDF File", "File Size", "Pages"});
    m_list->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_list->setColumnWidth(CListCtrlEx::kPathColumn, kPathColumnWidth);
    m_list->setColumnWidth(CListCtrlEx::kSizeColumn, 120);
    m_list->setColumnWidth(CListCtrlEx::kPagesColumn, 100);
    // Loaded last so that a stored format overrides the Word default checked above.
    LoadSettings();
}

void CConvertDlg::LoadSettings()
{
    if (LoadStoredSettings(m_para))
        SelectFormat(m_para.m_strDocFormat != "doc");
}

void CConvertDlg::SelectFormat(bool rtf)
{
    m_rtf->setChecked(rtf);
    m_doc->setChecked(!rtf);
}

bool CConvertDlg::RefusedWhileBusy()
{
    if (!m_para.m_bBusy)
        return false;
    AppMessageBox(m_dialogs, this, kBusyText);
    return true;
}

void CConvertDlg::OnBnClickedAdd()
{
    if (RefusedWhileBusy())
        return;
    std::vector<std::string> paths = m_dialogs.ChoosePdfFiles(this);
    // One prompt serves every chosen file.
    CEnterPassWordDlg prompt(this);
    if (paths.empty())
        return;
    // The destination becomes the folder of the first chosen file, with a trailing slash.
    m_outputFolder->setText(QString::fromStdString(FolderOf(paths.front()) + "/"));
    for (const std::string& path : paths) {
        // A file already listed is reported on its own and skipped; the others are still added.
        if (m_list->IsListed(path)) {
            m_dialogs.MessageBox(this, "Convert PDF File existing.", "Warning", MsgButtons::Ok, MsgIcon::Information);
            continue;
        }
        // A cancelled prompt stops the remaining files; those added before it stay listed.
        if (m_list->AddPdf(path, prompt) == CListCtrlEx::AddResult::Cancelled)
            break;
    }
    m_removeAll->setEnabled(true);
    m_convert->setEnabled(true);
}

void CConvertDlg::OnBnClickedRemove()
{
    if (RefusedWhileBusy())
        return;
    // Removes the lowest selected row and reads the selection again, since each removal shifts the
    // rows below it: with rows 2 and 5 selected, row 2 goes first, and the old row 5 is then row
    // 4.
    while (true) {
        QList<QTableWidgetItem*> selected = m_list->selectedItems();
        if (selected.isEmpty())
            break;
        int first = selected.front()->row();
        for (QTableWidgetItem* item : selected)
            first = std::min(first, item->row());
        m_list->RemoveRow(first);
    }
    if (m_list->rowCount() == 0) {
        m_removeAll->setEnabled(false);
        m_convert->setEnabled(false);
    }
    // Remove stays off until a later click selects rows again.
    m_remove->setEnabled(false);
}

void CConvertDlg::OnBnClickedRemoveAll()
{
    if (RefusedWhileBusy())
        return;
    m_list->RemoveAll();
    m_removeAll->setEnabled(false);
    m_remove->setEnabled(false);
    m_convert->setEnabled(false);
}

void CConvertDlg::OnBnClickedBrowse()
{
    if (RefusedWhileBusy())
        return;
    std::optional<std::string> folder = m_dialogs.ChooseFolder(this);
    // A cancelled folder choice leaves the field as it was.
    if (!folder)
        return;
    // The field always ends in a slash, as the Add and drop handlers write it.
    if (!folder->ends_with('/'))
        *folder += '/';
    m_outputFolder->setText(QString::fromStdString(*folder));
}

void CConvertDlg::OnBnClickedConvert()
{
    // No busy check here: what a click means during a run is for m_run to decide.
    m_run.OnConvertClicked();
}

void CConvertDlg::OnBnClickedAllPages()
{
    m_pageRange->setEnabled(false);
}

void CConvertDlg::OnBnClickedPageNumber()
{
    m_pageRange->setEnabled(true);
}

void CConvertDlg::OnBnClickedRtf()
{
    // Both format numbers and the name change together, and the name is stored at once so the next
    // start selects the same button.
    m_para.m_nDocFormat = 0;
    m_para.m_nOutputFormat = 0;
    m_para.m_strDocFormat = "rtf";
    WriteStoredDocFormat(m_para.m_strDocFormat);
}

void CConvertDlg::OnBnClickedDoc()
{
    m_para.m_nOutputFormat = 1;
    m_para.m_nDocFormat = 1;
    m_para.m_strDocFormat = "doc";
    WriteStoredDocFormat(m_para.m_strDocFormat);
}

void CConvertDlg::OnListClicked()
{
    // During a run Remove keeps the state EnableOptionControls gave it.
    if (!m_para.m_bBusy)
        m_remove->setEnabled(!m_list->selectedItems().isEmpty());
}

void CConvertDlg::OnFilesDropped()
{
    // The destination comes from row 0, not from the dropped file: "/home/a/x.pdf" gives
    // "/home/a/", and an empty list or a path with no slash gives an empty field.
    std::string first = m_list->rowCount() > 0 ? m_list->PathOf(0) : std::string();
    size_t slash = first.rfind('/');
    m_outputFolder->setText(QString::fromStdString(slash == std::string::npos ? "" : first.substr(0, slash + 1)));
    m_status->setPlainText("Ready");
    m_removeAll->setEnabled(true);
    m_convert->setEnabled(true);
}

bool CConvertDlg::eventFilter(QObject* watched, QEvent* event)
{
    // The status line cannot be clicked into.
    if (watched == m_status->viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick))
        return true;
    return QWidget::eventFilter(watched, event);
}

void CConvertDlg::PostToUi(std::function<void()> task)
{
    // The queued call runs the task later in this widget's event loop, never inside the caller.
    QMetaObject::invokeMethod(this, std::move(task), Qt::QueuedConnection);
}

std::string CConvertDlg::OutputFolderText()
{
    return m_outputFolder->text().toStdString();
}

bool CConvertDlg::IsAllPagesSelected()
{
    return m_allPages->isChecked();
}

std::string CConvertDlg::PageRangeText()
{
    return m_pageRange->text().toStdString();
}

bool CConvertDlg::IsRtfSelected()
{
    return m_rtf->isChecked();
}

int CConvertDlg::RowCount()
{
    return m_list->rowCount();
}

std::string CConvertDlg::RowPath(int row)
{
    return m_list->PathOf(row);
}

std::string CConvertDlg::RowPassword(int row)
{
    // A row outside the password list gives an empty password.
    return row >= 0 && static_cast<size_t>(row) < m_list->m_passwords.size() ? m_list->m_passwords[row]
                                                                             : std::string();
}

void CConvertDlg::DeleteAllRows()
{
    // Only the rows are removed; the passwords are cleared separately through ClearPasswords.
    m_list->setRowCount(0);
}

void CConvertDlg::ClearPasswords()
{
    m_list->m_passwords.clear();
}

void CConvertDlg::SetFileListBusy(bool busy)
{
    m_list->m_bBusy = busy ? 1 : 0;
}

void CConvertDlg::SetStatusText(const std::string& text)
{
    m_status->setPlainText(QString::fromStdString(text));
}

void CConvertDlg::ShowProgress(int32_t position, int32_t range)
{
    m_progress->m_nPos = position;
    m_progress->m_nRange = range;
    // Every progress report also switches the fill on; HideProgressFill switches it off.
    m_progress->m_bShowFill = 1;
    m_progress->update();
}

void CConvertDlg::HideProgressFill()
{
    m_progress->m_bShowFill = 0;
    m_progress->update();
}

void CConvertDlg::SetConvertCaption(const std::string& caption)
{
    m_convert->setText(QString::fromStdString(caption));
}

void CConvertDlg::EnableConvert(bool enable)
{
    m_convert->setEnabled(enable);
}

void CConvertDlg::EnableOptionControls(bool enable)
{
    // Disabling also turns off Remove and Remove All; enabling leaves them as they were, since
    // they follow the selection and the list.
    if (!enable) {
        m_remove->setEnabled(false);
        m_removeAll->setEnabled(false);
    }
    for (QWidget* control : std::initializer_list<QWidget*>{m_add, m_browse, m_pageRange, m_outputFolder, m_rtf,
                                                             m_allPages, m_doc, m_pageNumber})
        control->setEnabled(enable);
    // The page range field stays off while All Pages is checked, whatever was asked.
    if (m_allPages->isChecked())
        m_pageRange->setEnabled(false);
}

void CConvertDlg::ArmFinishTimer()
{
    // Since the page is the timer's context, the call is dropped if the page is destroyed within
    // the second.
    QTimer::singleShot(1000, this, [this] { m_run.OnFinishTimer(); });
}

void CConvertDlg::ShowFinishDialog(CFinishList& list)
{
    // The lists are copied in and, after the modal dialog closes, copied back, so changes the
    // dialog made reach the run's list.
    m_finishDlg.m_strFolder = list.m_strFolder;
    m_finishDlg.m_names = list.m_names;
    m_finishDlg.m_paths = list.m_paths;
    m_finishDlg.DoModal(m_dialogs);
    // Close forgets the names.
    list.m_names = m_finishDlg.m_names;
    list.m_paths = m_finishDlg.m_paths;
}

BoxAnswer CConvertDlg::ShowBox(const BoxRequest& request)
{
    QWidget* owner = request.owner == BoxOwner::None ? nullptr : this;
    // A box owned by the application, or one without a caption, takes the application title.
    std::string caption = request.owner == BoxOwner::Application || request.caption.empty() ? AppTitle()
                                                                                            : request.caption;
    // Any request other than YesNo shows only an OK button, and any answer other than Yes or No
    // reports Ok.
    MsgButtons buttons = request.buttons == BoxButtons::YesNo ? MsgButtons::YesNo : MsgButtons::Ok;
    MsgAnswer answer = m_dialogs.MessageBox(owner, request.text, caption, buttons, IconOf(request.icon));
    switch (answer) {
    case MsgAnswer::Yes: return BoxAnswer::Yes;
    case MsgAnswer::No: return BoxAnswer::No;
    case MsgAnswer::Ok: break;
    }
    return BoxAnswer::Ok;
}
