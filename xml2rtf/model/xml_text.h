#pragma once
#include "platform/point.h"
#include "platform/rect.h"
#include "xml2rtf/base/safe_handle.h"
#include "xml2rtf/base/safe_list.h"
#include "xml2rtf/model/sentence.h"

#include <cstdint>
#include <string>
#include <vector>

class CRtfPage;
class CRtfParagraphs;
class CRtfColorTable;
class CRtfFontTable;

// Whether a rotation of an element or a page (0, 90, 180 or 270 degrees) turns it at all.
constexpr bool IsRotated(int32_t rotation)
{
    return rotation == 90 || rotation == 180 || rotation == 270;
}

// One text element of a pdf2xml page: its box, rotation, font, colour, size and words. During
// layout it can become a line, with a layout rectangle and the elements joined into it.
class CRtfXmlText {
public:
    // Marks of the layout; a mark is set once and never cleared.
    static constexpr uint32_t kOrdered = 0x04;
    static constexpr uint32_t kPlaced = 0x08;
    static constexpr uint32_t kInBand = 0x40;
    static constexpr uint32_t kRaisedOrLowered = 0x80;
    static constexpr uint32_t kTableRow = 0x100;

    CRtfXmlText();
    // Deletes the words and the member list object, not the members.
    virtual ~CRtfXmlText();
    CRtfXmlText(const CRtfXmlText&) = delete;
    CRtfXmlText& operator=(const CRtfXmlText&) = delete;

    // 2 gives 180, 3 gives 270, 4 gives 90, any other code 0.
    void SetDirection(int32_t direction);

    CRect GetTextRect() const { return m_rcText; }
    CRect& TextRect() { return m_rcText; }
    void SetTextRect(int32_t left, int32_t top, int32_t right, int32_t bottom) { m_rcText = CRect(left, top, right, bottom); }
    void SetTextRect(const CRect& rect) { m_rcText = rect; }
    CRect& LayoutRect() { return m_rcLayout; }
    void SetLayoutRect(int32_t left, int32_t top, int32_t right, int32_t bottom) { m_rcLayout = CRect(left, top, right, bottom); }
    void SetLayoutRect(const CRect& rect) { m_rcLayout = rect; }

    // The text of the element's own words; members are not included.
    std::string GetText() const { return m_sentence.GetText(); }

    // Line writer, the pieces of a line: an unrotated line's RTF (the cursor's x is the left
    // edge of the column); 1 superscript, 2 subscript, 0 neither against the previous piece;
    // the blanks of the gap after the previous piece, or without one a tab stop; link markup
    // as hyperlink fields.
    std::string WriteLine(const CPoint& cursor);
    int32_t IsSuperOrSubscript(TSafeHandle<CRtfXmlText> previous) const;
    // The line's pieces from left to right as the line writer writes them: the line and the
    // members not yet placed, marked placed when asked.
    std::vector<CRtfXmlText*> PiecesLeftToRight(bool place);
    std::string FormatGap(TSafeHandle<CRtfXmlText> previous, int32_t lineStartX, bool& tab, bool& blanks,
                          int32_t& count) const;
    std::string ConvertLinks(const std::string& text) const;

    // Line writer: the element's RTF at the cursor of its paragraph group; empty without a page.
    std::string WriteRtf(const CPoint& cursor);

    // Rotated text as a WordArt shape: its RTF, empty when the element gets no box; and that
    // box in twips, placed after the previous rotated text.
    std::string WriteRotated();
    CRect GetRotatedGeometry();
    // The angle the WordArt is turned by: the Angle attribute, or 90 for text turned by 90
    // degrees whose Angle is 0.
    int32_t WordArtAngle() const;

    // Element paragraph forms of layout modes 1 to 3, each of the element with its members: a
    // frame per element at its own place on the page; one paragraph with link fields; one
    // paragraph of plain runs with links reduced to their text. Each sets out and is true.
    bool WriteFrame(std::string& out);
    bool WriteParagraph(std::string& out);
    bool WritePlainParagraph(std::string& out);
    // The text with link markup reduced to the links' visible text.
    static void StripLinks(std::string& out, const std::string& in);

    // Line joining and font fitting.
    // Joins the element into this line's members: its position there, or none, with where set
    // to 1 (it lies above the line) or 2 (below, or far to its left) in some refusals.
    DebugRtfXmlTextList::Position JoinLine(TSafeHandle<CRtfXmlText> text, int32_t* where);
    void MeasureText(int32_t& width, int32_t& height) const;
    // The line's pieces are stacked and are written as a two-cell table row.
    bool IsStacked() const;
    bool IsSpreadSpacing() const;
    int32_t SetWordFlags(const uint8_t* style);
    int32_t DecreaseFontSize(int32_t n);

    // Decorations: a path one unit high inside this line's box becomes the underline of the
    // line's words or of its members' words (true). The flag is handed on and not used.
    bool TestDecoration(const CRect& path, uint8_t flag);
    bool TakeDecoration(const CRect& path, uint8_t flag);

    // In pdf2xml units: right = left + width, bottom = top + height.
    CRect m_rcText;
    // The page that accepted the element.
    TSafeHandle<CRtfPage> m_page;
    // 0, 90, 180 or 270 degrees.
    int32_t m_nRotation = 0;
    CRtfSentence m_sentence;
    // RTF font and colour numbers.
    int32_t m_nFontIndex = 0;
    int32_t m_nColorIndex = 0;
    uint16_t m_nFontSize = 10;
    // The line's box: the text rectangle united with those of its members.
    CRect m_rcLayout;
    // The elements joined into this line, in joining order; made by the first join. The
    // members themselves belong to the page.
    TSafeHandle<DebugRtfXmlTextList> m_members;
    uint32_t m_nFlags = 0;
    // The column this line went to in the section merge.
    TSafeHandle<TNode<CRtfParagraphs>> m_columnLink;
    // Top of the paragraph written for this line.
    int32_t m_nParagraphTop = 0;
    // The Angle attribute of the text line.
    int32_t m_nAngle = 0;
    // The tables of the document that owns the page; set by the reader.
    CRtfColorTable* m_pColorTable = nullptr;
    CRtfFontTable* m_pFontTable = nullptr;
};
