/*
 * Converts the input PDFs one at a time. Across the run it keeps the shared job parameters, the
 * outputs already written and the catcher of reader messages. Convert settles where the output
 * goes and whether it may be written, makes a work folder beside it and hands over to ConvertInto.
 * ConvertInto runs the converter, retries with a password from FindPassword when the first run
 * finds no document, and then moves the RTF into place or has the Word step save it. RunConverter
 * fills the job parameters for each run, and CountWrittenPages reads the page bounds the run left
 * in them.
 */
#include "app/cli/file_conversion.h"

#include "app/core/open_problem_words.h"
#include "app/core/page_range.h"
#include "app/core/rtf2doc.h"
#include "app/core/work_folder.h"
#include "converter/job/convert_doc.h"
#include "converter/job/entry_points.h"
#include "converter/job/job_result.h"
#include "converter/job/open_failure.h"
#include "platform/paths.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool Exists(const std::string& path)
{
    std::error_code ec;
    // symlink_status looks at a link itself, so a dangling link under the output's name still
    // counts as existing; on error the status is unknown and the answer is false.
    return fs::exists(fs::symlink_status(path, ec));
}

} // namespace

void CCliPara::SetProgress(int32_t percent)
{
    // Both callbacks may be empty; a report then goes nowhere.
    if (progress)
        progress(percent);
}

void CCliPara::OnNotice(int32_t, const char* text)
{
    // A null text is dropped before it reaches the callback, which takes a std::string.
    if (notice && text)
        notice(text);
}

CFileConversion::CFileConversion(const CliOptions& options, std::vector<std::string> passwords, CCliPara& para)
    : m_options(options), m_passwords(std::move(passwords)), m_para(para)
{
    // Only doc and docx need the Word step, so m_word stays null for RTF runs, and ConvertInto
    // returns before it would use it.
    if (options.format != OutputFormat::Rtf) {
        m_word = std::make_unique<CRtf2Doc>([](const BoxRequest&) {});
        // The stop test reads the same m_bStop that the signal handler sets through the shared
        // parameters, so the Word step can see a stop asked for by a signal.
        m_word->StopWhen([this] { return m_para.m_bStop != 0; });
    }
}

CFileConversion::~CFileConversion() = default;

FileOutcome CFileConversion::Convert(const InputFile& file)
{
    FileOutcome outcome;
    // Two inputs that map to the same output path are caught by m_outputs below.
    const std::string output = JoinPath(file.outFolder, BaseNameOf(file.pdf) + "." + ExtensionOf(m_options.format));
    outcome.output = output;
    // Checked before the existence test: an output this run wrote itself exists by now, and
    // without this check --overwrite would replace it with another PDF's conversion.
    if (const auto earlier = m_outputs.find(output); earlier != m_outputs.end()) {
        outcome.reason = "its output " + output + " is that of " + earlier->second + ", converted before";
        return outcome;
    }
    // With --overwrite nothing happens here; the old file stays until a whole new one is moved
    // over it.
    if (Exists(output)) {
        if (m_options.existing == ExistingOutput::Skip) {
            outcome.kind = FileOutcome::Kind::PassedOver;
            return outcome;
        }
        if (m_options.existing == ExistingOutput::Fail) {
            outcome.reason = output + " exists (--overwrite replaces it, --skip-existing passes it over)";
            return outcome;
        }
    }
    std::error_code ec;
    // create_directories reports no error when the folder already exists.
    fs::create_directories(file.outFolder, ec);
    if (ec) {
        outcome.reason = "cannot make the folder " + file.outFolder + ": " + ec.message();
        return outcome;
    }
    // The converter and the Word step write into a folder of their own beside the output: what
    // exists under the output's name is replaced only by a whole new file, and a stopped file
    // leaves nothing.
    std::string why;
    {
        // The inner scope limits the work folder to this one conversion; the timing covers the
        // conversion and any Word save, not the checks above.
        CWorkFolder work;
        if (!work.Make(file.outFolder, why)) {
            outcome.reason = "cannot write into the folder " + file.outFolder + ": " + why;
            return outcome;
        }
        const auto start = std::chrono::steady_clock::now();
        outcome = ConvertInto(file, output, work.Path());
        outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // Only converted files are recorded, so a failed or stopped PDF does not block a later one
    // with the same output.
    if (outcome.kind == FileOutcome::Kind::Converted)
        m_outputs[output] = file.pdf;
    return outcome;
}

FileOutcome CFileConversion::ConvertInto(const InputFile& file, const std::string& output, const std::string& work)
{
    FileOutcome outcome;
    outcome.output = output;
    // A file that needs no password gets none, as in the window: a password given to such a
    // file would have to be its own.
    m_reader.Clear(file.pdf);
    // The first try passes no password; only kJobNoDocument sends the file to the password search,
    // and not when a stop was asked for.
    int32_t result = RunConverter(file.pdf, work, nullptr);
    if (result == kJobNoDocument && !m_para.m_bStop) {
        std::string password;
        bool needed = false;
        // FindPassword has already put the reason in outcome.reason, and Failed is the default
        // kind, so returning here reports the failure.
        if (!FindPassword(file.pdf, password, needed, outcome.reason))
            return outcome;
        // When needed is false the file opens on its own, so the first run's result stands.
        if (needed) {
            // What the tries without the password made the reader say is no news.
            m_reader.Clear(file.pdf);
            result = RunConverter(file.pdf, work, password.c_str());
        }
    }
    // Taken before the stop check, so even a stopped file keeps what the reader said.
    outcome.readerMessages = m_reader.Summary();
    if (m_para.m_bStop) {
        outcome.kind = FileOutcome::Kind::Stopped;
        return outcome;
    }
    const std::string rtf = JoinPath(work, BaseNameOf(file.pdf) + ".rtf");
    // A run that reports success but leaves no RTF file still fails.
    if (result != kJobOk || !Exists(rtf)) {
        outcome.reason = result != kJobOk ? JobResultReason(result) : "no RTF file was written";
        return outcome;
    }
    outcome.pages = CountWrittenPages();
    // Left-out pages are only worked out when pages were asked for, against the last page as the
    // run left it in the parameters.
    if (m_options.pages)
        outcome.pagesLeftOut = PagesLeftOut(*m_options.pages, m_para.m_nLastPage);

    if (m_options.format == OutputFormat::Rtf) {
        std::string why;
        // replace is true because Convert has already refused an existing output unless
        // --overwrite was given.
        if (!MoveIntoPlace(rtf, output, /*replace=*/true, why)) {
            outcome.reason = "cannot write " + output + ": " + why;
            return outcome;
        }
        outcome.kind = FileOutcome::Kind::Converted;
        return outcome;
    }

    // Called before the save so the progress line can say what happens during this step.
    if (savingDocument)
        savingDocument();
    const WordFormat& format = m_options.format == OutputFormat::Docx ? kWordDocx : kWordDoc;
    // A return of 1 is taken as success; anything else reads the failure from m_word.
    if (m_word->Convert(rtf, output, format) == 1) {
        outcome.kind = FileOutcome::Kind::Converted;
        return outcome;
    }
    // A save ended by a stop counts as Stopped; any other failure keeps the default kind, Failed.
    if (m_word->Failure().kind == DocFailure::Kind::Stopped)
        outcome.kind = FileOutcome::Kind::Stopped;
    outcome.reason = "no Word document was written: " + m_word->FailureText();
    // The RTF file is what the person has of the conversion; it stays where nothing has its name.
    const std::string keptRtf = JoinPath(FolderOf(output), BaseNameOf(output) + ".rtf");
    std::string why;
    if (MoveIntoPlace(rtf, keptRtf, /*replace=*/false, why))
        outcome.reason += "; its RTF file was kept: " + keptRtf;
    return outcome;
}

bool CFileConversion::FindPassword(const std::string& pdf, std::string& password, bool& needed,
                                   std::string& why) const
{
    // The first probe passes no password, to tell a locked file from one that is damaged or
    // otherwise unreadable.
    const PdfOpenProblem problem = FindPdfOpenProblem(pdf, nullptr);
    needed = problem == PdfOpenProblem::NeedsPassword;
    if (problem == PdfOpenProblem::None)
        return true;
    if (!needed) {
        why = "does not open: " + WhyItDoesNotOpen(problem);
        // Only the reader can tell what is damaged.
        if (problem == PdfOpenProblem::Damaged && !m_reader.First().empty())
            why += " (the PDF reader: " + m_reader.First() + ")";
        return false;
    }
    // Passwords are tried in the file's order and the first that opens the PDF wins; with an empty
    // list the loop does nothing and the failure below follows.
    for (const std::string& candidate : m_passwords) {
        if (FindPdfOpenProblem(pdf, candidate.c_str()) == PdfOpenProblem::None) {
            password = candidate;
            return true;
        }
    }
    why = "does not open: it needs a password";
    // Without --password-file the reason points to the option; with it, the reason counts every
    // password tried, e.g. "none of the 3 in pw.txt opens it".
    if (!m_options.passwordFile)
        why += " (--password-file gives it)";
    else
        why += ", and none of the " + std::to_string(m_passwords.size()) + " in " + *m_options.passwordFile +
               " opens it";
    return false;
}

int32_t CFileConversion::RunConverter(const std::string& pdf, const std::string& folder, const char* password)
{
    // Every field the converter reads is set again on each run, since one parameter object serves
    // every file and every try, and a run may change bounds such as m_nLastPage.
    m_para.m_strSourcePath = pdf;
    m_para.m_strDestFolder = folder;
    m_para.m_nFirstPage = 1;
    m_para.m_nLastPage = -1;
    m_para.m_nOutputFormat = m_options.format == OutputFormat::Rtf ? 0 : 1;
    m_para.m_strImageDevice = "jpeg";
    // With a page list the flags clear kAllPages and ParsePageRange fills the page fields;
    // otherwise kAllPages covers every page.
    if (m_options.pages) {
        ParsePageRange(*m_options.pages, m_para);
        m_para.m_nFlags = 0;
    } else {
        m_para.m_nFlags = CConvertPara::kAllPages;
    }
    return Pdf2Word(m_para, password);
}

int CFileConversion::CountWrittenPages() const
{
    // Without --pages every page from 1 to the last is written, so the last page number is the
    // count.
    if (!m_options.pages)
        return m_para.m_nLastPage;
    // The set counts each page once and drops those past the last: a list of 1, 1, 3, 4, 5 with
    // last page 4 keeps 1, 3, 4 and gives 3.
    std::set<int32_t> pages;
    for (int32_t page : m_para.m_nPageList)
        if (page >= 1 && page <= m_para.m_nLastPage)
            pages.insert(page);
    return int(pages.size());
}
