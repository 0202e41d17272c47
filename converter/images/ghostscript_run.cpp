// Ghostscript rasterises a one-image PostScript file into an image file.
#include "converter/images/ps_image_filter.h"

#include "converter/images/ghostscript_interpreter.h"
#include "converter/images/picture_raster_cache.h"
#include "platform/ghostscript.h"
#include "platform/process.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

// Longer than any picture takes; a Ghostscript that hangs must not hold the conversion.
constexpr std::chrono::seconds kGhostscriptTimeLimit{120};

void ReportMissingGhostscript(const std::string& program)
{
    std::fprintf(stderr,
                 "Ghostscript (\"%s\") was not found: the pictures are left out. Install the ghostscript "
                 "package or name the program in RIVIZERIZ_GHOSTSCRIPT.\n",
                 program.c_str());
}

} // namespace

bool CPsImageFilter::RunGhostscript(const std::string& imageFile, const std::string& finalFile)
{
    if (!m_bGhostscriptLooked) {
        m_bGhostscriptLooked = true;
        const std::string program = GhostscriptProgram();
        m_strGhostscript = FindProgram(program);
        // Once per page with pictures.
        if (m_strGhostscript.empty())
            ReportMissingGhostscript(program);
    }
    if (m_strGhostscript.empty())
        return false;
    if (m_pInterpreter) {
        switch (m_pInterpreter->Rasterise(m_strGhostscript, m_strDevice, imageFile, finalFile,
                                          kGhostscriptTimeLimit)) {
        case CGhostscriptInterpreter::Outcome::Done:
            return true;
        case CGhostscriptInterpreter::Outcome::Failed:
            return false;
        case CGhostscriptInterpreter::Outcome::Unavailable:
            break;
        }
    }
    const std::vector<std::string> args = {
        m_strGhostscript,        "-sDEVICE=" + m_strDevice, "-dBATCH", "-dNOPROMPT", "-dNOPAUSE",
        "-sOutputFile=" + GhostscriptOutputName(imageFile), "-q",      finalFile,
    };
    ProcessOptions options;
    options.timeLimit = kGhostscriptTimeLimit;
    return RunProcess(args, options).Succeeded();
}

bool CPsImageFilter::Rasterise(const std::string& imageFile, const std::string& finalFile)
{
    if (!m_pRasterCache)
        return RunGhostscript(imageFile, finalFile);
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(finalFile, ec);
    if (ec)
        return RunGhostscript(imageFile, finalFile);
    // In one read: the files of a page's pictures run to megabytes.
    std::string content(size, '\0');
    std::ifstream in(finalFile, std::ios::binary);
    if (!in.read(content.data(), static_cast<std::streamsize>(size)))
        return RunGhostscript(imageFile, finalFile);
    in.close();
    const std::string earlier = m_pRasterCache->Find(content, m_strDevice);
    if (!earlier.empty())
        return std::filesystem::copy_file(earlier, imageFile, std::filesystem::copy_options::overwrite_existing, ec);
    if (!RunGhostscript(imageFile, finalFile))
        return false;
    if (std::filesystem::exists(imageFile, ec))
        m_pRasterCache->Remember(content, m_strDevice, finalFile, imageFile);
    return true;
}
