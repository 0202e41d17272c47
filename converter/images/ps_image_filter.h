#pragma once
#include "converter/graphics/page_reports.h"
#include "converter/images/color_space_definitions.h"
#include "converter/images/ghostscript_interpreter.h"
#include "platform/text_file.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

class CPictureRasterCache;
class CRtfImage;
class CRtfShpObject;

// What the pictures of one file have shown of Ghostscript, kept from page to page (and shared by
// the pages printed ahead at once).
struct CPictureFileState {
    // Ghostscript did not answer in time: the file's later pictures are left out at once
    // instead of each waiting for it.
    std::atomic<bool> ghostscriptSilent{false};
    // Interpreters that failed for an earlier file get another try at this one's first picture.
    std::once_flag interpretersRetried;
};

// Turns the pictures of one page into image files. For each picture record of the shape list,
// in order, it finds the next image block of the page PostScript, copies it into a one-image
// PostScript file made from the template "starttext.ps", has Ghostscript rasterise that, and
// completes the record: image file and its hexadecimal copy, matrix, page, placement, position.
class CPsImageFilter {
public:
    // Run's result when it stopped at a rotated or skewed picture.
    static constexpr int32_t kRotatedPicture = 81;
    // Longer than any picture takes; a Ghostscript that hangs must not hold the conversion.
    static constexpr std::chrono::milliseconds kGhostscriptTimeLimit{120'000};
    // The job mode that makes picture files only: they go to the destination folder.
    static constexpr int32_t kImagesOnlyJobMode = 4;

    // Opens nothing yet.
    CPsImageFilter(const std::string& psPath, int32_t page, const std::string& device);
    ~CPsImageFilter() = default;
    CPsImageFilter(const CPsImageFilter&) = delete;
    CPsImageFilter& operator=(const CPsImageFilter&) = delete;

    void SetShapeList(std::vector<CRtfShpObject*>* shapes) { m_pShapeList = shapes; }
    // Pictures rasterised earlier in the job: one whose one-image file is the same is copied,
    // not rasterised again. Without it, every picture is rasterised.
    void SetRasterCache(CPictureRasterCache* cache) { m_pRasterCache = cache; }
    // The job's interpreter, which rasterises without starting Ghostscript for every picture.
    // Without it, each picture gets a Ghostscript run of its own.
    void SetGhostscriptInterpreter(CGhostscriptInterpreter* interpreter) { m_pInterpreter = interpreter; }
    // The state of the file the page belongs to; without it, each page learns afresh.
    void SetFileState(CPictureFileState* state) { m_pFileState = state; }
    // Where the statuses and the pictures left out are reported; the current job's parameters
    // unless set. It must outlive the filter.
    void SetReports(CPageReports* reports) { m_pReports = reports; }
    // How long Ghostscript may take for a picture.
    void SetTimeLimit(std::chrono::milliseconds limit) { m_timeLimit = limit; }
    // 0, or kRotatedPicture. noCopy other than 0 leaves the records without their files.
    int32_t Run(int32_t noCopy);
    // Run without waiting for the page's last pictures, which may still be being rasterised:
    // Finish completes their records, later, on any one thread.
    int32_t RunAhead(int32_t noCopy);
    void Finish();

    // A "[a b c d e f]" line: six numbers before the first "]".
    static bool IsMatrixLine(const std::string& line);
    // 3, 4, 7, 5 or 2 from a, b, c, d of a picture's transformation.
    static int32_t PlacementCode(const float matrix[6]);
    static std::string ExtensionForDevice(const std::string& device);

private:
    bool OpenPageFile();
    void PrepareFolders();
    CRtfImage* NextImageRecord(size_t& index);
    bool FindImageBlock(std::string& keywordLine, std::string& keyword);
    bool ReadLine(std::string& line);
    bool AtEnd() const;
    bool ParseImageMatrix(const std::string& ctmText);
    bool ExtractImage(CRtfImage& record, const std::string& keywordLine, std::string keyword);
    // The template's bytes, read at the page's first picture.
    bool LoadTemplate();
    void CopyImageBlock(std::string& out, const std::string& keywordLine, std::string keyword);
    void UpdateImageSize();
    // The pixels the picture is rasterised with (CRasterSize); true when fewer than its source has.
    bool CutDownRaster();
    // The one-image file with the page size, orientation and matrix inserted at its tags.
    std::string FinalFileContent(const std::string& newContent) const;
    // A picture taken on whose image may still be being rasterised: what completing its record
    // needs once the image is there.
    struct CPendingPicture {
        CRtfImage* record = nullptr;
        std::string finalFile;
        std::string imageFile;
        // The one-image file's content, for the job's cache of rasterised pictures.
        std::string content;
        float imageMatrix[6] = {};
        float blockMatrix[6] = {};
        CGhostscriptInterpreter::Ticket ticket = 0;
        // The outcome, once no interpreter is at work on it, and why it failed.
        bool rasterised = false;
        std::string failure;
    };

    bool FindsGhostscript();
    // Ghostscript did not answer: the rest of the file's pictures are not given to it.
    void NoteGhostscriptSilent();
    bool GhostscriptSilent() const { return m_pFileState && m_pFileState->ghostscriptSilent; }
    std::string TimedOutReason() const;
    // Empty when the image was written, else why not.
    std::string RunGhostscript(const std::string& imageFile, const std::string& finalFile);
    void StartRasterising(CPendingPicture& picture);
    // Completes the records of the pictures taken on, the oldest first, until at most `left`
    // are still waiting for their images.
    void CompletePictures(size_t left);
    void ResetImage();
    // Reports the picture of the record and those of every later record of the page as left out.
    void LeaveOutFrom(const CRtfImage& record, size_t index, const char* reason, const char* laterReason);
    void CompleteRecord(CRtfImage& record, const float imageMatrix[6], const float blockMatrix[6]);

    CTextFile m_file;
    int64_t m_nLength = 0;
    int64_t m_nLineStart = 0;
    std::string m_strPsPath;
    int32_t m_nPage;
    float m_fWidth = 0;
    float m_fHeight = 0;
    // What Ghostscript makes of them: as many pixels, unless cut down.
    float m_fRasterWidth = 0;
    float m_fRasterHeight = 0;
    float m_fImageMatrix[6] = {};
    float m_fSizeMatrix[6] = {};
    float m_fBlockMatrix[6] = {};
    std::string m_strImageMatrixText;
    std::string m_strBlockCmLine;
    // Definitions of colour spaces that the picture sets by name only, written before its block.
    std::string m_strColorSpaceSetup;
    // The block's data is held in the PostScript (a picture of a pattern), not read from the
    // file: no "%-EOD-" line ends it.
    bool m_bDataInMemory = false;
    // The last "cm" line read, whichever picture it came before.
    std::string m_strLastCmLine;
    CPsColorSpaceDefinitions m_colorSpaces;
    std::string m_strTemplatePath;
    std::string m_strTemplate;
    bool m_bTemplateLoaded = false;
    std::string m_strDevice;
    std::vector<CRtfShpObject*>* m_pShapeList = nullptr;
    CPictureRasterCache* m_pRasterCache = nullptr;
    CGhostscriptInterpreter* m_pInterpreter = nullptr;
    CPictureFileState* m_pFileState = nullptr;
    CPageReports m_directReports;
    CPageReports* m_pReports = &m_directReports;
    std::chrono::milliseconds m_timeLimit;
    std::string m_strImageFolder;
    int32_t m_nImageCount = 0;
    int32_t m_nNoCopy = 0;
    // Pictures taken on, in order, whose records are not complete yet.
    std::deque<CPendingPicture> m_pending;
    // Ghostscript as found on PATH, looked up at the first picture; empty when missing.
    std::string m_strGhostscript;
    bool m_bGhostscriptLooked = false;
    bool m_bTemplateReported = false;
};
