#include "app/core/my_convert_para.h"

#include "app/core/app_globals.h"
#include "app/core/convert_page.h"
#include "app/core/log.h"

MyConvertPara::MyConvertPara() : m_pLog(&g_log) {}

MyConvertPara::~MyConvertPara()
{
    // A worker still running would use this object after it is gone.
    m_bStop = 1;
    m_gate.Shut();
    if (m_hThread.joinable())
        m_hThread.join();
}

void MyConvertPara::SetProgress(int32_t percent)
{
    IConvertPage* page = m_pConvertDlg.load();
    if (!page)
        return;
    m_gate.WaitWhileHeld();
    page->PostToUi([page, percent] { page->ShowProgress(percent, 100); });
}

void MyConvertPara::SetStatus(const char* text)
{
    IConvertPage* page = m_pConvertDlg.load();
    if (!page)
        return;
    m_gate.WaitWhileHeld();
    // The caller may reuse its buffer as soon as this returns.
    page->PostToUi([page, copy = std::string(text ? text : "")] { page->SetStatusText(copy); });
}

void MyConvertPara::OnFileStart(const std::string&, const std::string&) {}

void MyConvertPara::OnNotice(int32_t, const char* text)
{
    // The text may hold a "%" of the file's own: it is no format.
    if (m_pLog && text)
        m_pLog->Write(CLog::kError, "%s", text);
}

void MyConvertPara::SetStartupDefaults()
{
    m_strDocFormat = "doc";
    m_strAutoOpen = "Yes";
    m_bShowFinish = 1;
    m_strLanguage = "English";
    // The root folder, where the settings would name a drive's.
    m_strLogDir = "/";
    m_strLayout = "FLOWING";
    m_strImageFilter = "No";
    m_strPreserve = "Yes";
    m_strPageRange = "No";
    m_nFlags = 0;
}
