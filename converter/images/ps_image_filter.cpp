/*
 * Runs the picture pass of one page. RunAhead takes the shape list's image records in order and
 * pairs each with the next image block read from the page PostScript. It parses that record's
 * transformation and hands the picture to ExtractImage, while CompletePictures fills in the
 * records once their images exist. Run is RunAhead followed by Finish, which completes whatever is
 * still pending. A missing block or a rotated matrix makes LeaveOutFrom report that record and
 * every later one, and ResetImage clears the per-picture fields between pictures.
 */
#include "converter/images/ps_image_filter.h"

#include "platform/paths.h"
#include "platform/program_folders.h"
#include "platform/format.h"
#include "xml2rtf/base/convert_para.h"
#include "xml2rtf/base/current_job.h"
#include "xml2rtf/base/safe_handle.h"
#include "xml2rtf/shapes/image.h"

#include <filesystem>
#include <system_error>

namespace {

// True only when the current job's parameters exist and ask to stop; without parameters the pass
// never stops early.
bool Stopped()
{
    const CConvertPara* para = CurrentJobPara();
    return para && para->m_bStop != 0;
}

} // namespace

CPsImageFilter::CPsImageFilter(const std::string& psPath, int32_t page, const std::string& device)
    : m_strPsPath(psPath), m_nPage(page), m_strDevice(device), m_timeLimit(kGhostscriptTimeLimit)
{
}

int32_t CPsImageFilter::Run(int32_t noCopy)
{
    const int32_t result = RunAhead(noCopy);
    Finish();
    return result;
}

void CPsImageFilter::Finish()
{
    CompletePictures(0);
}

int32_t CPsImageFilter::RunAhead(int32_t noCopy)
{
    // With no images counted in the job or no shape list set, it returns 0 without opening the
    // page file.
    if (g_imageCount <= 0 || !m_pShapeList)
        return 0;
    // The records of pages printed ahead live beside this page's.
    size_t first = 0;
    // A probe with a throwaway index: the page file is opened only when at least one image record
    // exists.
    if (!NextImageRecord(first))
        return 0;
    if (m_pFileState && m_pInterpreter)
        std::call_once(m_pFileState->interpretersRetried, [this] { m_pInterpreter->ForgetFailures(); });
    // A file that does not open gives 0 and leaves every record untouched and unreported.
    if (!OpenPageFile())
        return 0;
    PrepareFolders();
    m_nNoCopy = noCopy;
    size_t index = 0;
    // The stop request is checked before each record, so a stop ends the page between pictures;
    // NextImageRecord moves index past shapes that are not images.
    while (!Stopped()) {
        CRtfImage* record = NextImageRecord(index);
        if (!record)
            break;
        std::string keywordLine;
        std::string keyword;
        // The file is closed and the loop ends with result 0; pictures already taken on are still
        // completed by Finish.
        if (!FindImageBlock(keywordLine, keyword)) {
            m_file.Close();
            LeaveOutFrom(*record, index, "its image was not found in the page PostScript",
                         "its image was not found in the page PostScript");
            break;
        }
        std::string ctmText;
        record->GetCtmText(ctmText);
        if (!ParseImageMatrix(ctmText)) {
            // Pictures already taken on are completed before the rest are reported as left out, so
            // Run's Finish then finds nothing pending.
            CompletePictures(0);
            LeaveOutFrom(*record, index, "it is rotated or skewed", "a picture before it on the page is rotated or skewed");
            return kRotatedPicture;
        }
        ++m_nImageCount;
        // The record is completed once its image is there (CompletePictures).
        ExtractImage(*record, keywordLine, keyword);
        // This keeps one picture's size, matrices and colour-space setup from carrying over into
        // the next.
        ResetImage();
    }
    // Nothing more is read of it; the pictures still being rasterised are Finish's.
    m_file.Close();
    return 0;
}

bool CPsImageFilter::OpenPageFile()
{
    if (m_strPsPath.empty() || !m_file.Open(m_strPsPath, CTextFile::Mode::Read))
        return false;
    std::error_code ec;
    // A size that cannot be read becomes 0 rather than failing the open.
    const auto size = std::filesystem::file_size(m_strPsPath, ec);
    m_nLength = ec ? 0 : static_cast<int64_t>(size);
    return true;
}

void CPsImageFilter::PrepareFolders()
{
    m_strTemplatePath = JoinPath(ProgramFolder(), "starttext.ps");
    const CConvertPara* para = CurrentJobPara();
    if (para && para->m_nJobMode == kImagesOnlyJobMode) {
        // For base name "report" and page 3 this gives "<dest>/report-3".
        m_strImageFolder = StrFormat("%s/%s-%d", para->m_strDestFolder.c_str(), para->m_strBaseName.c_str(), m_nPage);
    } else {
        // The page PostScript's name without its extension.
        const size_t dot = m_strPsPath.rfind('.');
        const size_t slash = m_strPsPath.rfind('/');
        // A dot counts only after the last slash: "/tmp/a.b/page" gives "/tmp/a.b/page-3", and
        // "/tmp/page.ps" gives "/tmp/page-3".
        const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
        const std::string stem = hasExtension ? m_strPsPath.substr(0, dot) : m_strPsPath;
        m_strImageFolder = StrFormat("%s-%d", stem.c_str(), m_nPage);
    }
    std::error_code ec;
    // The error is ignored, so a folder that already exists is reused.
    std::filesystem::create_directory(m_strImageFolder, ec);
}

CRtfImage* CPsImageFilter::NextImageRecord(size_t& index)
{
    while (index < m_pShapeList->size()) {
        // index moves past every shape it looks at, including the one returned, so the caller's
        // next call resumes after it; null shapes are skipped.
        CRtfShpObject* shape = (*m_pShapeList)[index++];
        if (shape && shape->m_nType == CRtfShpObject::kImage)
            return TSafeHandle<CRtfImage>(static_cast<CRtfImage*>(shape)).GetVerified();
    }
    return nullptr;
}

void CPsImageFilter::CompleteRecord(CRtfImage& record, const float imageMatrix[6], const float blockMatrix[6])
{
    // Only a, b, c, d become the image matrix; e and f are the position set below.
    const float abcd[4] = {imageMatrix[0], imageMatrix[1], imageMatrix[2], imageMatrix[3]};
    record.SetImageMatrix(abcd);
    record.SetPageNumber(m_nPage);
    // Placement comes from the block's matrix, not from the image matrix.
    record.m_nPlacement = PlacementCode(blockMatrix);
    const int32_t rotation = g_currentJob ? g_currentJob->m_nPageRotation : 0;
    record.SetPageRotation(rotation);
    const bool turned = rotation == 90 || rotation == 180 || rotation == 270;
    // The position is written only when a is not negative or the page is turned by 90, 180 or 270;
    // otherwise the record keeps the position it had.
    if (imageMatrix[0] >= 0 || turned) {
        record.m_dPosX = imageMatrix[4];
        record.m_dPosY = imageMatrix[5];
    }
}

// The cases are tried in order: [0 -1 1 x] gives 3, [0 1 -1 x] gives 4, [0 1 1 0] gives 7, and [2
// 0 0 3] gives 5. Anything else, such as [0 1 1 5] or a negative a, gives 2.
int32_t CPsImageFilter::PlacementCode(const float m[6])
{
    const float a = m[0], b = m[1], c = m[2], d = m[3];
    if (a == 0 && b < 0 && c > 0)
        return 3;
    if (a == 0 && b > 0 && c < 0)
        return 4;
    if (a == 0 && b > 0 && c > 0 && d == 0)
        return 7;
    if (a > 0 && b == 0 && c == 0 && d > 0)
        return 5;
    return 2;
}

void CPsImageFilter::LeaveOutFrom(const CRtfImage& record, size_t index, const char* reason, const char* laterReason)
{
    // Pictures are reported by one-based number, the record's sequence number plus one.
    m_pReports->PictureLeftOut(record.m_nSeq + 1, reason);
    // index already points past the record, so only the later image records get laterReason.
    while (const CRtfImage* later = NextImageRecord(index))
        m_pReports->PictureLeftOut(later->m_nSeq + 1, laterReason);
}

void CPsImageFilter::ResetImage()
{
    m_fWidth = 0;
    m_fHeight = 0;
    m_fRasterWidth = 0;
    m_fRasterHeight = 0;
    for (int i = 0; i < 6; ++i) {
        m_fImageMatrix[i] = 0;
        m_fSizeMatrix[i] = 0;
        m_fBlockMatrix[i] = 0;
    }
    m_strImageMatrixText.clear();
    m_strBlockCmLine.clear();
    m_strColorSpaceSetup.clear();
    m_bDataInMemory = false;
}
