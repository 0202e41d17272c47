/*
 * Each report method packs its kind, picture number and reason into a Report and passes it to
 * Send. Send either keeps the report while recording or hands it at once to Tell, the only place
 * that turns a report into a status or notice text. ReplayTo runs the kept reports through Tell in
 * the order they were sent.
 */
#include "converter/graphics/page_reports.h"

#include "platform/format.h"
#include "xml2rtf/base/convert_para.h"
#include "xml2rtf/base/current_job.h"

#include <utility>

void CPageReports::FilteringPicture(int32_t image)
{
    Send({Report::Kind::Filtering, image, {}});
}

void CPageReports::PictureLeftOut(int32_t picture, std::string_view reason)
{
    Send({Report::Kind::LeftOut, picture, std::string(reason)});
}

void CPageReports::PictureCutDown(int32_t picture, std::string_view reason)
{
    Send({Report::Kind::CutDown, picture, std::string(reason)});
}

void CPageReports::DrawingsLeftOut(std::string_view reason)
{
    Send({Report::Kind::DrawingsLeftOut, 0, std::string(reason)});
}

void CPageReports::Send(Report report)
{
    // When not recording and no job is current, the report is dropped.
    if (m_bRecording)
        m_reports.push_back(std::move(report));
    else if (CConvertPara* para = CurrentJobPara())
        Tell(*para, report);
}

void CPageReports::ReplayTo(CConvertPara& para)
{
    for (const Report& report : m_reports)
        Tell(para, report);
    // Clearing after the replay means a second ReplayTo sends nothing more.
    m_reports.clear();
}

void CPageReports::Tell(CConvertPara& para, const Report& report)
{
    // The page is read when Tell runs, so a recorded report names the page that is current at
    // replay.
    const int32_t page = para.m_nCurPage;
    const char* reason = report.reason.c_str();
    switch (report.kind) {
    case Report::Kind::Filtering:
        para.SetStatus(StrFormat("Processing #%d page...(Filtering image #%d)", page, report.picture).c_str());
        break;
    case Report::Kind::LeftOut:
        para.OnNotice(CConvertPara::kNoticePictureLeftOut,
                      StrFormat("Page %d, picture %d left out: %s.", page, report.picture, reason).c_str());
        break;
    case Report::Kind::CutDown:
        para.OnNotice(CConvertPara::kNoticePictureCutDown,
                      StrFormat("Page %d, picture %d cut down: %s.", page, report.picture, reason).c_str());
        break;
    // Here the picture field is 0 and unused.
    case Report::Kind::DrawingsLeftOut:
        para.OnNotice(CConvertPara::kNoticeDrawingsLeftOut,
                      StrFormat("Page %d: the rest of its drawings left out: %s.", page, reason).c_str());
        break;
    }
}
