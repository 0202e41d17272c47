#include "converter/graphics/page_reports.h"

#include "platform/format.h"
#include "xml2rtf/base/convert_para.h"
#include "xml2rtf/base/current_job.h"

#include <utility>

void CPageReports::FilteringPicture(int32_t image)
{
    Send({true, image, {}});
}

void CPageReports::PictureLeftOut(int32_t picture, std::string_view reason)
{
    Send({false, picture, std::string(reason)});
}

void CPageReports::Send(Report report)
{
    if (m_bRecording)
        m_reports.push_back(std::move(report));
    else if (CConvertPara* para = CurrentJobPara())
        Tell(*para, report);
}

void CPageReports::ReplayTo(CConvertPara& para)
{
    for (const Report& report : m_reports)
        Tell(para, report);
    m_reports.clear();
}

void CPageReports::Tell(CConvertPara& para, const Report& report)
{
    if (report.filtering) {
        para.SetStatus(StrFormat("Processing #%d page...(Filtering image #%d)", para.m_nCurPage, report.picture).c_str());
        return;
    }
    const std::string text = StrFormat("Page %d, picture %d left out: %s.", para.m_nCurPage, report.picture,
                                       report.reason.c_str());
    para.OnNotice(CConvertPara::kNoticePictureLeftOut, text.c_str());
}
