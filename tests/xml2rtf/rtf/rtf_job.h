#pragma once
// A current job whose parameters name the RTF path, for tests that build RTF documents.
#include "tests/support/crlf.h"
#include "xml2rtf/base/convert_para.h"
#include "xml2rtf/base/current_job.h"

#include <fstream>
#include <sstream>
#include <string>

namespace rtftest {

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

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace rtftest
