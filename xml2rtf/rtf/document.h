#pragma once
#include "xml2rtf/model/color_table.h"
#include "xml2rtf/model/font_table.h"
#include "xml2rtf/reader/doc_info.h"
#include "xml2rtf/reader/xml_parse.h"
#include "xml2rtf/reader/xml_sink.h"
#include "xml2rtf/rtf/page.h"
#include "xml2rtf/rtf/rtf_file.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class CRtfFont;

// The RTF document of one PDF: built from the pdf2xml file, it owns the reader, the font and
// colour tables, the document information, the RTF file and the page being converted. The
// job drives it page by page: ReadPage, AddPageShapes, WritePage. Destroying it writes the
// closing brace and closes the file.
class CRtfDocument : public CRtfXmlSink {
public:
    // Layout modes.
    static constexpr int32_t kFlowingText = 0;
    static constexpr int32_t kFrames = 1;
    static constexpr int32_t kLinkedParagraphs = 2;
    static constexpr int32_t kPlainParagraphs = 3;

    // Flags of WritePage.
    static constexpr int32_t kFirstPageOfRange = 1;
    static constexpr int32_t kLastPageOfRange = 2;

    // Takes the reader. The RTF path is the current job's, else "local.rtf".
    explicit CRtfDocument(std::unique_ptr<CRtfXmlParse> parser);
    ~CRtfDocument() override;
    CRtfDocument(const CRtfDocument&) = delete;
    CRtfDocument& operator=(const CRtfDocument&) = delete;

    // Creates the RTF file and writes its header; true also when it is open already.
    bool OpenFile();
    // Writes the closing brace and closes the file; false when any write or the close failed.
    bool CloseFile();
    // 1, 2 or 3; anything else is 0.
    void SetLayoutMode(uint8_t mode);
    // Reads the page into the current page (made when there is none) and, in layout mode 0,
    // lays it out. False only when no page can be made.
    bool ReadPage(int32_t number);
    // The current page takes the drawing objects of the shape list.
    bool AddPageShapes(const CRtfShapeArray& shapes);
    // Writes the current page and lets it go. False when the file refused the page's text.
    bool WritePage(int32_t flags);

    // The colour's number, added when new.
    int32_t FindColor(std::string_view text);
    bool AddFont(CRtfFont* font);
    // The pdf2xml file's name without its folder; empty without a reader.
    std::string GetXmlFileName() const;

    // What the reader fills.
    CRtfFontTable& GetFontTable() override { return m_fontTable; }
    CRtfColorTable& GetColorTable() override { return m_colorTable; }
    CRtfDocInfo& GetDocInfo() override { return m_docInfo; }
    CRtfPage* GetCurrentPage() override { return m_pPage.get(); }
    void SetPageTop(int32_t top) override;
    void SetPageLeft(int32_t left) override;
    void SetPageHeight(int32_t height) override;
    void SetPageWidth(int32_t width) override;
    void SetPageRotation(int32_t rotation) override;
    void SetMarginLeft(int32_t value) override;
    void SetMarginTop(int32_t value) override;
    void SetMarginBottom(int32_t value) override;
    void SetMarginRight(int32_t value) override;
    bool AcceptText(CRtfXmlText* text, bool& absorbed) override;
    // Files an accepted element with the current page; false without one.
    bool AddText(CRtfXmlText* text) override;

    std::unique_ptr<CRtfPage> m_pPage;
    std::unique_ptr<CRtfXmlParse> m_pParser;
    std::unique_ptr<CRtfFile> m_pFile;
    CRtfDocInfo m_docInfo;
    CRtfColorTable m_colorTable;
    CRtfFontTable m_fontTable;
    // The page read last.
    int32_t m_nPageNumber = 0;
    std::string m_strOutputPath;
    int32_t m_nLayoutMode = kFlowingText;
    // Spread spacing of words; nothing ever sets it.
    uint8_t m_bSpreadSpacing = 0;
    // The path shapes of the pages taken so far, as they are written (xml2rtf/shapes/path_merge.h).
    int64_t m_nPathShapes = 0;
};

// The document of a pdf2xml file with its fonts, colours and information read; none for an
// empty path, a file that does not open, a file without its end line or a font the table
// refuses.
std::unique_ptr<CRtfDocument> CreateRtfDocument(const std::string& xmlPath);
