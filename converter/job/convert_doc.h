#pragma once
#include "converter/graphics/icc_color_space_carry.h"
#include "converter/images/picture_raster_cache.h"
#include "converter/images/ps_image_filter.h"
#include "converter/job/scratch_folder.h"
#include "converter/pdf/pdf_open.h"
#include "xml2rtf/base/current_job.h"

#include <cstdint>
#include <memory>
#include <string>

class CConvertPara;
class CPagesAhead;
class IJobStages;
class PDFDoc;
struct CPageCapture;

// Results of the page loops, which Pdf2Word passes on (JobResultReason gives their reasons).
enum : int32_t {
    kJobOk = 0,          // also a stopped run
    kJobNoDocument = 49, // the PDF does not open, or no RTF document can be built
    kJobNoRtfFile = 50,  // the RTF file cannot be created
    kJobPageFailed = 51, // a page cannot be read or written
    kJobNoPageInRange = 52, // the selection holds no page of the file: no RTF file is made
    kJobScratchNotWritten = 53, // the scratch folder cannot take the copy of the PDF or its text
};

// The job of one file: a conversion job owns the scratch folder with the copy of the PDF and
// fixes the file names of the conversion; a page-count probe only opens the given PDF.
// While a job lives it is the current job (g_currentJob).
class CConvertDoc : public CCurrentJob {
public:
    // Conversion job for para.m_strSourcePath: recreates this process's scratch folder and
    // copies the PDF into it. The password (or none) is not copied and must outlive the job.
    CConvertDoc(CConvertPara& para, const char* password, IJobStages& stages);
    // Page-count probe for the PDF at path.
    CConvertDoc(const std::string& path, const char* password);
    virtual ~CConvertDoc();
    CConvertDoc(const CConvertDoc&) = delete;
    CConvertDoc& operator=(const CConvertDoc&) = delete;

    // Closes the open document, then opens the job's PDF with the password as both owner and
    // user password (the job parameters' second password, when set, as the user password).
    // None without the PDF core's settings object; the result may report itself not ok.
    std::unique_ptr<PDFDoc> OpenPdf();
    void ClosePdf();
    // Opens the job's PDF as OpenPdf does, applying the findings given (and keeping in them what
    // the opening finds), and leaves the job's own document alone.
    std::unique_ptr<PDFDoc> OpenPdfWith(PdfFileFindings& findings) const;
    // Page count of the PDF, or -1 when it does not open.
    int32_t CountPages();
    bool IsPageSelected(int32_t page) const;
    // Deletes the scratch folder tree of a conversion job.
    void RemoveTempFolder();
    // False once the scratch folder could not be made or could not take what the job writes
    // there (the copy of the PDF, its text): a full disk, say.
    bool ScratchWritten() const { return m_bScratchWritten; }

    // The text step: reports it, then writes the pdf2xml file (WritePdf2Xml); always 0.
    int32_t ExtractText(int32_t firstPage, int32_t lastPage, const char* imageType);
    // Renders every page of the PDF into the pdf2xml file and sets the last page of the range
    // to the page count; 49 when the PDF does not open, 53 when the file cannot be written.
    int32_t WritePdf2Xml(const char* imageType);
    // Renders every page of the PDF into "<fileBase>.xml"; the page count, kTextNotOpened when
    // the PDF does not open, kTextNotWritten when the file cannot be written.
    int RenderText(const std::string& fileBase, const char* imageType);
    static constexpr int kTextNotOpened = -1;
    static constexpr int kTextNotWritten = -2;

    // Page loops, by job mode: full conversion, text only, pictures only.
    int32_t ConvertPages();
    int32_t ConvertTextOnly();
    int32_t ConvertImagesOnly();

    // Prints the page into the page PostScript, recording its drawing objects, then has the
    // image filter make their picture files.
    int32_t ExtractPageImages(int32_t page);
    int32_t FilterPageImages(const std::string& psPath, int32_t page, const std::string& device);
    // The same for a document, page PostScript, colour spaces, capture and scale of the caller's
    // own: the job's pages printed ahead, each on a thread of its own, while the job goes on.
    void PrintPage(PDFDoc& doc, int32_t page, const std::string& psPath, CIccColorSpaceCarry& colorSpaces,
                   const CPageCapture& capture, double scale);

    // Has the pages of a full conversion printed ahead on threads of their own, where the
    // stages allow it (IJobStages::PrintersAhead); call before the text step.
    void StartPrintingAhead();
    // After the text step: pages printed without content cuts that the text step has found
    // since are printed again.
    void ReprintIfContentCut();
    // Waits for the threads that print ahead and lets go of their pages.
    void StopPrintingAhead();
    // The pictures Ghostscript has rasterised so far in this job.
    CPictureRasterCache& PictureRasters() { return m_pictureRasters; }
    // What the file's pictures have shown of Ghostscript so far.
    CPictureFileState& PictureFileState() { return m_pictureState; }

    // Rendering scale: 72 x 1.5 = 108 dots per inch, the resolution of the pdf2xml coordinates.
    double m_dScale = 1.5;
    std::unique_ptr<PDFDoc> m_pPdfDoc;
    // Conversion job: the scratch folder; probe: the folder of the PDF.
    std::string m_strWorkFolder;
    // The PDF's file name without folder and extension.
    std::string m_strJobName;
    // The file OpenPdf opens: the copy in the scratch folder, or the probe's path as given.
    std::string m_strPdfPath;
    const char* m_pszPassword = nullptr;

private:
    int32_t ConvertToRtf(bool withGraphics);
    bool IsConverted(int32_t page) const;
    // True when a page of the open document lies in the range and is selected.
    bool SelectsAPage() const;
    void ReportPageStart();
    // The page's drawing objects into the shape list, its pictures made and its reports given:
    // taken from the pages printed ahead, else printed now.
    void TakeOrPrintPage(int32_t page);
    bool HasPage(int32_t page) const;

    IJobStages* m_pStages;
    CScratchFolder m_scratch;
    bool m_bScratchWritten = true;
    // What the first opening found in the PDF against the rules for damaged files.
    PdfFileFindings m_fileFindings;
    // The open document's colour spaces, from one page's PostScript device to the next.
    CIccColorSpaceCarry m_pageColorSpaces;
    CPictureRasterCache m_pictureRasters;
    CPictureFileState m_pictureState;
    // The pages being printed ahead, when they are.
    std::unique_ptr<CPagesAhead> m_pagesAhead;
};
