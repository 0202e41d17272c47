#pragma once
// Rotated text elements on one unrotated page, with colour and font tables of their own, and the
// process-wide placement of rotated text cleared before and after each test.
#include "tests/xml2rtf/font_environment.h"
#include "xml2rtf/model/color_table.h"
#include "xml2rtf/model/font_table.h"
#include "xml2rtf/model/xml_text.h"
#include "xml2rtf/rtf/page.h"
#include "xml2rtf/rtf/rotated_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Boxes in failure messages as their four edges.
inline void PrintTo(const CRect& rect, std::ostream* out)
{
    *out << "(" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << ")";
}

class RotatedTextTest : public ::testing::Test {
protected:
    RotatedTextTest() { g_rotatedText = {}; }
    ~RotatedTextTest() override { g_rotatedText = {}; }

    // An element of the page turned by the rotation, with the Angle attribute and one word.
    CRtfXmlText* Add(int32_t rotation, int32_t angle, const CRect& box, const std::string& text = "Text")
    {
        auto element = std::make_unique<CRtfXmlText>();
        element->SetTextRect(box);
        element->m_nRotation = rotation;
        element->m_nAngle = angle;
        element->m_page = &m_page;
        element->m_pColorTable = &m_colors;
        element->m_pFontTable = &m_fontTable;
        auto* word = new TRtfWord<void>(element.get());
        word->SetText(text);
        word->m_nHorzScale = 100;
        element->m_sentence.AddTail(word);
        m_elements.push_back(std::move(element));
        return m_elements.back().get();
    }

    FontEnvironment m_fonts{{"Times New Roman", "Arial"}};
    CRtfPage m_page{nullptr, 1};
    CRtfColorTable m_colors;
    CRtfFontTable m_fontTable;

private:
    std::vector<std::unique_ptr<CRtfXmlText>> m_elements;
};
