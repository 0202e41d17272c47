// Ghostscript rasterises the one-image PostScript files into image files, and the records of
// the pictures are completed once their images are there.
#include "converter/images/ps_image_filter.h"

#include "converter/images/picture_raster_cache.h"
#include "platform/format.h"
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

// Reasons given when a picture is left out; kGhostscriptSilent is the reason once Ghostscript has
// been found to hang.
constexpr const char* kGhostscriptFailed = "Ghostscript failed on it";
constexpr const char* kNoImageWritten = "Ghostscript wrote no image";
constexpr const char* kGhostscriptSilent = "Ghostscript does not answer";

void ReportMissingGhostscript(const std::string& program)
{
    std::fprintf(stderr,
                 "Ghostscript (\"%s\") was not found: the pictures are left out. Install the ghostscript "
                 "package or name the program in RIVIZERIZ_GHOSTSCRIPT.\n",
                 program.c_str());
}

} // namespace

// The lookup runs only on the first call; later calls answer from m_strGhostscript, which stays
// empty when the program was not found.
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

// Runs Ghostscript on the final file and waits for it within m_timeLimit; the result is empty on
// success, otherwise the reason the picture is left out.
std::string CPsImageFilter::RunGhostscript(const std::string& imageFile, const std::string& finalFile)
{
    const std::vector<std::string> args = {
        m_strGhostscript,        "-sDEVICE=" + m_strDevice, "-dBATCH", "-dNOPROMPT", "-dNOPAUSE",
        "-sOutputFile=" + GhostscriptOutputName(imageFile), "-q",      finalFile,
    };
    ProcessOptions options;
    options.timeLimit = m_timeLimit;
    const ProcessResult result = RunProcess(args, options);
    if (!result.started)
        return "Ghostscript could not be started";
    // A time-out also marks Ghostscript as silent in the file state before the reason is returned.
    if (result.timedOut) {
        NoteGhostscriptSilent();
        return TimedOutReason();
    }
    return result.Succeeded() ? std::string() : kGhostscriptFailed;
}

void CPsImageFilter::NoteGhostscriptSilent()
{
    if (m_pFileState)
        m_pFileState->ghostscriptSilent = true;
}

std::string CPsImageFilter::TimedOutReason() const
{
    // The limit's count is divided by 1000, so a count of 30000 reads "within 30 s".
    return StrFormat("Ghostscript did not finish it within %g s", static_cast<double>(m_timeLimit.count()) / 1000);
}

// Tries, in order: an earlier image from the cache, then a worker of the interpreter, then a run
// of its own. It ends with a ticket (finished later by CompletePictures), with rasterised set, or
// with a failure reason.
void CPsImageFilter::StartRasterising(CPendingPicture& picture)
{
    if (!FindsGhostscript()) {
        picture.failure = "Ghostscript was not found";
        return;
    }
    if (m_pRasterCache) {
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
            if (!picture.rasterised)
                picture.failure = "the image of the same picture earlier in the file could not be copied";
            // With its content cleared, CompletePictures does not remember this copy in the cache
            // again.
            picture.content.clear();
            return;
        }
    }
    if (GhostscriptSilent()) {
        picture.failure = kGhostscriptSilent;
        return;
    }
    if (m_pInterpreter) {
        // A nonzero ticket means a worker took the picture, and CompletePictures waits for it.
        picture.ticket = m_pInterpreter->Start(m_strGhostscript, m_strDevice, picture.imageFile, picture.finalFile,
                                               m_timeLimit);
        if (picture.ticket != 0)
            return;
        // Ghostscript hangs: a run of its own would hang as well.
        if (m_pInterpreter->Silent()) {
            NoteGhostscriptSilent();
            picture.failure = kGhostscriptSilent;
            return;
        }
    }
    // When there is no interpreter, or it did not take the picture, Ghostscript runs here and
    // blocks until done.
    picture.failure = RunGhostscript(picture.imageFile, picture.finalFile);
    picture.rasterised = picture.failure.empty();
}

// Finishes the oldest pending pictures first until only `left` of them remain: 0 drains them all,
// and with 4 workers the fifth push finishes one. For each picture it waits on its ticket, passes
// the image to the cache and the record, and reports any failure.
void CPsImageFilter::CompletePictures(size_t left)
{
    const CConvertPara* para = CurrentJobPara();
    const bool imagesOnly = para && para->m_nJobMode == kImagesOnlyJobMode;
    // Without Ghostscript by the job's wish, no picture has an image and none is missed.
    const bool skipping = para && para->m_bSkipGhostscript;
    while (m_pending.size() > left) {
        CPendingPicture& picture = m_pending.front();
        if (picture.ticket != 0) {
            const CGhostscriptInterpreter::Outcome outcome = m_pInterpreter->Wait(picture.ticket);
            picture.rasterised = outcome == CGhostscriptInterpreter::Outcome::Done;
            if (outcome == CGhostscriptInterpreter::Outcome::TimedOut) {
                NoteGhostscriptSilent();
                picture.failure = TimedOutReason();
            } else if (!picture.rasterised) {
                picture.failure = kGhostscriptFailed;
            }
        }
        std::error_code ec;
        // Remember moves the final file into the cache folder, so the removal below then finds
        // nothing, and the error code absorbs that.
        if (picture.rasterised && m_pRasterCache && !picture.content.empty() && fs::exists(picture.imageFile, ec))
            m_pRasterCache->Remember(picture.content, m_strDevice, picture.finalFile, picture.imageFile);
        fs::remove(picture.finalFile, ec);
        if (picture.rasterised) {
            // In the images-only job mode the record is not given the file, and the image counts
            // as copied.
            const bool copied = imagesOnly || picture.record->SetImageFile(picture.imageFile, m_nNoCopy);
            // Asked to leave the records without their files, the filter loses nothing.
            if (!copied && m_nNoCopy == 0 && !skipping)
                m_pReports->PictureLeftOut(picture.record->m_nSeq + 1, kNoImageWritten);
            if (m_nNoCopy == 0)
                CompleteRecord(*picture.record, picture.imageMatrix, picture.blockMatrix);
        } else {
            // Records are numbered from 0 and the report from 1.
            m_pReports->PictureLeftOut(picture.record->m_nSeq + 1, picture.failure);
        }
        m_pending.pop_front();
    }
}
