// Ghostscript rasterises the one-image PostScript files into image files, and the records of
// the pictures are completed once their images are there.
#include "converter/images/ps_image_filter.h"

#include "converter/images/picture_raster_cache.h"
#include "platform/ghostscript.h"
#include "platform/process.h"
#include "xml2rtf/base/convert_para.h"
#include "xml2rtf/base/current_job.h"
#include "xml2rtf/shapes/image.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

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

// The whole file in one read (the files of a page's pictures run to megabytes); empty when it
// cannot be read.
std::string ReadWholeFile(const std::string& path)
{
    std::error_code ec;
    const uintmax_t size = fs::file_size(path, ec);
    if (ec)
        return {};
    std::string content(size, '\0');
    std::ifstream in(path, std::ios::binary);
    if (!in.read(content.data(), static_cast<std::streamsize>(size)))
        return {};
    return content;
}

} // namespace

bool CPsImageFilter::FindsGhostscript()
{
    if (!m_bGhostscriptLooked) {
        m_bGhostscriptLooked = true;
        const std::string program = GhostscriptProgram();
        m_strGhostscript = FindProgram(program);
        // Once per page with pictures.
        if (m_strGhostscript.empty())
            ReportMissingGhostscript(program);
    }
    return !m_strGhostscript.empty();
}

bool CPsImageFilter::RunGhostscript(const std::string& imageFile, const std::string& finalFile)
{
    const std::vector<std::string> args = {
        m_strGhostscript,        "-sDEVICE=" + m_strDevice, "-dBATCH", "-dNOPROMPT", "-dNOPAUSE",
        "-sOutputFile=" + GhostscriptOutputName(imageFile), "-q",      finalFile,
    };
    ProcessOptions options;
    options.timeLimit = kGhostscriptTimeLimit;
    return RunProcess(args, options).Succeeded();
}

void CPsImageFilter::StartRasterising(CPendingPicture& picture)
{
    if (!FindsGhostscript())
        return;
    if (m_pRasterCache) {
        picture.content = ReadWholeFile(picture.finalFile);
        // The same file may still be with an interpreter: its image is wanted first.
        for (const CPendingPicture& earlier : m_pending) {
            if (!picture.content.empty() && earlier.content == picture.content) {
                CompletePictures(0);
                break;
            }
        }
        const std::string earlier = m_pRasterCache->Find(picture.content, m_strDevice);
        if (!earlier.empty()) {
            std::error_code ec;
            picture.rasterised = fs::copy_file(earlier, picture.imageFile, fs::copy_options::overwrite_existing, ec);
            picture.content.clear();
            return;
        }
    }
    if (m_pInterpreter) {
        picture.ticket = m_pInterpreter->Start(m_strGhostscript, m_strDevice, picture.imageFile, picture.finalFile,
                                               kGhostscriptTimeLimit);
        if (picture.ticket != 0)
            return;
    }
    picture.rasterised = RunGhostscript(picture.imageFile, picture.finalFile);
}

void CPsImageFilter::CompletePictures(size_t left)
{
    const CConvertPara* para = CurrentJobPara();
    const bool imagesOnly = para && para->m_nJobMode == kImagesOnlyJobMode;
    while (m_pending.size() > left) {
        CPendingPicture& picture = m_pending.front();
        if (picture.ticket != 0)
            picture.rasterised = m_pInterpreter->Wait(picture.ticket) == CGhostscriptInterpreter::Outcome::Done;
        std::error_code ec;
        if (picture.rasterised && m_pRasterCache && !picture.content.empty() && fs::exists(picture.imageFile, ec))
            m_pRasterCache->Remember(picture.content, m_strDevice, picture.finalFile, picture.imageFile);
        fs::remove(picture.finalFile, ec);
        fs::remove(picture.newFile, ec);
        if (picture.rasterised) {
            if (!imagesOnly)
                picture.record->SetImageFile(picture.imageFile, m_nNoCopy);
            if (m_nNoCopy == 0)
                CompleteRecord(*picture.record, picture.imageMatrix, picture.blockMatrix);
        }
        m_pending.pop_front();
    }
}
