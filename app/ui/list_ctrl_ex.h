#pragma once
#include <QTableWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CEnterPassWordDlg;
class IUserDialogs;

// "1234567" -> "1,234,567 Byte": the digits in groups of three, always the unit " Byte".
std::string FormatFileSize(std::string digits);

// The list of PDFs to convert: per row the full path, the size text and the page count, and
// the password that opened the file (empty when it opened without one). Accepts files dropped
// from the desktop.
class CListCtrlEx : public QTableWidget {
    Q_OBJECT
public:
    enum Column { kPathColumn = 0, kSizeColumn = 1, kPagesColumn = 2 };

    explicit CListCtrlEx(IUserDialogs& dialogs, QWidget* parent = nullptr);

    enum class AddResult {
        Added,
        // It does not open for another reason than its password; the person was told why.
        NotAdded,
        // The password prompt was cancelled: the file and the ones after it are not added.
        Cancelled,
    };
    // Adds one PDF: counts its pages, asking for its password, when it is locked, for as long as
    // the typed one does not open it.
    AddResult AddPdf(const std::string& path, CEnterPassWordDlg& prompt);
    // True when a row's path begins with path, letters compared without regard to case.
    bool IsListed(const std::string& path) const;

    std::string PathOf(int row) const;
    // Removes the row and its password.
    void RemoveRow(int row);
    // Removes every row and every password.
    void RemoveAll();

    // Handles the dropped paths as a drop from the desktop does.
    void DropFiles(const std::vector<std::string>& paths);

    // Accepted extensions, lower case, without the dot.
    std::vector<std::string> m_extensions;
    // 1 while a run is in progress: drops are refused.
    int32_t m_bBusy = 0;
    // Entry i belongs to row i.
    std::vector<std::string> m_passwords;

signals:
    // Files were dropped and at least one row was added (delivered queued).
    void FilesDropped();
    // A left click on the list, after the selection followed it.
    void Clicked();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    IUserDialogs& m_dialogs;
};
