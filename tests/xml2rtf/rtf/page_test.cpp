/*
 * Tests conversion from units to twips, the page's size, scale, margin and rotation setters, how
 * CRtfFile formats page geometry, and what a page deletes along with itself. XmlToTwips truncates
 * toward zero and returns the 32-bit minimum for anything out of range. A page with either edge
 * beyond 2375 reports a content scale below 1. CRtfPageScale makes that scale current for as long
 * as it lives, and twips and font sizes follow it. FormatPageGeometry writes document-wide
 * controls until the file has a page written, and section-wide controls after that.
 */
#include "xml2rtf/base/units.h"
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

// Example: 612 × 13.6666 = 8363.96, cut to 8363. 12 gives 163.999, cut to 163, so the factor is
// below 13.6667, which would give 164. Negatives truncate toward zero: -16 gives -218.67, so -218.
// 157133716 is the largest input whose product still fits in int32.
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

// The double overload truncates the same way: 115 × 13.6666 = 1571.66 gives 1571, -0.05 gives
// -0.68 and so 0, and -0.5 gives -6.83 and so -6. Any result out of range, NaN or infinity gives
// the minimum.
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

// A page built from just a number is 612 by 792 at the origin, with no margins, rotation, line
// builder, ordered lines, sections or shapes. A null first argument is accepted.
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

// A page beyond 2375 keeps its size, with everything on it, and is written scaled down by one
// factor, so that its larger edge is 2375; within 2375 the factor is 1.
TEST(RtfPage, LargerPagesKeepTheirSizeAndAreScaledToFit2375)
{
    struct Case {
        int32_t width;
        int32_t height;
        double scale;
    } cases[] = {
        {918, 1188, 1.0},           {2375, 2375, 1.0},          {3000, 2376, 2375.0 / 3000},
        {2376, 2375, 2375.0 / 2376}, {3337, 4379, 2375.0 / 4379}, {4750, 100, 0.5},
    };
    // Example: 3337 × 4379 has 4379 as its larger edge, so the factor is 2375 / 4379. 4750 × 100
    // gives 0.5, and 2375 square is exactly at the limit and keeps 1. In each case the rect keeps
    // the size that was set.
    for (const Case& c : cases) {
        CRtfPage page(nullptr, 1);
        page.SetHeight(c.height);
        page.SetWidth(c.width);
        EXPECT_EQ(page.m_rcPage, CRect(0, 0, c.width, c.height));
        EXPECT_DOUBLE_EQ(page.ContentScale(), c.scale) << c.width << " x " << c.height;
    }

    // Width and height are added to the edges set before them.
    CRtfPage page(nullptr, 1);
    page.SetLeft(10);
    page.SetTop(20);
    page.SetWidth(100);
    page.SetHeight(100);
    EXPECT_EQ(page.m_rcPage, CRect(10, 20, 110, 120));
    // With left 10, a width of kMax makes right 10 + kMax, which wraps to kMin + 9; such a page
    // keeps scale 1 and is not scaled down.
    page.SetWidth(kMax);
    EXPECT_EQ(page.m_rcPage.right, kMin + 9) << "the sum wraps, as 32-bit edges do";
    EXPECT_EQ(page.ContentScale(), 1.0);
}

// While such a page is written, twips and font sizes come out at its scale; outside, and on a
// page within the limit, as they are.
TEST(RtfPage, ScaledPageIsWrittenToFit)
{
    CRtfPage page(nullptr, 1);
    page.SetWidth(4750);
    page.SetHeight(2000);
    page.SetMarginLeft(30);
    page.SetMarginTop(70);
    CRtfFile file(nullptr, "");
    CRtfXmlText text;
    text.m_page = &page;
    TRtfWord<void> word(&text);
    word.SetText("w");
    word.m_nFontSize = 12;
    word.m_nHorzScale = 100;
    {
        const CRtfPageScale scale(page.ContentScale());
        EXPECT_EQ(CRtfPageScale::Current(), 0.5);
        // Traced at factor 0.5: width 4750 becomes 2375 units, 32458 twips, and height 2000
        // becomes 1000, 13666. Margin left 30 becomes 15, 204 twips. Margin top 70 is first
        // clamped to 50, then halved to 25, 341 twips.
        EXPECT_EQ(file.FormatPageGeometry(page), "\\paperw32458\\paperh13666\\margl204\\margr0\\margt341\\margb0\n");
        EXPECT_EQ(XmlToTwips(612), 4181);
        // Size 12 is written \fs12 here and \fs24 outside, so \fs is twice the size times the
        // factor. Size 1 gives \fs1.
        EXPECT_EQ(word.GetRtf(0, false), "\\fs12\\cf0\\f0\\charscalex100 {w}");
        word.m_nFontSize = 1;
        EXPECT_EQ(word.GetRtf(0, false), "\\fs1\\cf0\\f0\\charscalex100 {w}");
        CRtfPage within(nullptr, 2);
        // A nested scale replaces the outer one rather than multiplying it: this page's factor 1
        // brings 612 back to 8363. Once both scopes end, the factor is 1 again.
        const CRtfPageScale inner(within.ContentScale());
        EXPECT_EQ(XmlToTwips(612), 8363);
    }
    EXPECT_EQ(CRtfPageScale::Current(), 1.0);
    EXPECT_EQ(XmlToTwips(612), 8363);
    word.m_nFontSize = 12;
    EXPECT_EQ(word.GetRtf(0, false), "\\fs24\\cf0\\f0\\charscalex100 {w}");
}

// Margins are clamped to 50 as if unsigned: -5 and kMin read as huge unsigned numbers and so also
// become 50, as do 51 and kMax.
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

// Only 0, 90, 180 and 270 are kept; any other angle, including 360 and -90, is stored as 0.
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

// Margin bottom 70 is clamped to 50, giving margb683, while left 10 gives 136 and right 30 gives
// 409. Once m_bPageWritten is set, the same values come out as section controls with no trailing
// newline. A fresh page gives 612 × 792 in twips with zero margins.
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
    // The counter is held by reference, so it must outlive every word; the test declares it
    // outside the page's scope.
    explicit CountedWord(CRtfXmlText* element, int& deleted) : TRtfWord<void>(element), m_deleted(deleted) {}
    ~CountedWord() override { ++m_deleted; }
    int& m_deleted;
};

// Returns a new element whose sentence holds one counted word, so deleting the element shows up in
// the count.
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
    // Five deletions: the first line, its two members, the second line and the rotated text. The
    // line shared with the ordered list is not counted a second time.
    EXPECT_EQ(deleted, 5);
}

} // namespace
