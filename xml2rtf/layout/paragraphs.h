#pragma once
#include "platform/point.h"
#include "platform/rect.h"
#include "xml2rtf/base/safe_handle.h"
#include "xml2rtf/base/safe_list.h"

#include <cstdint>
#include <string>

class CRtfPage;
class CRtfXmlText;

// A vertical run of text elements written one paragraph each: a column of a section, or the
// stacked pieces in a cell of a table row. It refers to its elements, it does not own them.
class CRtfParagraphs {
public:
    // Vertical gaps are written as empty paragraphs of this height, in pdf2xml units.
    static constexpr int32_t kGapStep = 16;

    CRtfParagraphs() = default;
    // The one element, not its member lines; the rectangle is its layout rectangle.
    explicit CRtfParagraphs(TSafeHandle<CRtfXmlText> block);
    virtual ~CRtfParagraphs() = default;
    CRtfParagraphs(const CRtfParagraphs&) = delete;
    CRtfParagraphs& operator=(const CRtfParagraphs&) = delete;

    // Appends the element and unites the rectangle with its layout rectangle; 1.
    int32_t AddText(TSafeHandle<CRtfXmlText> text);
    // Takes the element when its vertical centre lies above the group's bottom, uniting the
    // rectangle with its text rectangle.
    bool TryAddText(TSafeHandle<CRtfXmlText> text);

    // Every element as a paragraph, from the group's top-left corner down.
    std::string Write(TSafeHandle<CRtfPage> page);
    // One element: the empty paragraphs of the gap above it, then its own paragraph (or table
    // row). The cursor's y moves to the element's bottom.
    std::string WriteLine(TSafeHandle<CRtfXmlText> text, CPoint& cursor);
    // The word RTF of every element, member lines left out.
    std::string GetText() const;

    CRect& Rect() { return m_rect; }
    const CRect& Rect() const { return m_rect; }
    void SetLeft(int32_t left) { m_rect.left = left; }
    void SetTop(int32_t top) { m_rect.top = top; }
    void SetRight(int32_t right) { m_rect.right = right; }
    void SetBottom(int32_t bottom) { m_rect.bottom = bottom; }

    DebugRtfXmlTextList m_texts;
    CRect m_rect;
};
