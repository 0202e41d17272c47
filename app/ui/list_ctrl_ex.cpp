/*
 * Keeps the PDF list of the conversion page: each row holds a name, a size and a page count, and
 * m_passwords runs parallel to the rows. Dropped or handed paths go through DropFiles, which
 * filters by extension and duplicates and then calls AddPdf. AddPdf counts pages and loops over
 * the password prompt until the file opens or the prompt is cancelled. RemoveRow and RemoveAll
 * keep m_passwords in step with the rows, and FilesDropped is emitted, queued, once any row was
 * added.
 */
#include "app/ui/list_ctrl_ex.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QHeaderView>
#include <QMimeData>
#include <QUrl>
#include <algorithm>
#include <filesystem>

#include "app/core/open_problem_words.h"
#include "app/ui/enter_password_dlg.h"
#include "app/ui/user_dialogs.h"
#include "converter/job/entry_points.h"
#include "converter/job/open_failure.h"
#include "platform/ascii_case.h"
#include "platform/format.h"
#include "platform/paths.h"

namespace {

// The row's path, byte for byte as it was added.
constexpr int kPathRole = Qt::UserRole;

}  // namespace

// Builds the text from the right, three digits at a time: "1234" first takes ",234" (four digits
// remain, so a comma leads), then "1", giving "1,234 Byte"; an empty string gives " Byte".
std::string FormatFileSize(std::string digits)
{
    std::string result;
    while (!digits.empty()) {
        std::string group = digits.size() >= 4 ? "," : "";
        size_t take = std::min<size_t>(3, digits.size());
        group += digits.substr(digits.size() - take);
        digits.erase(digits.size() - take);
        result = group + result;
    }
    return result + " Byte";
}

CListCtrlEx::CListCtrlEx(IUserDialogs& dialogs, QWidget* parent) : QTableWidget(parent), m_dialogs(dialogs)
{
    setAcceptDrops(true);
    setDropIndicatorShown(false);
    setDragDropMode(QAbstractItemView::DropOnly);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setWordWrap(false);
    verticalHeader()->hide();
    // By the pixel, so that a row scrolled into view is shown whole.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
}

std::string CListCtrlEx::PathOf(int row) const
{
    QTableWidgetItem* cell = item(row, kPathColumn);
    return cell ? cell->data(kPathRole).toByteArray().toStdString() : std::string();
}

bool CListCtrlEx::IsListed(const std::string& path) const
{
    std::string wanted = LowerAscii(path);
    for (int row = 0; row < rowCount(); ++row)
        if (LowerAscii(PathOf(row)).starts_with(wanted))
            return true;
    return false;
}

CListCtrlEx::AddResult CListCtrlEx::AddPdf(const std::string& path, CEnterPassWordDlg& prompt)
{
    // A count of -1 means the file did not open without a password, which starts the loop below.
    int32_t pages = GetPdfPageCount(path, nullptr);
    // Reset so the first prompt for this file uses the locked wording, not the wrong-password
    // wording left by a previous file.
    prompt.m_bPasswordWasWrong = false;
    while (pages == -1) {
        // Only a locked file gets the prompt: no password opens a damaged one.
        const char* tried = prompt.m_bPasswordWasWrong ? prompt.m_strPassword.c_str() : nullptr;
        const PdfOpenProblem problem = FindPdfOpenProblem(path, tried);
        if (problem != PdfOpenProblem::NeedsPassword && problem != PdfOpenProblem::WrongPassword) {
            AppMessageBox(m_dialogs, this,
                          StrFormat("File \"%s\" does not open: %s.", FileNameOf(path).c_str(),
                                    WhyItDoesNotOpen(problem).c_str()));
            // The shared prompt's password is cleared so the next file does not start with this
            // one's.
            prompt.m_strPassword.clear();
            return AddResult::NotAdded;
        }
        prompt.m_strFileName = FileNameOf(path);
        if (prompt.DoModal(m_dialogs) != QDialog::Accepted)
            return AddResult::Cancelled;
        pages = GetPdfPageCount(path, prompt.m_strPassword.c_str());
        // Set after each attempt, so another pass shows the wrong-password wording and checks
        // against the typed password.
        prompt.m_bPasswordWasWrong = true;
    }
    std::error_code ec;
    uintmax_t size = std::filesystem::file_size(path, ec);
    // When the size cannot be read, the row shows "0 Byte".
    std::string sizeText = FormatFileSize(StrFormat("%ju", ec ? uintmax_t{0} : size));

    int row = rowCount();
    insertRow(row);
    auto cell = [](const QString& text) {
        auto* item = new QTableWidgetItem(text);
        item->setTextAlignment(Qt::AlignCenter);
        return item;
    };
    // The name shows; the whole path, which a narrow column would cut, is its tooltip.
    QTableWidgetItem* pathCell = cell(QFile::decodeName(FileNameOf(path).c_str()));
    pathCell->setToolTip(QFile::decodeName(path.c_str()));
    pathCell->setData(kPathRole, QByteArray::fromStdString(path));
    setItem(row, kPathColumn, pathCell);
    setItem(row, kSizeColumn, cell(QString::fromStdString(sizeText)));
    setItem(row, kPagesColumn, cell(QString::number(pages)));
    // The view lays its rows out later; the new row must be laid out to be scrolled to.
    doItemsLayout();
    scrollToItem(pathCell);
    // Pushed after the row was appended at the end, so index i stays row i's password; it is empty
    // when the file opened without one.
    m_passwords.push_back(prompt.m_strPassword);
    prompt.m_strPassword.clear();
    return AddResult::Added;
}

void CListCtrlEx::RemoveRow(int row)
{
    removeRow(row);
    // The bounds check keeps a row outside m_passwords from erasing anything.
    if (row >= 0 && static_cast<size_t>(row) < m_passwords.size())
        m_passwords.erase(m_passwords.begin() + row);
}

void CListCtrlEx::RemoveAll()
{
    setRowCount(0);
    m_passwords.clear();
}

void CListCtrlEx::DropFiles(const std::vector<std::string>& paths)
{
    // While m_bBusy is nonzero, the whole drop is refused, not kept for later.
    if (m_bBusy) {
        AppMessageBox(m_dialogs, this, "Working now,Hold for a moment!");
        return;
    }
    // One prompt serves the whole drop; AddPdf resets its per-file state.
    CEnterPassWordDlg prompt(this);
    bool added = false;
    for (const std::string& path : paths) {
        std::error_code ec;
        size_t dot = path.rfind('.');
        // A folder, or a name without any ".", ends the drop here.
        if (std::filesystem::is_directory(path, ec) || dot == std::string::npos)
            break;
        std::string extension = LowerAscii(std::string_view(path).substr(dot + 1));
        if (std::find(m_extensions.begin(), m_extensions.end(), extension) == m_extensions.end()) {
            m_dialogs.MessageBox(this, "File format not support!", AppTitle(), MsgButtons::Ok, MsgIcon::None);
            continue;
        }
        // Files already listed are skipped without a message.
        if (IsListed(path))
            continue;
        const AddResult result = AddPdf(path, prompt);
        if (result == AddResult::Cancelled)
            break;
        // NotAdded files do not stop the loop; only a cancelled prompt does.
        added = added || result == AddResult::Added;
    }
    if (added)
        QMetaObject::invokeMethod(this, &CListCtrlEx::FilesDropped, Qt::QueuedConnection);
}

void CListCtrlEx::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CListCtrlEx::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CListCtrlEx::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasUrls())
        return;
    std::vector<std::string> paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
    event->acceptProposedAction();
    // Handled once the drag has ended, since it may ask for passwords.
    QMetaObject::invokeMethod(this, [this, paths] { DropFiles(paths); }, Qt::QueuedConnection);
}

void CListCtrlEx::mouseReleaseEvent(QMouseEvent* event)
{
    // The base handler runs first, so the selection already follows the click when Clicked is
    // emitted.
    QTableWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        emit Clicked();
}
