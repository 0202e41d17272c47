#pragma once
#include "tests/support/fake_text_measurer.h"
#include "tests/xml2rtf/font_environment.h"
#include "xml2rtf/layout/line_builder.h"
#include "xml2rtf/model/xml_text.h"
#include "xml2rtf/reader/xml_parse.h"
#include "xml2rtf/rtf/document.h"
#include "xml2rtf/rtf/page.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// A document without a pdf2xml file and one page of it, measured with the fake measurer: at
// size 10 every byte is 6 units wide (13 / 2 per byte, the total truncated) and 13 high. The
// fixture owns every element it makes; the page is left without them at the end.
class LayoutTest : public ::testing::Test {
protected:
    ~LayoutTest() override { ClearPage(); }

    // The page without lines again; the elements stay the fixture's.
    void ClearPage()
    {
        delete m_page.m_pOrderedLines;
        m_page.m_pOrderedLines = nullptr;
        delete m_page.m_pLineBuilder;
        m_page.m_pLineBuilder = nullptr;
    }

    // An element of the page at the box, one word per text, in the document's first font.
    CRtfXmlText* Text(const CRect& box, std::initializer_list<std::string> words = {"ab"}, uint16_t size = 10)
    {
        auto text = std::make_unique<CRtfXmlText>();
        text->SetTextRect(box);
        text->m_nFontSize = size;
        text->m_page = &m_page;
        for (const std::string& run : words) {
            auto* word = new TRtfWord<void>(text.get());
            word->SetText(run);
            word->m_nFontSize = size;
            text->m_sentence.AddTail(word);
        }
        m_texts.push_back(std::move(text));
        return m_texts.back().get();
    }

    // An element made a line of the page's builder, as the builder makes lines.
    CRtfXmlText* Line(const CRect& box, std::initializer_list<std::string> words = {"ab"})
    {
        CRtfXmlText* line = Text(box, words);
        line->SetLayoutRect(box);
        Builder().Lines.AddTail(line);
        return line;
    }

    CRtfLineBuilder& Builder()
    {
        if (!m_page.m_pLineBuilder)
            m_page.m_pLineBuilder = new CRtfLineBuilder;
        return *m_page.m_pLineBuilder;
    }

    static std::vector<CRtfXmlText*> Elements(const DebugRtfXmlTextList* list)
    {
        std::vector<CRtfXmlText*> elements;
        for (DebugRtfXmlTextList::Position position = list ? list->GetHeadPosition() : nullptr; position;)
            elements.push_back(list->GetNext(position));
        return elements;
    }

    FontEnvironment m_fonts{{"Times New Roman"}};
    ScopedFakeMeasurer m_measurer;
    CRtfDocument m_document{nullptr};
    CRtfPage m_page{&m_document, 1};
    std::vector<std::unique_ptr<CRtfXmlText>> m_texts;
};
