/*
 * Builds the main window around a CConvertDlg page placed in a holder widget under the banner,
 * with three icon buttons for settings, help and about. The constructor calls OnInitDialog itself,
 * which loads the banner, sizes the page and sets up the buttons; resizeEvent then stretches the
 * holder, line and page to the window. m_para.m_bBusy is read by the button handlers and by
 * closeEvent to refuse or confirm actions during a run. OnBnClickedSettings writes the chosen
 * settings back into m_para and reopens the log when its folder changes.
 */
#include "app/ui/main_dlg.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QResizeEvent>

#include "app/core/my_convert_para.h"
#include "app/core/stored_settings.h"
#include "app/ui/about_dlg.h"
#include "app/ui/convert_dlg.h"
#include "app/ui/dialog_units.h"
#include "app/ui/transparent_button.h"
#include "app/ui/ui_images.h"
#include "app/ui/user_dialogs.h"
#include "platform/format.h"
#include "platform/program_folders.h"
#include "app/core/log.h"

namespace {

constexpr const char* kBusyText = "Working now, hold for a moment!";
constexpr const char* kTitle = "Ozrel RIV Iz Eriz";

}  // namespace

COzrelRIVIzErizDlg::COzrelRIVIzErizDlg(IUserDialogs& dialogs, MyConvertPara& para, CLog& log, QWidget* parent,
                                       ConvertFileFunction convert)
    : QDialog(parent), m_dialogs(dialogs), m_para(para), m_log(log), m_icon(QPixmap(ui_images::kAppIcon)),
      m_settingDlg(dialogs, this)
{
    setWindowTitle(kTitle);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    // The size the window is laid out for is its smallest; a larger one gives the list the room.
    setMinimumSize(DluX(425), DluY(350));
    resize(DluX(425), DluY(350));
    m_holder = new QWidget(this);
    m_holder->setGeometry(DluRect(0, 40, 425, 310));
    m_settings = new CTransParentButton("Settings", this);
    m_settings->setGeometry(DluRect(191, 5, 40, 34));
    m_help = new CTransParentButton("Help", this);
    m_help->setGeometry(DluRect(250, 5, 40, 34));
    m_about = new CTransParentButton("About", this);
    m_about->setGeometry(DluRect(309, 5, 40, 34));
    m_line = new QFrame(this);
    m_line->setFrameShape(QFrame::Box);
    m_line->setStyleSheet("background: black; border: none;");
    m_line->setGeometry(DluRect(0, 40, 425, 1));
    // The page is a child of m_holder, so its geometry is relative to the holder.
    m_page = new CConvertDlg(dialogs, para, log, m_holder, std::move(convert));
    connect(m_settings, &QAbstractButton::clicked, this, &COzrelRIVIzErizDlg::OnBnClickedSettings);
    connect(m_help, &QAbstractButton::clicked, this, &COzrelRIVIzErizDlg::OnBnClickedHelp);
    connect(m_about, &QAbstractButton::clicked, this, &COzrelRIVIzErizDlg::OnBnClickedAbout);
    // Called last, after every widget it touches exists.
    OnInitDialog();
}

COzrelRIVIzErizDlg::~COzrelRIVIzErizDlg() = default;

void COzrelRIVIzErizDlg::OnInitDialog()
{
    setWindowIcon(m_icon);
    m_banner = QPixmap(ui_images::kMainBanner);
    // Inside the holder the page keeps 8 pixels on the sides and bottom and 20 at the top.
    m_page->setGeometry(m_holder->rect().adjusted(8, 20, -8, -8));
    m_page->KeepLayoutFromHere();
    m_page->show();
    SetupToolButtons();
}

void COzrelRIVIzErizDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Only the holder's top comes from the dialog-unit layout; its width and height follow the
    // window, so the page grows with it.
    const QRect holder = DluRect(0, 40, 425, 310);
    m_holder->setGeometry(holder.x(), holder.y(), width(), height() - holder.y());
    // The line keeps its y and height and spans the new width.
    m_line->setGeometry(0, m_line->y(), width(), m_line->height());
    m_page->setGeometry(m_holder->rect().adjusted(8, 20, -8, -8));
}

void COzrelRIVIzErizDlg::TakeFiles(const std::vector<std::string>& files)
{
    // Brought to the front, as a second start of the program asks.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
    // An empty list only brings the window forward.
    if (!files.empty())
        m_page->TakeFiles(files);
}

void COzrelRIVIzErizDlg::SetupToolButtons()
{
    const std::pair<CTransParentButton*, const char*> buttons[] = {
        {m_settings, ui_images::kSettingsIcon}, {m_help, ui_images::kHelpIcon}, {m_about, ui_images::kAboutIcon}};
    for (const auto& [button, image] : buttons) {
        QIcon icon{QPixmap(image)};
        button->SetIcons(icon, icon);
        button->m_nIconMode = 1;
        button->m_nVertIconOffset = 10;
        button->m_nLayout = CTransParentButton::kIconAbove;
        button->setFocusPolicy(Qt::NoFocus);
        button->update();
    }
}

void COzrelRIVIzErizDlg::paintEvent(QPaintEvent* event)
{
    if (!m_banner.isNull()) {
        QPainter painter(this);
        // Down to the line's bottom edge, less one pixel.
        int stripHeight = m_line->geometry().bottom();
        // The whole banner image is scaled into the strip, stretched to the window's width.
        painter.drawPixmap(QRect(0, 0, width(), stripHeight), m_banner, m_banner.rect());
    }
    QDialog::paintEvent(event);
}

void COzrelRIVIzErizDlg::keyPressEvent(QKeyEvent* event)
{
    // Neither Escape nor Enter closes the window.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void COzrelRIVIzErizDlg::closeEvent(QCloseEvent* event)
{
    // Outside a run the window closes without asking.
    if (m_para.m_bBusy) {
        MsgAnswer answer = m_dialogs.MessageBox(this, " Are you sure you want to stop the conversion? ", kTitle,
                                                MsgButtons::YesNo, MsgIcon::Information);
        if (answer != MsgAnswer::Yes) {
            // Ignoring the event keeps the window open and the run going.
            event->ignore();
            return;
        }
        // The window goes at once; the worker ends on its own (LibreOffice's work at once, the
        // converter's after the page under way), and the program once it has: nothing here
        // waits for it, so the event loop goes on taking its reports.
        m_page->Run().RequestExit();
    }
    QDialog::closeEvent(event);
}

void COzrelRIVIzErizDlg::contextMenuEvent(QContextMenuEvent* event)
{
    // The window's own menu, where a desktop has no place for the program's item in its title bar.
    if (event->pos().y() >= m_line->geometry().top())
        return;
    QMenu menu(this);
    menu.addAction("About Ozrel RIV Iz Eriz", this, &COzrelRIVIzErizDlg::OnSysAbout);
    menu.exec(event->globalPos());
}

bool COzrelRIVIzErizDlg::RefusedWhileBusy()
{
    // Returns true, after telling the person, while a run is under way.
    if (!m_para.m_bBusy)
        return false;
    AppMessageBox(m_dialogs, this, kBusyText);
    return true;
}

void COzrelRIVIzErizDlg::OnBnClickedSettings()
{
    if (RefusedWhileBusy())
        return;
    if (m_settingDlg.DoModal(m_dialogs) != QDialog::Accepted)
        return;
    // The previous log folder is read before ApplySettings changes m_para.
    const std::string logFolder = LogFolderOf(m_para.m_strLogDir);
    ApplySettings(m_settingDlg.m_settings, m_para);
    // The page is passed true for any format other than "doc".
    m_page->SelectFormat(m_para.m_strDocFormat != "doc");
    // m_bShowFinish is 1 only for the exact text "Yes".
    m_para.m_bShowFinish = m_para.m_strAutoOpen == "Yes" ? 1 : 0;
    // The log follows its folder at once.
    const std::string chosen = LogFolderOf(m_para.m_strLogDir);
    std::string why;
    // The log is reopened when its folder changed or when it is not open, so a folder that failed
    // before is tried again.
    if ((chosen != logFolder || !m_log.IsOpen()) && !OpenLogIn(m_log, chosen, why))
        AppMessageBox(m_dialogs, this,
                      StrFormat("The log cannot be written in %s: %s. Nothing is logged until another folder is chosen.",
                                chosen.c_str(), why.c_str()));
}

void COzrelRIVIzErizDlg::OnBnClickedHelp()
{
    // The help page is looked up under ProgramFolder(), not the working folder.
    OpenPathOrSay(m_dialogs, this, ProgramFolder() + "/" + kHelpFile);
}

void COzrelRIVIzErizDlg::OnBnClickedAbout()
{
    if (RefusedWhileBusy())
        return;
    // The banner button refuses during a run, while the window menu's item calls OnSysAbout
    // directly and works at any time.
    OnSysAbout();
}

void COzrelRIVIzErizDlg::OnSysAbout()
{
    // The about box lives on the stack only for the length of DoModal.
    CAboutDlg about(m_dialogs, this);
    about.DoModal(m_dialogs);
}
