#pragma once
// A current job whose parameters name the RTF path, for code that builds RTF documents
// without a conversion job: the layout engine reads the path from it.
#include "xml2rtf/base/convert_para.h"
#include "xml2rtf/base/current_job.h"

#include <string>
#include <utility>
#include <vector>

// Job parameters that drop every callback but the notices, which they keep.
struct QuietPara final : CConvertPara {
    void SetProgress(int32_t) override {}
    void SetStatus(const char*) override {}
    void OnFileStart(const std::string&, const std::string&) override {}
    void OnNotice(int32_t code, const char* text) override { m_notices.emplace_back(code, text ? text : ""); }

    std::vector<std::pair<int32_t, std::string>> m_notices;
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

    QuietPara& Para() { return m_para; }

private:
    QuietPara m_para;
    CCurrentJob m_job;
};
