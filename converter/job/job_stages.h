#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CConvertDoc;
class CIccColorSpaceCarry;
class CPageReports;
class CRtfShpObject;
class PDFDoc;
class PSOutputDev;

// Where printing one page and filtering its pictures put what they make. The page the job lays
// out in its turn uses the shape list and reports straight to the job's callbacks; a page
// printed ahead has a list and a record of reports of its own.
struct CPageCapture {
    std::vector<CRtfShpObject*>* shapes;
    // None: straight to the job's callbacks.
    CPageReports* reports = nullptr;
    // When given, the filter leaves the page's last pictures to be rasterised meanwhile and
    // sets this to what completes their records; else it waits for them.
    std::function<void()>* completion = nullptr;
};

// The RTF document of one file as the page loop drives it: built from the pdf2xml file, it
// creates the RTF file, reads and lays out one page at a time, takes over the page's
// drawing objects and writes the page. Destroying it writes the closing brace and closes
// the file.
class IJobRtfDocument {
public:
    virtual ~IJobRtfDocument() = default;

    // Creates the RTF file at the job's RTF path and writes its header.
    virtual bool OpenFile() = 0;
    virtual void SetLayoutMode(uint8_t mode) = 0;
    virtual void SetSpreadSpacing(bool spread) = 0;
    // Reads the page from the pdf2xml file and lays it out; false when no page can be made.
    virtual bool ReadPage(int32_t page) = 0;
    // The page takes the drawing objects of the shape list.
    virtual bool AddPageShapes() = 0;
    // flags: kFirstPageOfRange, kLastPageOfRange.
    virtual bool WritePage(int32_t flags) = 0;
    // Writes the closing brace and closes the file; false when the file did not get all of
    // the RTF (a full disk, say).
    virtual bool Close() { return true; }

    static constexpr int32_t kFirstPageOfRange = 1;
    static constexpr int32_t kLastPageOfRange = 2;
};

// The stages of one conversion that live outside the job: the text extraction, the layout
// engine's RTF document, the shape list of drawing objects, the PostScript device of the page
// and the image filter. The job calls them in its own order; production wires the real ones
// (ProductionJobStages), tests put fakes in their place. Where PrintersAhead allows, the job
// calls CreatePageDevice and FilterPageImages from threads of its own, for several pages at once,
// while the other stages run on its own thread.
class IJobStages {
public:
    virtual ~IJobStages() = default;

    // Renders every page into the job's pdf2xml file and sets the last page of the range.
    virtual int32_t ExtractText(CConvertDoc& job, int32_t firstPage, int32_t lastPage,
                                const char* imageType) = 0;
    // The RTF document built from the pdf2xml file, or none when it cannot be built.
    virtual std::unique_ptr<IJobRtfDocument> CreateRtfDocument(const std::string& xmlPath) = 0;
    // Deletes the drawing objects of the shape list and empties it.
    virtual void FreeCapturedShapes() = 0;
    // The PostScript device that prints one page into psPath and records its drawing objects
    // in the capture's list; the caller renders only when it reports itself ok. The carry holds
    // the document's colour spaces from one page's device to the next.
    virtual std::unique_ptr<PSOutputDev> CreatePageDevice(const std::string& psPath, PDFDoc& doc,
                                                          int32_t page, int paperWidth, int paperHeight,
                                                          CIccColorSpaceCarry& colorSpaces,
                                                          const CPageCapture& capture) = 0;
    // Turns the pictures of the page PostScript into image files of the capture's records.
    virtual int32_t FilterPageImages(CConvertDoc& job, const std::string& psPath, int32_t page,
                                     const std::string& device, const CPageCapture& capture) = 0;
    // How many threads may print pages ahead of the page being laid out; 0: each page is
    // printed in its turn on the job's thread.
    virtual int PrintersAhead() const { return 0; }
    // A full conversion begins, before its text step: what rasterises its pictures may get
    // ready meanwhile.
    virtual void PreparePictures(CConvertDoc& /*job*/) {}
};
