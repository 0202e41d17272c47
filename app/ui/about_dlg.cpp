/*
 * Builds the about dialog's widgets in its constructor at fixed places given through DluRect,
 * fills in the notice and underlines the link when the dialog initialises, and paints a banner
 * above the horizontal line. One event filter, installed on the link, the notice and the notice's
 * viewport, turns a release on the link into opening the address and swallows presses on the
 * notice.
 */
#include "app/ui/about_dlg.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include "app/ui/dialog_units.h"
#include "app/ui/enable_edit.h"
#include "app/ui/ui_images.h"
#include "app/ui/user_dialogs.h"

CAboutDlg::CAboutDlg(IUserDialogs& dialogs, QWidget* parent) : CModalDialog(parent), m_dialogs(dialogs)
{
    setWindowTitle("About Ozrel RIV Iz Eriz");
    QFont dialogFont("Microsoft Sans Serif");
    dialogFont.setPointSize(9);
    setFont(dialogFont);
    setFixedSize(DluX(218), DluY(173));
    m_line = new QFrame(this);
    m_line->setFrameShape(QFrame::HLine);
    m_line->setFrameShadow(QFrame::Sunken);
    // The line, 62 units down, marks the banner's lower edge for paintEvent.
    m_line->setGeometry(DluRect(0, 62, 218, 1));
    auto* product = new QLabel("Ozrel RIV Iz Eriz 4.0", this);
    product->setGeometry(DluRect(11, 66, 88, 8));
    KeepTextWhole(*product);
    auto* website = new QLabel("Website :", this);
    website->setGeometry(DluRect(11, 84, 30, 8));
    KeepTextWhole(*website);
    m_link = new QLabel(kWebAddress, this);
    m_link->setGeometry(DluRect(45, 84, 105, 8));
    KeepTextWhole(*m_link);
    m_link->setCursor(Qt::PointingHandCursor);
    QPalette linkPalette = m_link->palette();
    linkPalette.setColor(QPalette::WindowText, QColor(8, 68, 170));
    m_link->setPalette(linkPalette);
    m_link->installEventFilter(this);
    m_notice = new CEnableEdit(this);
    m_notice->setGeometry(DluRect(10, 98, 198, 44));
    m_notice->installEventFilter(this);
    // Mouse presses reach the notice's viewport rather than the notice itself, so both are
    // filtered.
    m_notice->viewport()->installEventFilter(this);
    auto* ok = new QPushButton("OK", this);
    ok->setGeometry(DluRect(158, 150, 50, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CAboutDlg::accept);
}

void CAboutDlg::OnInitDialog()
{
    m_notice->setPlainText(
        "Converts PDF files into RTF files and Word documents.\n"
        "Converted documents belong to their authors.");
    QFont linkFont = m_link->font();
    linkFont.setUnderline(true);
    m_link->setFont(linkFont);
}

bool CAboutDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_link && event->type() == QEvent::MouseButtonRelease) {
        OnClickedWebLink();
        // Returning true ends the event here.
        return true;
    }
    // The notice cannot be clicked into.
    if ((watched == m_notice || watched == m_notice->viewport()) && event->type() == QEvent::MouseButtonPress)
        return true;
    return CModalDialog::eventFilter(watched, event);
}

void CAboutDlg::OnClickedWebLink()
{
    OpenUrlOrSay(m_dialogs, this, kWebAddress);
}

void CAboutDlg::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    QPixmap banner(ui_images::kAboutBanner);
    // The banner is stretched to the full width and down to the line's bottom edge before the base
    // paint runs.
    painter.drawPixmap(QRect(0, 0, width(), m_line->geometry().bottom() + 1), banner, banner.rect());
    CModalDialog::paintEvent(event);
}
