/*
 * Sets up the job of one file. The conversion constructor creates the scratch folder, copies the
 * PDF into it and fixes the job's file paths in the parameters, while the probe constructor opens
 * the given path as it is. OpenPdfWith passes the passwords into each opening. The destructor
 * stops the printers ahead before closing the document and removing the scratch folder, then
 * clears g_currentJob if it still points at this job.
 */
#include "converter/job/convert_doc.h"

#include "converter/job/job_stages.h"
#include "converter/job/pages_ahead.h"
#include "converter/job/production_stages.h"
#include "platform/format.h"
#include "platform/paths.h"
#include "xml2rtf/base/convert_para.h"

#include <GlobalParams.h>
#include <PDFDoc.h>
#include <goo/GooString.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool IsReadableFile(const std::string& path)
{
    std::error_code ec;
    // The path must name a regular file that can also be opened for reading.
    return fs::is_regular_file(path, ec) && std::ifstream(path, std::ios::binary).is_open();
}

} // namespace

CConvertDoc::CConvertDoc(CConvertPara& para, const char* password, IJobStages& stages)
    : m_pszPassword(password), m_pStages(&stages)
{
    m_pPara = &para;
    // When the scratch folder cannot be created, the flag starts false and no copy is attempted.
    m_bScratchWritten = m_scratch.Create();
    m_strWorkFolder = m_scratch.Path();
    para.m_strTempFolder = m_strWorkFolder;
    std::error_code ec;
    m_pictureRasters.SetFolder(JoinPath(m_strWorkFolder, "rasters"));

    m_strJobName = BaseNameOf(para.m_strSourcePath);
    para.m_strBaseName = m_strJobName;
    // The separator is trimmed so the "%s/%s.rtf" path below does not double it.
    para.m_strDestFolder = TrimTrailingSeparator(para.m_strDestFolder);

    m_strPdfPath = StrFormat("%s/%s.pdf", m_strWorkFolder.c_str(), m_strJobName.c_str());
    if (m_bScratchWritten) {
        if (fs::copy_file(para.m_strSourcePath, m_strPdfPath, fs::copy_options::overwrite_existing, ec))
            fs::permissions(m_strPdfPath, fs::perms::owner_write, fs::perm_options::add, ec);
        else
            // A PDF that cannot be read does not open, as the page loop will find; one that can
            // did not fit into the scratch folder.
            m_bScratchWritten = !IsReadableFile(para.m_strSourcePath);
    }

    para.m_strXmlPath = StrFormat("%s/%s.xml", m_strWorkFolder.c_str(), m_strJobName.c_str());
    para.m_strRtfPath = StrFormat("%s/%s.rtf", para.m_strDestFolder.c_str(), m_strJobName.c_str());
    // The destructor clears this global only while it still points at this job.
    g_currentJob = this;
    g_fontMapRegKey = para.m_strFontMapKey;
    m_nPageRotation = 0;
}

CConvertDoc::CConvertDoc(const std::string& path, const char* password)
    : m_strWorkFolder(FolderOf(path)), m_strJobName(BaseNameOf(path)), m_strPdfPath(path),
      m_pszPassword(password), m_pStages(&ProductionJobStages())
{
    g_currentJob = this;
    // A probe has no parameters, so the font map key is cleared.
    g_fontMapRegKey.clear();
}

CConvertDoc::~CConvertDoc()
{
    // The printing threads stop before the document is closed and the scratch folder removed.
    StopPrintingAhead();
    ClosePdf();
    RemoveTempFolder();
    if (g_currentJob == this)
        g_currentJob = nullptr;
}

std::unique_ptr<PDFDoc> CConvertDoc::OpenPdf()
{
    ClosePdf();
    return OpenPdfWith(m_fileFindings);
}

std::unique_ptr<PDFDoc> CConvertDoc::OpenPdfWith(PdfFileFindings& findings) const
{
    if (!globalParams)
        return nullptr;
    // The file's password may be either kind: Poppler tries each against its own slot only.
    std::optional<GooString> owner, user;
    if (m_pszPassword) {
        owner.emplace(m_pszPassword);
        user.emplace(m_pszPassword);
    }
    // A user password in the parameters replaces the shared password in the user slot only.
    if (m_pPara && !m_pPara->m_strUserPassword.empty())
        user.emplace(m_pPara->m_strUserPassword);
    return OpenPdfDocument(m_strPdfPath, owner, user, &findings);
}

void CConvertDoc::ClosePdf()
{
    // The carried colour spaces belong to the open document, so they are cleared with it.
    m_pageColorSpaces.Clear();
    m_pPdfDoc.reset();
}

int32_t CConvertDoc::CountPages()
{
    if (globalParams) {
        // Error output is turned on and the text encoding is set to Latin1 before opening.
        globalParams->setErrQuiet(false);
        globalParams->setTextEncoding("Latin1");
    }
    m_pPdfDoc = OpenPdf();
    // The result is -1 when the document is missing or reports itself not ok; it is closed again
    // after counting.
    int32_t pages = m_pPdfDoc && m_pPdfDoc->isOk() ? m_pPdfDoc->getNumPages() : -1;
    ClosePdf();
    return pages;
}

bool CConvertDoc::IsPageSelected(int32_t page) const
{
    // A probe has no parameters and so selects no page.
    if (!m_pPara)
        return false;
    const auto& list = m_pPara->m_nPageList;
    return std::find(std::begin(list), std::end(list), page) != std::end(list);
}

void CConvertDoc::RemoveTempFolder()
{
    // Only a conversion job has a scratch folder; a probe's folder is the user's own.
    if (!m_pPara || m_strWorkFolder.find(kScratchFolderName) == std::string::npos)
        return;
    m_scratch.Remove();
}
