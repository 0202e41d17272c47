#pragma once
#include "platform/rect.h"
#include "xml2rtf/base/safe_handle.h"
#include "xml2rtf/base/safe_list.h"
#include "xml2rtf/layout/flowing_text.h"

#include <cstdint>
#include <string>
#include <vector>

class CRtfDocument;
class CRtfFontTable;
class CRtfLine;
class CRtfLineBuilder;
class CRtfShpObject;
class CRtfXmlText;

// Drawing objects handed to a page, in capture order; the array owns none of them.
using CRtfShapeArray = std::vector<CRtfShpObject*>;

// One page of the document while it is converted: its geometry from the pdf2xml file, the
// text elements its line builder filed, its sections (layout mode 0) and its drawing objects.
class CRtfPage {
public:
    // The largest right or bottom edge a page is written with, and the largest margin. A larger
    // page is written scaled down to fit, with all it holds.
    static constexpr int32_t kMaxEdge = 2375;
    static constexpr int32_t kMaxMargin = 50;

    CRtfPage(TSafeHandle<CRtfDocument> document, int32_t number);
    // Deletes the page's text elements with the line builder and the ordered line list; the
    // drawing objects stay with the shape list.
    ~CRtfPage();
    CRtfPage(const CRtfPage&) = delete;
    CRtfPage& operator=(const CRtfPage&) = delete;

    // Geometry from the page line and margin line.
    void SetTop(int32_t top) { m_rcPage.top = top; }
    void SetLeft(int32_t left) { m_rcPage.left = left; }
    void SetWidth(int32_t width);
    void SetHeight(int32_t height);
    // 90, 180 and 270 are taken, anything else is 0.
    void SetRotation(int32_t angle);
    // Each margin is at most 50; compared unsigned, so a negative one becomes 50.
    void SetMarginLeft(int32_t value);
    void SetMarginTop(int32_t value);
    void SetMarginRight(int32_t value);
    void SetMarginBottom(int32_t value);

    int32_t Width() const { return m_rcPage.Width(); }
    int32_t Height() const { return m_rcPage.Height(); }

    // The factor that brings the page within 2375 units: 2375 over its larger edge when that
    // is beyond, else 1. The layout works in the page's own units; the RTF is scaled.
    double ContentScale() const;

    // Layout mode 0: orders the lines, cuts them into bands and those into sections; gives a
    // page without any section one empty section (then true).
    bool BuildLayout();

    // The RTF of the drawing objects, in capture order: those that must stand behind the text
    // for the page's shape layer, the drawings that cover no text for the body (LibreOffice
    // stacks a header's shapes over the body's behind the text, so pictures stay in the layer).
    void WriteShapes(std::string& layer, std::string& body) const;
    // The rotated texts as shapes, in reading order; empty without a line builder.
    std::string WriteRotatedTexts();

    // Line builder and text acceptance.
    int32_t AddText(TSafeHandle<CRtfXmlText> text);
    int32_t AcceptText(TSafeHandle<CRtfXmlText> text, int32_t& absorbed);
    bool IsContained(TSafeHandle<CRtfXmlText> a, TSafeHandle<CRtfXmlText> b, CRect& ra, CRect& rb,
                     CRect& intersection);
    bool IsStrongOverlap(TSafeHandle<CRtfXmlText> a, TSafeHandle<CRtfXmlText> b, CRect& ra, CRect& rb,
                         CRect& intersection);

    // Reading order and bands.
    TSafeHandle<DebugRtfXmlTextList> SortLinesByTop();
    int32_t BuildFlow(TSafeHandle<DebugRtfXmlTextList> lines);
    void GatherBand(DebugRtfXmlTextList::Position& position, TSafeHandle<DebugRtfXmlTextList> lines,
                    DebugRtfXmlTextList& band);
    std::string GetXmlFileName() const;

    // Drawing objects and the underlines among them.
    int32_t AddShapes(const CRtfShapeArray& shapes);
    bool AbsorbUnderline(TSafeHandle<CRtfLine> path);

    int32_t m_nNumber;
    // In pdf2xml units; the reader changes only its edges, right and bottom through the setters.
    CRect m_rcPage{0, 0, 612, 792};
    // Left, top, right, bottom, in pdf2xml units.
    CRect m_rcMargins;
    int32_t m_nRotation = 0;
    TSafeHandle<CRtfDocument> m_document;
    // The fonts the layout measures in: the document's; none without a document.
    const CRtfFontTable* m_pFontTable = nullptr;
    // Made by the first AddText.
    CRtfLineBuilder* m_pLineBuilder = nullptr;
    // No page was written to the RTF file before this one; set when the page is written.
    bool m_bFirstPage = false;
    TRtfFlowingText m_flowingText;
    CRtfShapeArray m_shapes;
    // The lines from top to bottom, made by BuildLayout.
    DebugRtfXmlTextList* m_pOrderedLines = nullptr;

private:
    void DeleteTexts();
};
