#include "converter/images/ghostscript_interpreter.h"

#include "platform/ghostscript.h"

#include <string_view>

namespace {

// Ghostscript needs far less to start; a longer silence means it cannot be used.
constexpr std::chrono::seconds kStartLimit{30};
constexpr std::chrono::milliseconds kFinishLimit{2000};

// rivizeriz_picture takes: output-file one-image-file. The file runs inside a save of its own,
// so nothing it defines or sets reaches the next file; the restore also puts back the output file
// of the start, which closes the image file before the answer is written. Whatever the file
// leaves on the stacks is cleared first, so that the restore succeeds; the outcome waits in
// global memory, which the restore leaves alone. rivizeriz_answer takes the answer's text.
constexpr std::string_view kPictureProcedures =
    "/rivizeriz_picture {\n"
    "  save /rivizeriz_saved exch def\n"
    "  { exch << /OutputFile 3 -1 roll >> setpagedevice run } stopped\n"
    "  globaldict /rivizeriz_failed 3 -1 roll put\n"
    "  clear cleardictstack rivizeriz_saved restore\n"
    "} bind def\n"
    "/rivizeriz_answer {\n"
    "  print globaldict /rivizeriz_failed get { ( failed) } { ( done) } ifelse print (\\n) print flush\n"
    "} bind def\n"
    "(rivizeriz-ready\\n) print flush\n";

// A PostScript string that no file name can end early: its bytes in hexadecimal.
std::string HexString(std::string_view text)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex = "<";
    hex.reserve(text.size() * 2 + 2);
    for (unsigned char c : text) {
        hex += kDigits[c >> 4];
        hex += kDigits[c & 15];
    }
    hex += '>';
    return hex;
}

} // namespace

void CGhostscriptInterpreter::SetFolder(std::string folder)
{
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    if (folder != m_strFolder) {
        Stop();
        m_strFolder = std::move(folder);
        m_bRefused = false;
    }
}

// Ghostscript's lists of permitted paths are separated by ":" and may hold wildcards, so a
// folder with such characters cannot be named to it exactly.
bool CGhostscriptInterpreter::Usable(const std::string& path) const
{
    if (m_bRefused || m_strFolder.empty() || m_strFolder.find_first_of(":*?\\") != std::string::npos)
        return false;
    return path.starts_with(m_strFolder + "/") && path.find("/../") == std::string::npos;
}

bool CGhostscriptInterpreter::StartFor(const std::string& program, const std::string& device)
{
    if (m_process.Running() && program == m_strProgram && device == m_strDevice)
        return true;
    Stop();
    m_strProgram = program;
    m_strDevice = device;
    const std::string folder = m_strFolder + "/";
    if (!m_process.Start({program, "-sDEVICE=" + device, "-dNOPROMPT", "-dNOPAUSE", "-sOutputFile=/dev/null", "-q",
                          "--permit-file-read=" + folder, "--permit-file-write=" + folder})) {
        m_bRefused = true;
        return false;
    }
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
    if (m_process.Write(kPictureProcedures)) {
        while (m_process.ReadLine(line, deadline)) {
            if (line == "rivizeriz-ready")
                return true;
        }
    }
    m_process.Kill();
    m_bRefused = true;
    return false;
}

CGhostscriptInterpreter::Outcome CGhostscriptInterpreter::Rasterise(const std::string& program,
                                                                    const std::string& device,
                                                                    const std::string& imageFile,
                                                                    const std::string& finalFile,
                                                                    std::chrono::milliseconds timeLimit)
{
    if (!Usable(imageFile) || !Usable(finalFile) || !StartFor(program, device))
        return Outcome::Unavailable;
    const std::string answer = "rivizeriz-picture-" + std::to_string(++m_nPicture);
    const std::string request = HexString(GhostscriptOutputName(imageFile)) + " " + HexString(finalFile) +
                                " rivizeriz_picture (" + answer + ") rivizeriz_answer\n";
    const auto deadline = std::chrono::steady_clock::now() + timeLimit;
    std::string line;
    if (m_process.Write(request)) {
        // Anything else the file prints is passed over.
        while (m_process.ReadLine(line, deadline)) {
            if (line == answer + " done")
                return Outcome::Done;
            if (line == answer + " failed")
                return Outcome::Failed;
        }
    }
    // Ended, or past the limit: the next picture starts a new interpreter.
    m_process.Kill();
    return Outcome::Failed;
}

void CGhostscriptInterpreter::Stop()
{
    if (m_process.Running()) {
        m_process.Write("quit\n");
        m_process.Finish(kFinishLimit);
    }
}

CGhostscriptInterpreter& SharedGhostscriptInterpreter()
{
    static CGhostscriptInterpreter interpreter;
    return interpreter;
}
