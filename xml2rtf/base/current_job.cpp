/*
 * Defines the running-job globals; CurrentJobPara yields null while no job is set.
 */
#include "xml2rtf/base/current_job.h"

CCurrentJob* g_currentJob = nullptr;
std::string g_fontMapRegKey;

CConvertPara* CurrentJobPara()
{
    return g_currentJob ? g_currentJob->m_pPara : nullptr;
}
