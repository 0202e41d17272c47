/*
 * Tests TRtfFlowingText, which turns bands of lines into sections of columns with AddFlow and
 * stretches the section rectangles over the page's text area with FixSectionRects. It then writes
 * the sections with FormatSectionBreak between them. The fixture gives a document that owns one
 * 600 by 800 page with margins 20, 30, 40 and 10. Written geometry comes out in twips: 600 as
 * 8199, 800 as 10933, 20 as 273 and 40 as 546. Sections come either from AddFlow on a band or
 * directly from AddSection.
 */
#include "tests/xml2rtf/layout/text_elements.h"
#include "xml2rtf/layout/flowing_text.h"
#include "xml2rtf/layout/paragraphs.h"
#include "xml2rtf/layout/section.h"
#include "xml2rtf/rtf/document.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using layouttest::TextElements;
using layouttest::WordRtf;

// Ends the paragraph and starts a new section with no page break; every section break begins with
// this.
const std::string kBreak = "\\pard\\sect\\sectd\\sbknone";

std::vector<CRect> SectionRects(const TRtfFlowingText& flow)
{
    std::vector<CRect> rects;
    for (TRtfFlowingText::SectionList::Position p = flow.m_sections.GetHeadPosition(); p;)
        rects.push_back(flow.m_sections.GetNext(p)->m_rect);
    return rects;
}

class FlowingTextTest : public ::testing::Test {
protected:
    CRtfDocument m_document{nullptr};
    // Not owning; the document holds the page.
    CRtfPage* m_page = nullptr;
    TextElements m_texts;

    void SetUp() override
    {
        m_document.m_pPage = std::make_unique<CRtfPage>(&m_document, 1);
        m_page = m_document.m_pPage.get();
        m_page->SetWidth(600);
        m_page->SetHeight(800);
        m_page->SetMarginLeft(20);
        m_page->SetMarginTop(30);
        m_page->SetMarginRight(40);
        m_page->SetMarginBottom(10);
    }

    // A section of one column holding one line.
    CRtfSection* AddSection(TRtfFlowingText& flow, const CRect& line, int32_t bottom)
    {
        // The band gives its one line to the new section; the bottom is then set by hand, so
        // FixSectionRects has a given bottom to keep or replace.
        DebugRtfXmlTextList band;
        TextElements::Fill(band, {m_texts.Add(line)});
        auto* section = new CRtfSection(&band);
        section->m_rect.bottom = bottom;
        flow.m_sections.AddTail(section);
        return section;
    }
};

TEST_F(FlowingTextTest, FirstBandOpensASection)
{
    TRtfFlowingText& flow = m_page->m_flowingText;
    DebugRtfXmlTextList band;
    // A null or empty band opens no section.
    EXPECT_EQ(flow.AddFlow(nullptr, nullptr, m_page), 0);
    EXPECT_EQ(flow.AddFlow(&band, nullptr, m_page), 0);
    EXPECT_TRUE(flow.m_sections.IsEmpty());

    // One band with two lines side by side opens one section of two columns, which is both the
    // first and the last section.
    TextElements::Fill(band, {m_texts.Add(CRect(20, 40, 200, 52)), m_texts.Add(CRect(300, 40, 500, 52))});
    EXPECT_EQ(flow.AddFlow(&band, nullptr, m_page), 1);
    ASSERT_EQ(flow.m_sections.GetCount(), 1);
    EXPECT_EQ(flow.m_sections.GetHead()->m_columns.GetCount(), 2);
    EXPECT_TRUE(flow.IsFirstMultiColumn());
    EXPECT_TRUE(flow.IsLastMultiColumn());
}

TEST_F(FlowingTextTest, WiderBandWhollyBelowAndOverlappingOpensASection)
{
    TRtfFlowingText& flow = m_page->m_flowingText;
    DebugRtfXmlTextList first;
    TextElements::Fill(first, {m_texts.Add(CRect(20, 40, 560, 52))});
    ASSERT_EQ(flow.AddFlow(&first, nullptr, m_page), 1);

    DebugRtfXmlTextList band;
    // The second band starts where the first ends (52) and has two columns, so it opens a second
    // section whose rectangle is the union of its lines.
    TextElements::Fill(band, {m_texts.Add(CRect(20, 60, 200, 72)), m_texts.Add(CRect(300, 52, 500, 72))});
    EXPECT_EQ(flow.AddFlow(&band, nullptr, m_page), 1);
    ASSERT_EQ(flow.m_sections.GetCount(), 2);
    EXPECT_FALSE(flow.IsFirstMultiColumn());
    EXPECT_TRUE(flow.IsLastMultiColumn());
    EXPECT_EQ(SectionRects(flow), (std::vector<CRect>{{20, 40, 560, 52}, {20, 52, 500, 72}}));
}

TEST_F(FlowingTextTest, SectionRectsCoverTheTextArea)
{
    TRtfFlowingText flow;
    AddSection(flow, CRect(100, 200, 300, 212), 0);
    AddSection(flow, CRect(100, 300, 300, 312), 450);
    AddSection(flow, CRect(100, 500, 300, 512), 520);
    // The first section moves up to the top margin (30), and every section takes 20 and 560 as its
    // sides; the first one's bottom of 0 becomes 770.
    EXPECT_EQ(flow.FixSectionRects(m_page), 1);
    // The first runs from the top margin; its bottom, 0, becomes the text area's bottom.
    EXPECT_EQ(SectionRects(flow), (std::vector<CRect>{{20, 30, 560, 770}, {20, 770, 560, 450}, {20, 450, 560, 520}}));

    TRtfFlowingText kept;
    // A bottom already set is kept.
    AddSection(kept, CRect(100, 200, 300, 212), 212);
    kept.FixSectionRects(m_page);
    EXPECT_EQ(SectionRects(kept), (std::vector<CRect>{{20, 30, 560, 212}}));
}

TEST_F(FlowingTextTest, SectionBreakCarriesTheGeometryAfterTheFirstPage)
{
    TRtfFlowingText flow;
    m_page->m_bFirstPage = true;
    // Only a page after the first repeats its width, height and side margins in each section
    // break.
    EXPECT_EQ(flow.FormatSectionBreak(m_page), kBreak);
    m_page->m_bFirstPage = false;
    EXPECT_EQ(flow.FormatSectionBreak(m_page), kBreak + "\\pgwsxn8199\\pghsxn10933\\marglsxn273\\margrsxn546");
}

TEST_F(FlowingTextTest, WriteJoinsSectionsWithBreaksAndNoneAfterTheLast)
{
    TRtfFlowingText& flow = m_page->m_flowingText;
    CRtfSection* top = AddSection(flow, CRect(20, 30, 300, 42), 42);
    CRtfSection* bottom = AddSection(flow, CRect(20, 42, 300, 54), 54);
    // A line height of 12 units gives \sl-163.
    const std::string one = "\\pard\\li0\\ri0\\sl-163\\slmult0 " + WordRtf(top->m_columns.GetHead()->m_texts.GetHead()) +
                            "\\par";
    const std::string two = "\\pard\\li0\\ri0\\sl-163\\slmult0 " +
                            WordRtf(bottom->m_columns.GetHead()->m_texts.GetHead()) + "\\par";
    m_page->m_bFirstPage = true;
    // A break follows a section only when another section comes after it.
    EXPECT_EQ(flow.Write(&m_document), one + kBreak + two);
    m_page->m_bFirstPage = false;
    EXPECT_EQ(flow.Write(&m_document), one + kBreak + "\\pgwsxn8199\\pghsxn10933\\marglsxn273\\margrsxn546" + two);

    TRtfFlowingText empty;
    // An empty flow writes nothing, and so does a document without a page.
    EXPECT_EQ(empty.Write(&m_document), "");
    EXPECT_FALSE(empty.IsFirstMultiColumn());
    CRtfDocument pageless(nullptr);
    EXPECT_EQ(flow.Write(&pageless), "");
}

TEST_F(FlowingTextTest, PageWithoutTextHasOneEmptySectionAndWritesNothing)
{
    // BuildLayout on a page with no text creates one section with one column and returns true; a
    // second call returns false, and the section writes no text.
    EXPECT_TRUE(m_page->BuildLayout());
    ASSERT_EQ(m_page->m_flowingText.m_sections.GetCount(), 1);
    EXPECT_EQ(m_page->m_flowingText.m_sections.GetHead()->m_columns.GetCount(), 1);
    EXPECT_FALSE(m_page->BuildLayout()) << "a page that has a section gets no second one";
    m_page->m_bFirstPage = true;
    EXPECT_EQ(m_page->m_flowingText.Write(&m_document), "");
}

} // namespace
