#pragma once
#include "app/core/run_gate.h"
#include "xml2rtf/base/convert_para.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

class CLog;
class IConvertPage;

// The application's job parameters: the one process-wide object (g_convertPara) that keeps
// the settings texts, the state of a run and the parameters handed to Pdf2Word for each file.
class MyConvertPara : public CConvertPara {
public:
    MyConvertPara();
    ~MyConvertPara() override;

    // Progress and status go to the page that pressed Convert, on the interface thread; without
    // one they are dropped. While the Stop question is open the worker is held here.
    void SetProgress(int32_t percent) override;
    void SetStatus(const char* text) override;
    void OnFileStart(const std::string& sourcePath, const std::string& outputPath) override;
    // Something the converter left out (a picture, say): its text goes to the log at ERROR.
    void OnNotice(int32_t code, const char* text) override;

    // The values a start-up gives the settings before the stored ones are loaded.
    void SetStartupDefaults();

    // Settings texts; the registry values of the same names.
    std::string m_strDocFormat;   // "DocFormat": "rtf" or "doc"
    std::string m_strAutoOpen;    // "AutoOpen": "Yes" shows the finish dialog
    std::string m_strLanguage;    // "Language"
    std::string m_strLogDir;      // "LogDir"
    std::string m_strLayout;      // "Layout"
    std::string m_strImageFilter; // "ImageFilter"
    std::string m_strPreserve;    // "Preserve"
    // Page selection of the last run: "Yes" for all pages, else the page-range text.
    std::string m_strPageRange;

    // 1: each file's RTF becomes a Word document.
    int32_t m_nDocFormat = 0;
    // After a run that converted files: 1 the finish dialog, 0 a message.
    int32_t m_bShowFinish = 0;

    // The page that receives progress and status; set at the first Convert.
    std::atomic<IConvertPage*> m_pConvertDlg{nullptr};
    // 1 while a run is in progress.
    std::atomic<int32_t> m_bBusy{0};
    // The worker of the current run; released when the run ends or is stopped.
    std::thread m_hThread;

    // Where the worker waits while the Stop question is open.
    CRunGate m_gate;
    // Where notices are written: the program's log.
    CLog* m_pLog;
};
