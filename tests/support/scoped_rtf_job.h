#pragma once
// A current job whose parameters name the RTF path, for code that builds RTF documents
// without a conversion job: the layout engine reads the path from it.
#include "xml2rtf/base/convert_para.h"
#include "xml2rtf/base/current_job.h"

#include <string>

// Job parameters that drop every callback.
struct QuietPara final : CConvertPara {
    void SetProgress(int32_t) override {}
    void SetStatus(const char*) override {}
    void OnFileStart(const std::string&, const std::string&) override {}
    void OnNotice(int32_t, const char*) override {}
};

class ScopedRtfJob {
public:
    explicit ScopedRtfJob(const std::string& rtfPath)
    {
        m_para.m_strRtfPath = rtfPath;
        m_job.m_pPara = &m_para;
        g_currentJob = &m_job;
    }
    ~ScopedRtfJob() { g_currentJob = nullptr; }
    ScopedRtfJob(const ScopedRtfJob&) = delete;
    ScopedRtfJob& operator=(const ScopedRtfJob&) = delete;

private:
    QuietPara m_para;
    CCurrentJob m_job;
};
