#pragma once
#include <cstdint>

class CRtfColorTable;
class CRtfDocInfo;
class CRtfFontTable;
class CRtfPage;
class CRtfXmlText;

// What the pdf2xml reader fills: the document's tables and information, and the page being
// read. The RTF document implements it, forwarding the page calls to its current page.
class CRtfXmlSink {
public:
    virtual ~CRtfXmlSink() = default;

    virtual CRtfFontTable& GetFontTable() = 0;
    virtual CRtfColorTable& GetColorTable() = 0;
    virtual CRtfDocInfo& GetDocInfo() = 0;

    // The page being read; null when there is none (the reader then reads no page).
    virtual CRtfPage* GetCurrentPage() = 0;

    // Page geometry and margins, in the order the page line and margin line give them.
    virtual void SetPageTop(int32_t top) = 0;
    virtual void SetPageLeft(int32_t left) = 0;
    virtual void SetPageHeight(int32_t height) = 0;
    virtual void SetPageWidth(int32_t width) = 0;
    virtual void SetPageRotation(int32_t rotation) = 0;
    virtual void SetMarginLeft(int32_t value) = 0;
    virtual void SetMarginTop(int32_t value) = 0;
    virtual void SetMarginBottom(int32_t value) = 0;
    virtual void SetMarginRight(int32_t value) = 0;

    // Whether the current page takes the element. A refused element that the page filed
    // among a line's members all the same sets absorbed; the page then holds it.
    virtual bool AcceptText(CRtfXmlText* text, bool& absorbed) = 0;
    // Files an accepted element with the document; false when that fails.
    virtual bool AddText(CRtfXmlText* text) = 0;
};
