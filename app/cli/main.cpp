// The converter for people on the command line: PDF files and folders into RTF files or Word
// documents, one file after another. rivizeriz-convert --help tells how.

#include "app/cli/cli_options.h"
#include "app/cli/file_conversion.h"
#include "app/cli/input_files.h"
#include "platform/password_file.h"
#include "app/cli/progress_line.h"
#include "platform/format.h"
#include "platform/paths.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <vector>

namespace {

constexpr const char* kProgram = "rivizeriz-convert";

// Set only while files are being converted, so a signal outside that loop changes no parameters.
CCliPara* g_para = nullptr;
// volatile sig_atomic_t lets the handler and the loop share the signal number.
volatile std::sig_atomic_t g_signal = 0;

// The file under way stops at its next page; a second signal ends the program at once.
void OnSignal(int signal)
{
    // The loop tests g_signal before each file, so no new file starts after a signal.
    g_signal = signal;
    if (g_para)
        g_para->m_bStop = 1;
}

void CatchSignals()
{
    struct sigaction action {};
    action.sa_handler = OnSignal;
    // SA_RESETHAND puts back the default action after the first signal, which is what lets a
    // second signal end the program.
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);
}

std::string PagesText(int pages)
{
    // 1 gives "1 page"; 0 and every other count give "pages".
    return std::to_string(pages) + (pages == 1 ? " page" : " pages");
}

int Usage(const std::string& message)
{
    std::fprintf(stderr, "%s: %s\nTry '%s --help' for more.\n", kProgram, message.c_str(), kProgram);
    // Status 2 is the one the help text gives for a wrong command line.
    return 2;
}

int RunCli(int argc, char** argv)
{
    // argv[0], the program's own name, is left out.
    const auto parsed = ParseCliOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (const auto* error = std::get_if<UsageError>(&parsed))
        return Usage(error->message);
    const CliOptions& options = std::get<CliOptions>(parsed);
    // --help is answered before --version when both are given, and before passwords or inputs are
    // read.
    if (options.help) {
        std::fputs(CliUsage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("%s %s\n", kProgram, RIV_VERSION);
        return 0;
    }
    std::vector<std::string> passwords;
    if (options.passwordFile) {
        std::string why;
        auto read = ReadPasswordFile(*options.passwordFile, why);
        // An unreadable password file counts as a command-line error, status 2, before any file is
        // touched.
        if (!read)
            return Usage("option --password-file: cannot read " + *options.passwordFile + ": " + why);
        passwords = std::move(*read);
    }

    const InputList inputs = CollectInputs(options.inputs, options.outFolder);
    // The bar goes to the standard error, and only when --quiet is not given.
    CProgressLine line(stderr, !options.quiet);
    CCliPara para;
    CFileConversion conversion(options, std::move(passwords), para);

    int failed = 0;
    int converted = 0;
    int passedOver = 0;
    int stopped = 0;
    long long pages = 0;
    double seconds = 0;
    // tell prints through the progress line, so the bar is erased before the message and redrawn
    // after it.
    auto tell = [&](const std::string& name, const std::string& text) {
        line.Print(stderr, StrFormat("%s: %s: %s", kProgram, name.c_str(), text.c_str()));
    };
    // Each empty folder counts as a failure, which makes the exit status 1.
    for (const std::string& folder : inputs.emptyFolders) {
        tell(folder, "holds no PDF file");
        ++failed;
    }

    const int count = int(inputs.files.size());
    // g_para is set before the handlers are installed, so a signal during the loop always finds
    // the parameters to stop.
    g_para = &para;
    CatchSignals();
    // !g_signal ends the loop after the file a signal stopped; the remaining files are not tried.
    for (int i = 0; i < count && !g_signal; ++i) {
        const InputFile& file = inputs.files[size_t(i)];
        // The bar names the file without its folder, which the file's line gives.
        const std::string name = FileNameOf(file.pdf);
        // i is copied so each callback shows this file's number; the callbacks are set anew on
        // every pass.
        para.progress = [&, i](int32_t percent) { line.Show(i + 1, count, name, percent); };
        para.notice = [&](const std::string& text) {
            if (!options.quiet)
                tell(file.pdf, text);
        };
        conversion.savingDocument = [&, i] { line.Show(i + 1, count, name, 100, "saving it as a Word document"); };
        line.Show(i + 1, count, name, 0);

        const FileOutcome outcome = conversion.Convert(file);
        // Reader messages are printed whatever the outcome, but never with --quiet.
        if (!outcome.readerMessages.empty() && !options.quiet)
            tell(file.pdf, outcome.readerMessages);
        switch (outcome.kind) {
        case FileOutcome::Kind::Converted:
            if (!outcome.pagesLeftOut.empty() && !options.quiet)
                tell(file.pdf, outcome.pagesLeftOut);
            ++converted;
            pages += outcome.pages;
            seconds += outcome.seconds;
            if (!options.quiet)
                line.Print(stdout, StrFormat("%s  %s  %.1f s  %s", file.pdf.c_str(), PagesText(outcome.pages).c_str(),
                                             outcome.seconds, outcome.output.c_str()));
            break;
        case FileOutcome::Kind::PassedOver:
            ++passedOver;
            if (!options.quiet)
                line.Print(stdout, StrFormat("%s  passed over: %s exists", file.pdf.c_str(), outcome.output.c_str()));
            break;
        case FileOutcome::Kind::Failed:
            ++failed;
            tell(file.pdf, outcome.reason);
            break;
        case FileOutcome::Kind::Stopped:
            ++stopped;
            tell(file.pdf, "stopped: no output was written");
            break;
        }
    }
    line.Clear();
    // Back to null, so a signal from here on leaves the parameters alone.
    g_para = nullptr;

    // Empty folders count toward total, so one file plus one empty folder still prints a summary,
    // while count leaves them out.
    const int total = count + int(inputs.emptyFolders.size());
    if (!options.quiet && total > 1) {
        std::string summary = StrFormat("%d files: %d converted (%s, %.1f s)", count, converted,
                                        PagesText(int(pages)).c_str(), seconds);
        if (passedOver > 0)
            summary += StrFormat(", %d passed over", passedOver);
        if (failed > 0)
            summary += StrFormat(", %d failed", failed);
        // Stopped files add no number to the summary, only this note.
        if (stopped > 0)
            summary += ", then stopped";
        std::printf("%s\n", summary.c_str());
    }
    // A signal gives 128 plus its number, e.g. 130 for SIGINT, and this takes precedence over the
    // failure status.
    if (g_signal)
        return 128 + g_signal;
    return failed > 0 ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Whatever goes wrong ends in a message and the status of a failed run, never in an abort.
    try {
        return RunCli(argc, argv);
    } catch (const std::bad_alloc&) {
        // bad_alloc is caught first because it is also a std::exception.
        std::fprintf(stderr, "%s: out of memory\n", kProgram);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", kProgram, e.what());
    } catch (...) {
        std::fprintf(stderr, "%s: an unexpected error ended the run\n", kProgram);
    }
    return 1;
}
