// The one-image PostScript file of a picture: the template, the page start, the image block
// copied from the page PostScript, the page end; then the copy with the tagged lines that set
// the page size, orientation and image matrix, which Ghostscript rasterises.
#include "converter/images/ps_image_filter.h"
#include "converter/images/ps_numbers.h"
#include "converter/images/raster_size.h"
#include "converter/images/ps_snippets.h"

#include "platform/file_bytes.h"
#include "platform/format.h"
#include "platform/number_parse.h"
#include "platform/text_file.h"
#include "xml2rtf/base/convert_para.h"
#include "xml2rtf/base/current_job.h"
#include "xml2rtf/shapes/image.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The line from its n-th character (0-based), or nothing when it is shorter.
std::string_view From(const std::string& line, size_t n)
{
    return n < line.size() ? std::string_view(line).substr(n) : std::string_view();
}

int32_t Ceil(float value)
{
    return psimage::TruncateToInt(std::ceil(value));
}

// Without the overflow of the smallest int32.
int32_t Abs(int32_t value)
{
    return value >= 0 ? value : value == INT32_MIN ? INT32_MAX : -value;
}

// The lines a text file (CTextFile::ReadString) reads of the bytes: each without its "\n" and
// one "\r" before it; a last line without a line end counts.
template <class Visit>
void ForEachLineAsRead(std::string_view bytes, Visit visit)
{
    while (!bytes.empty()) {
        const size_t nl = bytes.find('\n');
        std::string_view line = bytes.substr(0, nl);
        bytes.remove_prefix(nl == std::string_view::npos ? bytes.size() : nl + 1);
        if (nl != std::string_view::npos && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        visit(line);
    }
}

bool WriteWholeFile(const std::string& path, std::string_view bytes)
{
    CTextFile out;
    if (!out.Open(path, CTextFile::Mode::Write))
        return false;
    out.WriteRaw(bytes);
    return out.Close();
}

void ReportMissingTemplate(const std::string& path)
{
    std::fprintf(stderr, "Picture template %s is missing: the pictures are left out.\n", path.c_str());
}

} // namespace

bool CPsImageFilter::ExtractImage(CRtfImage& record, const std::string& keywordLine, std::string keyword)
{
    // The one-image file is made in memory: first as the copy of the template with the page
    // appended (the new file), then with the tagged lines (the final file), which alone is
    // written, as a text file writes it.
    if (!LoadTemplate()) {
        m_pReports->PictureLeftOut(record.m_nSeq + 1, "the picture template starttext.ps is missing");
        return false;
    }
    std::string newContent = m_strTemplate;
    AppendAsWritten(newContent, g_psPageStart);
    AppendAsWritten(newContent, "\n");
    std::string fillColor;
    record.GetFillColorText(fillColor);
    AppendAsWritten(newContent, fillColor);
    AppendAsWritten(newContent, g_psImageMatrixTag);
    AppendAsWritten(newContent, "\n");
    CopyImageBlock(newContent, keywordLine, std::move(keyword));
    AppendAsWritten(newContent, g_psPageEnd);

    if (double(m_fWidth) * m_fHeight > CRasterSize::kMostSourcePixels) {
        m_pReports->PictureLeftOut(record.m_nSeq + 1, StrFormat("its %g x %g pixels are more than %.0f in all",
                                                                m_fWidth, m_fHeight, CRasterSize::kMostSourcePixels));
        return false;
    }
    const bool cutDown = CutDownRaster();
    UpdateImageSize();
    const std::string finalFile = StrFormat("%s/finalfile%d.ps", m_strImageFolder.c_str(), m_nImageCount);
    std::string finalContent = FinalFileContent(newContent);
    const bool ok = WriteWholeFile(finalFile, finalContent);

    const std::string imageFile = StrFormat("%s/imagefile%d.%s", m_strImageFolder.c_str(), m_nImageCount,
                                            ExtensionForDevice(m_strDevice).c_str());
    const CConvertPara* para = CurrentJobPara();
    m_pReports->FilteringPicture(m_nImageCount);
    if (cutDown)
        m_pReports->PictureCutDown(record.m_nSeq + 1, StrFormat("its %g x %g pixels are rasterised as %g x %g",
                                                                m_fWidth, m_fHeight, m_fRasterWidth,
                                                                m_fRasterHeight));
    if (!ok) {
        m_pReports->PictureLeftOut(record.m_nSeq + 1, "its PostScript file could not be written");
        std::error_code ec;
        fs::remove(finalFile, ec);
        return false;
    }
    CPendingPicture picture;
    picture.record = &record;
    picture.finalFile = finalFile;
    picture.imageFile = imageFile;
    if (m_pRasterCache)
        picture.content = std::move(finalContent);
    std::copy(std::begin(m_fImageMatrix), std::end(m_fImageMatrix), picture.imageMatrix);
    std::copy(std::begin(m_fBlockMatrix), std::end(m_fBlockMatrix), picture.blockMatrix);
    if (para && para->m_bSkipGhostscript)
        picture.rasterised = true;
    else
        StartRasterising(picture);
    m_pending.push_back(std::move(picture));
    // As many pictures wait for their images as there are interpreters to work on them.
    CompletePictures(m_pInterpreter ? static_cast<size_t>(m_pInterpreter->Workers()) : 0);
    return true;
}

bool CPsImageFilter::LoadTemplate()
{
    if (m_bTemplateLoaded)
        return true;
    std::optional<std::string> bytes = ReadFileBytes(m_strTemplatePath);
    if (!bytes) {
        // Once per page with pictures.
        if (!m_bTemplateReported)
            ReportMissingTemplate(m_strTemplatePath);
        m_bTemplateReported = true;
        return false;
    }
    m_strTemplate = std::move(*bytes);
    m_bTemplateLoaded = true;
    return true;
}

void CPsImageFilter::CopyImageBlock(std::string& out, const std::string& keywordLine, std::string keyword)
{
    AppendAsWritten(out, m_strColorSpaceSetup);
    std::string line = keywordLine;
    do {
        if (line == g_psEndOfData)
            break;
        if (line.find("/Width") != std::string::npos)
            m_fWidth = static_cast<float>(ParseDouble(From(line, 9)));
        if (line.find("/Height") != std::string::npos)
            m_fHeight = static_cast<float>(ParseDouble(From(line, 10)));
        if (line.find("/ImageMatrix") != std::string::npos) {
            m_strImageMatrixText = From(line, 15);
            if (m_fImageMatrix[3] < 0) {
                // The picture is drawn upside down on the page: rasterise it the right way up.
                int32_t m[6] = {};
                const std::string plain = psimage::WithoutBrackets(m_strImageMatrixText);
                const auto tokens = psimage::SplitAtBlanks(plain);
                for (size_t i = 0; i < tokens.size() && i < 6; ++i)
                    m[i] = psimage::TruncateToInt(ParseDouble(tokens[i]));
                line = StrFormat("/ImageMatrix [%d %d %d %d %d %d]", m[0], m[1], m[2], Abs(m[3]), m[4], 0);
            } else {
                line = "/ImageMatrix " + m_strImageMatrixText;
            }
        }
        if (keyword == "/ImageType") {
            AppendAsWritten(out, "<<\n");
            keyword.clear();
        }
        AppendAsWritten(out, line);
        AppendAsWritten(out, "\n");
        // The image operator of data held in memory is followed by the removal of the data's
        // array and counters from the stack.
        if (m_bDataInMemory && line == g_psImageDataEnd)
            break;
    } while (ReadLine(line));
}

void CPsImageFilter::UpdateImageSize()
{
    psimage::ReadNumbers(m_strBlockCmLine, m_fBlockMatrix);
    const float* b = m_fBlockMatrix;
    const bool quarterTurn = b[0] == 0 && b[3] == 0 && b[1] > 0 && b[2] < 0;
    if (quarterTurn || !(m_fWidth > 0) || !(m_fHeight > 0))
        return;
    const float size[6] = {m_fRasterWidth, 0, -0.0f, m_fRasterHeight, 0, 0};
    for (int i = 0; i < 6; ++i)
        m_fSizeMatrix[i] = size[i];
}

bool CPsImageFilter::CutDownRaster()
{
    const CRasterSize size = CRasterSize::For(m_fWidth, m_fHeight, m_fImageMatrix);
    m_fRasterWidth = static_cast<float>(size.width);
    m_fRasterHeight = static_cast<float>(size.height);
    return size.CutsDown(m_fWidth, m_fHeight);
}

std::string CPsImageFilter::FinalFileContent(const std::string& newContent) const
{
    const float W = m_fRasterWidth, H = m_fRasterHeight;
    const float* s = m_fSizeMatrix;
    std::string sizeLine;
    std::string orientation;
    std::string matrixLine;
    switch (PlacementCode(m_fBlockMatrix)) {
    case 3:
        sizeLine = StrFormat("%d %d false pdfSetup\n", Ceil(H), Ceil(W));
        matrixLine = StrFormat("[0 -%g %g 0 0 %g] cm\n", s[0], s[3], s[0]);
        break;
    case 4:
        sizeLine = StrFormat("%d %d false pdfSetup\n", Ceil(W), Ceil(H));
        matrixLine = StrFormat("[0 %g %g 0 0 0] cm\n", s[1], s[2]);
        break;
    case 7:
        sizeLine = StrFormat("%d %d false pdfSetup\n", Abs(Ceil(W)), Abs(Ceil(H)));
        orientation = StrFormat("90 rotate\n 0 -%d translate", psimage::TruncateToInt(W));
        matrixLine = StrFormat("[0 -%g %g 0 0 %g] cm\n", s[0], s[3], std::fabs(s[0]));
        break;
    default:
        sizeLine = StrFormat("%d %d false pdfSetup\n", Ceil(W), Ceil(H));
        matrixLine = StrFormat("[%g %g %g %g %g %g] cm\n", s[0], s[1], s[2], s[3], s[4], s[5]);
        break;
    }
    std::string out;
    out.reserve(newContent.size() + 256);
    ForEachLineAsRead(newContent, [&](std::string_view line) {
        if (line.find(g_psPageSizeTag) != std::string_view::npos)
            AppendAsWritten(out, sizeLine);
        if (line.find(g_psOrientationTag) != std::string_view::npos)
            AppendAsWritten(out, orientation);
        if (line.find(g_psImageMatrixTag) != std::string_view::npos)
            AppendAsWritten(out, matrixLine);
        AppendAsWritten(out, line);
        AppendAsWritten(out, "\n");
    });
    return out;
}

std::string CPsImageFilter::ExtensionForDevice(const std::string& device)
{
    static constexpr struct {
        const char* device;
        const char* extension;
    } kExtensions[] = {
        {"bmp16m", "bmp"}, {"png16m", "png"}, {"tiff24nc", "tiff"}, {"pcx24b", "pcx"},
        {"pbm", "pbm"},    {"pnm", "pnm"},    {"ppm", "ppm"},
    };
    for (const auto& e : kExtensions)
        if (device == e.device)
            return e.extension;
    return "jpeg";
}
