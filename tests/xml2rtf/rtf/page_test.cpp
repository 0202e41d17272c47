#include "xml2rtf/layout/line_builder.h"
#include "xml2rtf/model/xml_text.h"
#include "xml2rtf/rtf/page.h"
#include "xml2rtf/rtf/rtf_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

TEST(XmlToTwips, MultipliesBy13Point6666AndTruncatesTowardZero)
{
    struct Case {
        int32_t units;
        int32_t twips;
    } cases[] = {
        {0, 0},           {1, 13},         {12, 163},       {16, 218},       {50, 683},
        {612, 8363},      {792, 10823},    {918, 12545},    {1188, 16235},   {2375, 32458},
        {-1, -13},        {-16, -218},     {157133716, 2147483643},
        // Beyond the 32-bit range the conversion gives the integer minimum.
        {157133717, kMin}, {kMax, kMin},   {-157133717, kMin}, {kMin, kMin},
    };
    for (const Case& c : cases)
        EXPECT_EQ(XmlToTwips(c.units), c.twips) << c.units;
}

TEST(XmlToTwips, DoubleValues)
{
    EXPECT_EQ(XmlToTwipsD(100 * 1.15), 1571);
    EXPECT_EQ(XmlToTwipsD(20 * 1.15), 314);
    EXPECT_EQ(XmlToTwipsD(-0.05), 0);
    EXPECT_EQ(XmlToTwipsD(-0.5), -6);
    EXPECT_EQ(XmlToTwipsD(1e12), kMin);
    EXPECT_EQ(XmlToTwipsD(std::nan("")), kMin);
    EXPECT_EQ(XmlToTwipsD(std::numeric_limits<double>::infinity()), kMin);
}

TEST(RtfPage, Defaults)
{
    CRtfPage page(nullptr, 7);
    EXPECT_EQ(page.m_nNumber, 7);
    EXPECT_EQ(page.m_rcPage, CRect(0, 0, 612, 792));
    EXPECT_EQ(page.m_rcMargins, CRect());
    EXPECT_EQ(page.m_nRotation, 0);
    EXPECT_FALSE(page.m_bFirstPage);
    EXPECT_EQ(page.m_pLineBuilder, nullptr);
    EXPECT_EQ(page.m_pOrderedLines, nullptr);
    EXPECT_TRUE(page.m_flowingText.m_sections.IsEmpty());
    EXPECT_TRUE(page.m_shapes.empty());
}

// A page beyond 2375 is scaled down by one factor, so that its larger edge is 2375; within
// 2375 it stays as given.
TEST(RtfPage, LargerPagesAreScaledToFit2375)
{
    struct Case {
        int32_t width;
        int32_t height;
        CRect rect;
        double scale;
    } cases[] = {
        {918, 1188, {0, 0, 918, 1188}, 1.0},
        {2375, 2375, {0, 0, 2375, 2375}, 1.0},
        {3000, 2376, {0, 0, 2375, 1881}, 2375.0 / 3000},
        {2376, 2375, {0, 0, 2375, 2374}, 2375.0 / 2376},
        {3337, 4379, {0, 0, 1809, 2375}, 2375.0 / 4379},
        {4750, 100, {0, 0, 2375, 50}, 0.5},
    };
    for (const Case& c : cases) {
        CRtfPage page(nullptr, 1);
        page.SetHeight(c.height);
        page.SetWidth(c.width);
        EXPECT_EQ(page.m_rcPage, c.rect) << c.width << " x " << c.height;
        EXPECT_DOUBLE_EQ(page.ContentScale(), c.scale) << c.width << " x " << c.height;
    }

    // Width and height are added to the edges set before them.
    CRtfPage page(nullptr, 1);
    page.SetLeft(10);
    page.SetTop(20);
    page.SetWidth(100);
    page.SetHeight(100);
    EXPECT_EQ(page.m_rcPage, CRect(10, 20, 110, 120));
    page.SetWidth(kMax);
    EXPECT_EQ(page.m_rcPage.right, kMin + 9) << "the sum wraps, as 32-bit edges do";
    EXPECT_EQ(page.ContentScale(), 1.0);
}

// What the page holds is scaled with it: margins (after their limit of 50), the boxes of
// elements and their font sizes, which stay at least 1.
TEST(RtfPage, ScaledPageScalesMarginsAndElements)
{
    CRtfPage page(nullptr, 1);
    page.SetHeight(1000);
    page.SetWidth(4750);
    page.SetMarginLeft(30);
    page.SetMarginTop(70);
    page.SetMarginRight(-5);
    page.SetMarginBottom(3);
    EXPECT_EQ(page.m_rcMargins, CRect(15, 25, 25, 1));

    CRtfXmlText text;
    text.SetTextRect(101, 200, 4001, 231);
    text.m_nFontSize = 12;
    for (uint16_t size : {12, 3, 1}) {
        auto* word = new TRtfWord<void>(&text);
        word->m_nFontSize = size;
        text.m_sentence.AddTail(word);
    }
    page.FitToPage(text);
    EXPECT_EQ(text.GetTextRect(), CRect(50, 100, 2000, 115));
    EXPECT_EQ(text.m_nFontSize, 6);
    std::vector<uint16_t> sizes;
    for (CRtfSentence::Position p = text.m_sentence.GetHeadPosition(); p;)
        sizes.push_back(text.m_sentence.GetNext(p)->m_nFontSize);
    EXPECT_EQ(sizes, (std::vector<uint16_t>{6, 2, 1}));

    CRtfPage within(nullptr, 2);
    within.SetWidth(2375);
    within.SetMarginLeft(30);
    text.SetTextRect(101, 200, 4001, 231);
    within.FitToPage(text);
    EXPECT_EQ(text.GetTextRect(), CRect(101, 200, 4001, 231));
    EXPECT_EQ(text.m_nFontSize, 6);
    EXPECT_EQ(within.m_rcMargins.left, 30);
}

TEST(RtfPage, MarginsAtMost50ComparedUnsigned)
{
    struct Case {
        int32_t value;
        int32_t stored;
    } cases[] = {{0, 0}, {49, 49}, {50, 50}, {51, 50}, {70, 50}, {-5, 50}, {kMin, 50}, {kMax, 50}};
    for (const Case& c : cases) {
        CRtfPage page(nullptr, 1);
        page.SetMarginLeft(c.value);
        page.SetMarginTop(c.value);
        page.SetMarginRight(c.value);
        page.SetMarginBottom(c.value);
        EXPECT_EQ(page.m_rcMargins, CRect(c.stored, c.stored, c.stored, c.stored)) << c.value;
    }
}

TEST(RtfPage, RotationIsAQuarterTurnOrNone)
{
    struct Case {
        int32_t angle;
        int32_t stored;
    } cases[] = {{0, 0}, {90, 90}, {180, 180}, {270, 270}, {45, 0}, {360, 0}, {-90, 0}};
    for (const Case& c : cases) {
        CRtfPage page(nullptr, 1);
        page.SetRotation(c.angle);
        EXPECT_EQ(page.m_nRotation, c.stored) << c.angle;
    }
}

TEST(RtfPage, GeometryDocumentWideFirstThenSectionWide)
{
    CRtfPage page(nullptr, 1);
    page.SetWidth(918);
    page.SetHeight(1188);
    page.SetMarginLeft(10);
    page.SetMarginTop(20);
    page.SetMarginRight(30);
    page.SetMarginBottom(70);
    CRtfFile file(nullptr, "");
    EXPECT_EQ(file.FormatPageGeometry(page), "\\paperw12545\\paperh16235\\margl136\\margr409\\margt273\\margb683\n");
    file.m_bPageWritten = true;
    EXPECT_EQ(file.FormatPageGeometry(page),
              "\\pgwsxn12545\\pghsxn16235\\marglsxn136\\margrsxn409\\margtsxn273\\margbsxn683");

    CRtfPage plain(nullptr, 2);
    file.m_bPageWritten = false;
    EXPECT_EQ(file.FormatPageGeometry(plain), "\\paperw8363\\paperh10823\\margl0\\margr0\\margt0\\margb0\n");
}

} // namespace

namespace {

// A word that counts its deletions, so a test sees which elements went with the page.
struct CountedWord : TRtfWord<void> {
    explicit CountedWord(CRtfXmlText* element, int& deleted) : TRtfWord<void>(element), m_deleted(deleted) {}
    ~CountedWord() override { ++m_deleted; }
    int& m_deleted;
};

CRtfXmlText* CountedText(int& deleted)
{
    auto* text = new CRtfXmlText;
    text->m_sentence.AddTail(new CountedWord(text, deleted));
    return text;
}

TEST(RtfPage, TextsGoWithThePage)
{
    int deleted = 0;
    {
        CRtfPage page(nullptr, 1);
        page.m_pLineBuilder = new CRtfLineBuilder;
        CRtfXmlText* line = CountedText(deleted);
        auto* members = new DebugRtfXmlTextList;
        members->AddTail(CountedText(deleted));
        members->AddTail(CountedText(deleted));
        line->m_members = members;
        page.m_pLineBuilder->Lines.AddTail(line);
        page.m_pLineBuilder->Lines.AddTail(CountedText(deleted));
        page.m_pLineBuilder->RotatedTexts.AddTail(CountedText(deleted));
        // The ordered list refers to the same lines.
        page.m_pOrderedLines = new DebugRtfXmlTextList;
        page.m_pOrderedLines->AddTail(line);
    }
    EXPECT_EQ(deleted, 5);
}

} // namespace
