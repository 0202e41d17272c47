// The one-image PostScript file of a picture: the template, the page start, the image block
// copied from the page PostScript, the page end; then the copy with the tagged lines that set
// the page size, orientation and image matrix, which Ghostscript rasterises.
#include "converter/images/ps_image_filter.h"
#include "converter/graphics/picture_notice.h"
#include "converter/images/ps_numbers.h"
#include "converter/images/ps_snippets.h"

#include "platform/format.h"
#include "platform/number_parse.h"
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

void ReportMissingTemplate(const std::string& path)
{
    std::fprintf(stderr, "Picture template %s is missing: the pictures are left out.\n", path.c_str());
}

} // namespace

bool CPsImageFilter::ExtractImage(CRtfImage& record, const std::string& keywordLine, std::string keyword)
{
    const std::string newFile = StrFormat("%s/newfile%d.ps", m_strImageFolder.c_str(), m_nImageCount);
    if (!CreateNewFile(newFile)) {
        ReportPictureLeftOut(record.m_nSeq + 1, "the picture template starttext.ps is missing");
        return false;
    }
    // The copy is complete when CreateNewFile returns: no wait is needed before opening it.
    CTextFile out;
    if (!out.Open(newFile, CTextFile::Mode::Append)) {
        ReportPictureLeftOut(record.m_nSeq + 1, "its PostScript file could not be written");
        return false;
    }
    out.WriteString(g_psPageStart);
    out.WriteString("\n");
    std::string fillColor;
    record.GetFillColorText(fillColor);
    if (!fillColor.empty())
        out.WriteString(fillColor);
    out.WriteString(g_psImageMatrixTag);
    out.WriteString("\n");
    CopyImageBlock(out, keywordLine, std::move(keyword));
    out.WriteString(g_psPageEnd);
    const bool written = out.Close();

    UpdateImageSize();
    const std::string finalFile = StrFormat("%s/finalfile%d.ps", m_strImageFolder.c_str(), m_nImageCount);
    bool ok = written && WriteFinalFile(newFile, finalFile);

    const std::string imageFile = StrFormat("%s/imagefile%d.%s", m_strImageFolder.c_str(), m_nImageCount,
                                            ExtensionForDevice(m_strDevice).c_str());
    CConvertPara* para = CurrentJobPara();
    if (para)
        para->SetStatus(StrFormat("Processing #%d page...(Filtering image #%d)", para->m_nCurPage, m_nImageCount).c_str());
    if (!ok) {
        ReportPictureLeftOut(record.m_nSeq + 1, "its PostScript file could not be written");
        std::error_code ec;
        fs::remove(finalFile, ec);
        fs::remove(newFile, ec);
        return false;
    }
    CPendingPicture picture;
    picture.record = &record;
    picture.newFile = newFile;
    picture.finalFile = finalFile;
    picture.imageFile = imageFile;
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

bool CPsImageFilter::CreateNewFile(const std::string& newFile)
{
    std::error_code ec;
    fs::copy_file(m_strTemplatePath, newFile, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        // Once per page with pictures.
        if (!m_bTemplateReported)
            ReportMissingTemplate(m_strTemplatePath);
        m_bTemplateReported = true;
        return false;
    }
    fs::permissions(newFile, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
    return true;
}

void CPsImageFilter::CopyImageBlock(CTextFile& out, const std::string& keywordLine, std::string keyword)
{
    out.WriteString(m_strColorSpaceSetup);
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
            out.WriteString("<<\n");
            keyword.clear();
        }
        out.WriteString(line);
        out.WriteString("\n");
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
    const float size[6] = {m_fWidth, 0, -0.0f, m_fHeight, 0, 0};
    for (int i = 0; i < 6; ++i)
        m_fSizeMatrix[i] = size[i];
}

bool CPsImageFilter::WriteFinalFile(const std::string& newFile, const std::string& finalFile)
{
    CTextFile in;
    CTextFile out;
    if (!in.Open(newFile, CTextFile::Mode::Read) || !out.Open(finalFile, CTextFile::Mode::Write))
        return false;
    const float W = m_fWidth, H = m_fHeight;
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
    std::string line;
    while (in.ReadString(line)) {
        if (line.find(g_psPageSizeTag) != std::string::npos)
            out.WriteString(sizeLine);
        if (line.find(g_psOrientationTag) != std::string::npos)
            out.WriteString(orientation);
        if (line.find(g_psImageMatrixTag) != std::string::npos)
            out.WriteString(matrixLine);
        out.WriteString(line);
        out.WriteString("\n");
    }
    return out.Close();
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
