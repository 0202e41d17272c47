#include "app/core/convert_run.h"

#include "app/core/convert_page.h"
#include "app/core/log.h"
#include "app/core/my_convert_para.h"
#include "app/core/page_range.h"
#include "app/core/rtf2doc.h"
#include "app/core/stored_settings.h"
#include "app/core/work_folder.h"
#include "converter/job/convert_doc.h"
#include "converter/job/entry_points.h"
#include "converter/job/job_result.h"
#include "platform/format.h"
#include "platform/paths.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* kAppCaption = "Ozrel RIV Iz Eriz";

BoxRequest PageBox(std::string text, std::string caption = {}, BoxButtons buttons = BoxButtons::Ok,
                   BoxIcon icon = BoxIcon::None)
{
    return {BoxOwner::Page, std::move(text), std::move(caption), buttons, icon};
}

// Deletes a file; never a folder.
void DeleteFile(const std::string& path)
{
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(path, ec)))
        fs::remove(path, ec);
}

} // namespace

bool IsWritableFolder(const std::string& folder)
{
    // The system's own answer: modes, a read-only mount and an immutable folder all count.
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

CConvertRun::CConvertRun(MyConvertPara& para, IConvertPage& page, CLog& log, ConvertFileFunction convert,
                         FolderCheck canWrite)
    : m_para(para), m_page(page), m_log(log), m_convert(convert ? std::move(convert) : ConvertFileFunction(Pdf2Word)),
      m_canWrite(canWrite ? std::move(canWrite) : FolderCheck(IsWritableFolder))
{
}

CConvertRun::~CConvertRun()
{
    EndForExit();
}

bool CConvertRun::IsBusy() const
{
    return m_para.m_bBusy != 0;
}

void CConvertRun::OnConvertClicked()
{
    if (m_para.m_bBusy == 0)
        StartRun();
    else
        Stop();
}

void CConvertRun::StartRun()
{
    m_strOutputFolder = m_page.OutputFolderText();
    m_para.m_pConvertDlg = &m_page;
    if (m_page.RowCount() == 0) {
        m_page.ShowBox(BoxRequest::App("No PDF File"));
        return;
    }
    std::error_code ec;
    if (!fs::is_directory(m_strOutputFolder, ec)) {
        m_page.ShowBox(BoxRequest::App("Wrong Path cause wrong, Input a valid file path!"));
        return;
    }
    // Else every file would fail in turn.
    if (!m_canWrite(m_strOutputFolder)) {
        m_page.ShowBox(BoxRequest::App(
            StrFormat("Cannot write to the folder %s. Choose another folder.", m_strOutputFolder.c_str())));
        return;
    }
    if (!CollectOptions())
        return;
    m_para.m_strImageDevice = "jpeg";
    m_para.m_bBusy = 1;
    m_page.SetFileListBusy(true);
    // Each run's own: what earlier runs wrote is theirs.
    m_finish.Clear();
    m_finish.m_strFolder = m_page.OutputFolderText();
    m_page.EnableOptionControls(false);
    m_page.SetConvertCaption("Stop");
    m_log.Write(CLog::kInfo, "Start convert thread...");

    // The list cannot change while the run is busy, so the worker takes it as it is now.
    std::vector<RunFile> files;
    const int rows = m_page.RowCount();
    for (int i = 0; i < rows; ++i)
        files.push_back({m_page.RowPath(i), m_page.RowPassword(i)});
    const bool rtf = m_page.IsRtfSelected();

    JoinReleased();
    m_problems.clear();
    m_stoppedNote.clear();
    // Cleared here rather than by the worker, so a Stop before the worker starts still counts.
    m_para.m_bStop = 0;
    m_para.m_gate.Open();
    m_para.m_hThread = std::thread(&CConvertRun::WorkerMain, this, std::move(files), rtf);
}

bool CConvertRun::CollectOptions()
{
    m_strOutputFolder = m_page.OutputFolderText();
    if (m_page.RowCount() == 0) {
        m_page.ShowBox(PageBox("Please add a PDF file first."));
        return false;
    }
    if (m_page.IsAllPagesSelected()) {
        m_para.m_strPageRange = "Yes";
        m_para.m_nFlags |= CConvertPara::kAllPages;
        m_para.m_nFirstPage = 1;
        m_para.m_nLastPage = 1;
    } else {
        m_para.m_strPageRange = m_page.PageRangeText();
        ParsePageRange(m_para.m_strPageRange, m_para);
        m_para.m_nFlags &= 0xFFF0;
    }
    if (m_page.IsRtfSelected()) {
        m_para.m_nDocFormat = 0;
        m_para.m_nOutputFormat = 0;
        m_para.m_strDocFormat = "rtf";
    } else {
        m_para.m_nOutputFormat = 1;
        m_para.m_nDocFormat = 1;
        m_para.m_strDocFormat = "doc";
    }
    // The settings of the layout and the pictures.
    m_para.m_nJobMode = JobModeOf(m_para.m_strLayout);
    m_para.m_bSkipGhostscript = DiscardsImages(m_para.m_strImageFilter) ? 1 : 0;
    const bool allPages = (m_para.m_nFlags & CConvertPara::kAllPages) != 0;
    // A text the rules would read only in part; the field's own filter lets none through, but
    // a pasted one may come.
    if (!allPages && !IsReadablePageRange(m_para.m_strPageRange)) {
        m_page.ShowBox(PageBox(StrFormat("The page range \"%s\" cannot be read. Enter pages such as 1,3,5-9 or 12-.",
                                         m_para.m_strPageRange.c_str())));
        return false;
    }
    // Else every file would fail in turn, each for want of a page.
    if (!allPages && !SelectsAnyPage(m_para)) {
        m_page.ShowBox(PageBox(StrFormat("The page range \"%s\" selects no page. Enter pages such as 1,3,5-9.",
                                         m_para.m_strPageRange.c_str())));
        return false;
    }
    if (m_strOutputFolder.empty()) {
        m_page.ShowBox(PageBox("Please Input the saved path!"));
        return false;
    }
    m_para.m_strDestFolder = m_strOutputFolder;
    return true;
}

void CConvertRun::Stop()
{
    // The worker starts no further page, picture or file until the question is answered.
    m_para.m_gate.Hold();
    m_page.SetConvertCaption("Convert");
    const BoxAnswer answer = m_page.ShowBox(PageBox("Are you sure you want to stop the conversion? ", kAppCaption,
                                                    BoxButtons::YesNo, BoxIcon::Information));
    // The end of the run came in while the question was open: there is nothing left to stop,
    // and the page already shows how the run ended.
    if (m_para.m_bBusy == 0) {
        m_para.m_gate.Release();
        return;
    }
    if (answer != BoxAnswer::Yes) {
        m_page.SetConvertCaption("Stop");
        m_para.m_gate.Release();
        return;
    }
    m_page.DeleteAllRows();
    m_page.HideProgressFill();
    ReleaseThread();
    m_page.EnableOptionControls(true);
    m_page.SetConvertCaption("Convert");
    m_page.SetStatusText("Stoped");
    m_page.ClearPasswords();
    m_page.EnableConvert(false);
    m_para.m_bStop = 1;
    m_para.m_gate.Release();
}

void CConvertRun::OnFinishTimer()
{
    ShowProblems();
    if (!m_finish.Empty()) {
        if (m_para.m_bShowFinish == 1) {
            m_page.ShowFinishDialog(m_finish);
        } else {
            m_page.ShowBox(PageBox("File(s) converted successfully."));
            m_finish.Clear();
        }
    }
    m_page.HideProgressFill();
    m_page.ClearPasswords();
}

void CConvertRun::ShowProblems()
{
    if (m_problems.empty())
        return;
    std::string text = "These file(s) were not converted as asked:";
    for (const std::string& line : m_problems)
        text += "\n" + line;
    m_problems.clear();
    m_page.ShowBox(PageBox(text, kAppCaption, BoxButtons::Ok, BoxIcon::Exclamation));
}

void CConvertRun::RequestExit()
{
    m_para.m_bStop = 1;
    m_para.m_gate.Shut();
}

void CConvertRun::EndForExit()
{
    RequestExit();
    ReleaseThread();
    JoinReleased();
}

void CConvertRun::ReleaseThread()
{
    if (m_para.m_hThread.joinable())
        m_released.push_back(std::move(m_para.m_hThread));
}

void CConvertRun::JoinReleased()
{
    for (std::thread& worker : m_released)
        if (worker.joinable())
            worker.join();
    m_released.clear();
}

// ---- worker thread ----

void CConvertRun::WorkerMain(std::vector<RunFile> files, bool rtf)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // ConvertAll ends the word processor kept for the run before the end is told, so that
    // nothing of the run still works once the page shows it has ended.
    if (ConvertAll(files, rtf))
        EndStoppedRun();
    else
        EndRun();
}

bool CConvertRun::ConvertAll(const std::vector<RunFile>& files, bool rtf)
{
    CRtf2Doc word([this](const BoxRequest& request) { m_para.m_gate.Ask(m_page, request, BoxAnswer::Ok); });
    word.StopWhen([this] { return m_para.m_bStop != 0; });
    for (const RunFile& file : files) {
        if (StopRequested())
            return true;
        if (!ConvertOne(file, rtf, word))
            continue;
        if (StopRequested())
            return true;
    }
    return false;
}

bool CConvertRun::ConvertOne(const RunFile& file, bool rtf, CRtf2Doc& word)
{
    const std::string base = BaseNameOf(file.path);
    if (m_finish.m_strFolder.empty() || m_finish.m_strFolder.back() != kPathSeparator)
        m_finish.m_strFolder += kPathSeparator;
    const std::string folder = m_finish.m_strFolder;
    const std::string out = folder + base + (rtf ? ".rtf" : ".doc");
    std::error_code ec;
    if (fs::exists(fs::symlink_status(out, ec))) {
        const BoxRequest question =
            PageBox(StrFormat("%s already exists. Do you want to replace it?", out.c_str()), kAppCaption,
                    BoxButtons::YesNo);
        if (m_para.m_gate.Ask(m_page, question, BoxAnswer::No) != BoxAnswer::Yes)
            return false;
    }
    // The converter writes into a folder of the file's own: what has the output's name is
    // replaced only by a whole new file, or kept.
    CWorkFolder work;
    std::string why;
    if (!work.Make(folder, why)) {
        m_problems.push_back(StrFormat("%s: cannot write into the folder %s: %s", file.path.c_str(), folder.c_str(),
                                       why.c_str()));
        return true;
    }
    m_para.m_strDestFolder = work.Path();
    m_para.m_strSourcePath = file.path;
    const char* password = file.password.empty() ? nullptr : file.password.c_str();
    m_log.Write(CLog::kInfo, "Begin call Pdf2Word function.");
    const int32_t result = m_convert(m_para, password);
    m_log.Write(CLog::kInfo, "End call Pdf2Word function.");
    m_para.m_strDestFolder = TrimTrailingSeparator(folder);
    const bool stopped = StopRequested();

    // Only a file whose output was written completely is listed as converted.
    if (result != kJobOk) {
        if (stopped)
            return true;
        const std::string reason = JobResultReason(result);
        m_log.Write(CLog::kError, "Conversion failed: %s: %s", file.path.c_str(), reason.c_str());
        m_problems.push_back(file.path + ": " + reason);
        return true;
    }
    const std::string rtfFile = folder + base + ".rtf";
    // A page list that leaves out pages asked for says so.
    if ((m_para.m_nFlags & CConvertPara::kAllPages) == 0) {
        const std::string leftOut = PagesLeftOut(m_para.m_strPageRange, m_para.m_nLastPage);
        if (!leftOut.empty())
            m_problems.push_back(file.path + ": " + leftOut);
    }
    if (stopped) {
        const PagesDone pages = PagesDoneOf(m_para);
        if (pages.written < pages.asked) {
            KeepStoppedFile(file, pages, rtfFile);
            return true;
        }
    }
    if (m_para.m_nJobMode != 4 && m_para.m_nDocFormat == 1) {
        const std::string name = MakeDocument(file, folder, word);
        if (!name.empty())
            m_finish.Add(name, folder + name);
        return true;
    }
    if (!MoveIntoPlace(m_para.m_strRtfPath, out, /*replace=*/true, why)) {
        const std::string reason = StrFormat("cannot write %s: %s", out.c_str(), why.c_str());
        m_log.Write(CLog::kError, "Conversion failed: %s: %s", file.path.c_str(), reason.c_str());
        m_problems.push_back(file.path + ": " + reason);
        return true;
    }
    m_finish.Add(base + "." + m_para.m_strDocFormat, out);
    return true;
}

CConvertRun::PagesDone CConvertRun::PagesDoneOf(const CConvertPara& para)
{
    // The converter's loop leaves the next page it would have taken in m_nCurPage, and the
    // document's page count in m_nLastPage.
    PagesDone pages;
    const bool all = (para.m_nFlags & CConvertPara::kAllPages) != 0;
    for (int32_t page = std::max(para.m_nFirstPage, 1); page <= para.m_nLastPage; ++page) {
        const bool converted =
            all || std::find(std::begin(para.m_nPageList), std::end(para.m_nPageList), page) != std::end(para.m_nPageList);
        if (!converted)
            continue;
        ++pages.asked;
        if (page < para.m_nCurPage)
            ++pages.written;
    }
    return pages;
}

void CConvertRun::KeepStoppedFile(const RunFile& file, const PagesDone& pages, const std::string& rtfFile)
{
    const std::string name = FileNameOf(rtfFile);
    const std::string stoppedAt = StrFormat("stopped after page %d of %d", pages.written, pages.asked);
    m_stoppedNote = StrFormat("%s %s", FileNameOf(file.path).c_str(), stoppedAt.c_str());
    if (pages.written == 0)
        return;
    // The pages written so far are the person's to keep, where they replace nothing.
    std::string why;
    if (MoveIntoPlace(m_para.m_strRtfPath, rtfFile, /*replace=*/false, why)) {
        m_finish.Add(StrFormat("%s (%s)", name.c_str(), stoppedAt.c_str()), rtfFile);
        return;
    }
    std::error_code ec;
    if (fs::exists(fs::symlink_status(rtfFile, ec)))
        m_problems.push_back(StrFormat("%s: %s; %s was kept as it was before the run", file.path.c_str(),
                                       stoppedAt.c_str(), rtfFile.c_str()));
    else
        m_problems.push_back(StrFormat("%s: %s; its pages could not be kept: %s", file.path.c_str(),
                                       stoppedAt.c_str(), why.c_str()));
}

std::string CConvertRun::MakeDocument(const RunFile& file, const std::string& folder, CRtf2Doc& word)
{
    // The bar stands full while the word processor works: the status tells what goes on.
    m_para.SetStatus(StrFormat("Saving the Word document of <%s>...", FileNameOf(file.path).c_str()).c_str());
    const std::string base = m_para.m_strBaseName;
    const std::string docPath = folder + base + ".doc";
    if (word.Convert(m_para.m_strRtfPath, docPath) == 1)
        return base + "." + m_para.m_strDocFormat;
    // The RTF file is all the user has of the conversion: it stays, and is what is listed.
    const std::string rtf = folder + base + ".rtf";
    std::string why = word.FailureText();
    std::string moveWhy;
    if (!MoveIntoPlace(m_para.m_strRtfPath, rtf, /*replace=*/true, moveWhy)) {
        m_problems.push_back(StrFormat("%s: no Word document was written (%s), and its RTF file could not be kept: %s",
                                       file.path.c_str(), why.c_str(), moveWhy.c_str()));
        return {};
    }
    m_log.Write(CLog::kError, "No Word document for %s (%s): its RTF file was kept: %s", file.path.c_str(),
                why.c_str(), rtf.c_str());
    m_problems.push_back(StrFormat("%s: no Word document was written (%s); its RTF file was kept: %s",
                                   file.path.c_str(), why.c_str(), rtf.c_str()));
    return base + ".rtf";
}

bool CConvertRun::StopRequested()
{
    m_para.m_gate.WaitWhileHeld();
    return m_para.m_bStop != 0;
}

void CConvertRun::EndRun()
{
    m_para.SetStatus(m_finish.Empty() ? "Stoped" : "File(s) converted successfully.");
    IConvertPage& page = m_page;
    page.PostToUi([this, &page] {
        // Closing the program: the worker's end is all that is left to take.
        if (m_para.m_gate.IsShut())
            return ClearBusy();
        page.DeleteAllRows();
        page.ShowProgress(100, 100);
        ClearBusy();
        page.EnableOptionControls(true);
        page.SetConvertCaption("Convert");
        page.EnableConvert(false);
        page.ArmFinishTimer();
    });
}

void CConvertRun::EndStoppedRun()
{
    m_page.PostToUi([this] {
        ClearBusy();
        if (m_para.m_gate.IsShut())
            return;
        // Where the stop ended the file under way, and then, as after any run, what did not
        // convert as asked and what did.
        if (!m_stoppedNote.empty())
            m_page.SetStatusText("Stoped: " + m_stoppedNote + ".");
        m_page.ArmFinishTimer();
    });
}

void CConvertRun::ClearBusy()
{
    m_page.SetFileListBusy(false);
    m_para.m_bBusy = 0;
    ReleaseThread();
}
