#pragma once
// Text elements made by hand for layout tests; the set owns them, as a page would.
#include "xml2rtf/layout/paragraphs.h"
#include "xml2rtf/layout/section.h"
#include "xml2rtf/model/xml_text.h"

#include <memory>
#include <string>
#include <vector>

namespace layouttest {

class TextElements {
public:
    // An element whose text and layout rectangles are the box, with one word of the text.
    CRtfXmlText* Add(const CRect& box, const std::string& text = "x", uint8_t style = 0)
    {
        auto element = std::make_unique<CRtfXmlText>();
        element->SetTextRect(box);
        element->SetLayoutRect(box);
        if (!text.empty()) {
            auto* word = new TRtfWord<void>(element.get());
            word->SetText(text);
            word->m_nHorzScale = 100;
            word->m_nStyle = style;
            element->m_sentence.AddTail(word);
        }
        m_elements.push_back(std::move(element));
        return m_elements.back().get();
    }

    // A list of the given elements, in order.
    static void Fill(DebugRtfXmlTextList& list, std::initializer_list<CRtfXmlText*> elements)
    {
        for (CRtfXmlText* element : elements)
            list.AddTail(element);
    }

private:
    std::vector<std::unique_ptr<CRtfXmlText>> m_elements;
};

// The rectangles of a section's columns, left to right.
inline std::vector<CRect> ColumnRects(const CRtfSection& section)
{
    std::vector<CRect> rects;
    for (CRtfSection::ColumnPosition p = section.m_columns.GetHeadPosition(); p;)
        rects.push_back(section.m_columns.GetNext(p)->Rect());
    return rects;
}

// What the line writer makes of an element without member lines: its words' RTF.
inline std::string WordRtf(const CRtfXmlText* element)
{
    return element->m_sentence.GetRtf(0, false);
}

} // namespace layouttest
