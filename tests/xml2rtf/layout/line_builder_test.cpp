/*
 * Checks how CRtfPage::AddText files elements with the page's line builder. Upright elements go to
 * Lines, either joining the last line or starting a new one, while turned elements go to
 * RotatedTexts. Slivers, a null element, or a missing document or page are refused. After each
 * call the cases read the builder's lists, the element's text and layout boxes, its members and
 * the font size that filing fits.
 */
#include "tests/xml2rtf/layout/layout_fixture.h"

namespace {

using LineBuilder = LayoutTest;

// On the 612 × 792 page, an element 60 wide and 12 high at (100, 200). Elements come as the page
// is displayed: upright ones are lines on any page, turned ones rotated texts at their place,
// with the extent of their words, 13 × 13.
TEST_F(LineBuilder, RotationsDecideBetweenLinesAndRotatedTexts)
{
    const CRect box(100, 200, 160, 212);
    const CRect line = box;
    // 13 × 13 at the box's top-left corner: at size 10 the word "ab" is two bytes of 6.5 units, so
    // 13 wide, and 13 high.
    const CRect turned(100, 200, 113, 213);
    struct Case {
        int32_t page;
        int32_t element;
        bool isLine;
        CRect placed;
    } cases[] = {
        {0, 0, true, line},     {0, 90, false, turned},   {0, 180, false, turned},   {0, 270, false, turned},
        {90, 0, true, line},    {90, 90, false, turned},  {90, 180, false, turned},  {90, 270, false, turned},
        {180, 0, true, line},   {180, 90, false, turned}, {180, 180, false, turned}, {180, 270, false, turned},
        {270, 0, true, line},   {270, 90, false, turned}, {270, 180, false, turned}, {270, 270, false, turned},
    };
    // Only the element's rotation picks the list; across all sixteen pairs, the page's rotation
    // changes nothing.
    for (const Case& c : cases) {
        // A fresh page per case keeps each builder's lists down to the one element being filed.
        CRtfPage page(&m_document, 1);
        page.m_nRotation = c.page;
        CRtfXmlText* text = Text(box);
        text->m_page = &page;
        text->m_nRotation = c.element;
        EXPECT_EQ(page.AddText(text), 1) << c.page << "/" << c.element;
        ASSERT_TRUE(page.m_pLineBuilder);
        const CRtfLineBuilder& builder = *page.m_pLineBuilder;
        EXPECT_EQ(Elements(&builder.Lines), c.isLine ? std::vector{text} : std::vector<CRtfXmlText*>{})
            << c.page << "/" << c.element;
        EXPECT_EQ(Elements(&builder.RotatedTexts), c.isLine ? std::vector<CRtfXmlText*>{} : std::vector{text})
            << c.page << "/" << c.element;
        EXPECT_EQ(text->GetTextRect(), c.placed) << c.page << "/" << c.element;
        // Only lines are given a layout box, which starts equal to their text box.
        if (c.isLine) {
            EXPECT_EQ(text->LayoutRect(), c.placed) << c.page << "/" << c.element;
        }
        // The builder is deleted by hand because the fixture's ClearPage only empties m_page.
        delete page.m_pLineBuilder;
        page.m_pLineBuilder = nullptr;
    }
}

TEST_F(LineBuilder, SliversAreNotLinesOfTheirOwn)
{
    struct Case {
        const char* name;
        int32_t page;
        int32_t rotation;
        CRect box;
        int32_t filed;
        CRect after;
    } cases[] = {
        {"unrotated, 1 wide", 0, 0, {100, 200, 101, 212}, 0, {100, 200, 101, 212}},
        {"unrotated, no width", 0, 0, {100, 200, 100, 212}, 0, {100, 200, 100, 212}},
        {"unrotated, negative width counts as wide", 0, 0, {100, 200, 90, 212}, 1, {100, 200, 90, 212}},
        {"unrotated, 2 wide", 0, 0, {100, 200, 102, 212}, 1, {100, 200, 102, 212}},
        // A turned page's upright text is text as on any page.
        {"turned page, 1 wide", 90, 0, {100, 200, 101, 212}, 0, {100, 200, 101, 212}},
        {"turned page, 2 wide", 270, 0, {100, 200, 102, 212}, 1, {100, 200, 102, 212}},
        {"unrotated page, 90 degrees: a rotated text", 0, 90, {100, 200, 101, 212}, 1, {100, 200, 113, 213}},
        {"turned page, 90 degrees: a rotated text", 90, 90, {100, 200, 101, 212}, 1, {100, 200, 113, 213}},
    };
    // An upright element must be more than 1 unit wide to be filed; at 1 or 0 wide the call
    // returns 0 and the box is untouched. A negative width (90 minus 100) is filed like a wide
    // one. Turned elements are filed however narrow and take the 13 × 13 word extent.
    for (const Case& c : cases) {
        CRtfPage page(&m_document, 1);
        page.m_nRotation = c.page;
        CRtfXmlText* text = Text(c.box);
        text->m_page = &page;
        text->m_nRotation = c.rotation;
        EXPECT_EQ(page.AddText(text), c.filed) << c.name;
        EXPECT_EQ(text->GetTextRect(), c.after) << c.name;
        delete page.m_pLineBuilder;
        page.m_pLineBuilder = nullptr;
    }
}

TEST_F(LineBuilder, NothingIsFiledWithoutDocumentElementOrPage)
{
    CRtfXmlText* text = Text({100, 200, 160, 212});
    CRtfPage withoutDocument(nullptr, 1);
    // Each refusal returns 0 and files nothing: a page without a document, a null element, an
    // element with a null page pointer, and null elements passed straight to AddOrMerge or
    // AppendRotated.
    EXPECT_EQ(withoutDocument.AddText(text), 0);
    EXPECT_EQ(m_page.AddText({}), 0);
    text->m_page = nullptr;
    EXPECT_EQ(m_page.AddText(text), 0);
    EXPECT_TRUE(Builder().Lines.IsEmpty());
    EXPECT_EQ(Builder().AddOrMerge(&m_document.m_fontTable, {}), 0);
    EXPECT_EQ(Builder().AppendRotated(&m_document.m_fontTable, {}), 0);
}

TEST_F(LineBuilder, ElementsJoinTheLastLineOrStartOne)
{
    CRtfXmlText* first = Text({100, 200, 160, 213});
    CRtfXmlText* beside = Text({170, 200, 230, 213});
    CRtfXmlText* below = Text({100, 230, 160, 243});
    CRtfXmlText* far = Text({300, 230, 360, 243});
    // first ends at 160 and beside starts at 170, 10 later on the same row, so beside becomes
    // first's member and widens its layout box to 230. below starts a new line. far begins 140
    // past below's end and starts another line even though it shares below's row.
    for (CRtfXmlText* text : {first, beside, below, far})
        EXPECT_EQ(m_page.AddText(text), 1);
    EXPECT_EQ(Elements(&Builder().Lines), (std::vector{first, below, far}));
    EXPECT_EQ(Elements(first->m_members.Get()), std::vector{beside});
    EXPECT_EQ(first->LayoutRect(), CRect(100, 200, 230, 213));
    EXPECT_EQ(below->LayoutRect(), below->GetTextRect());
    EXPECT_FALSE(below->m_members);
}

TEST_F(LineBuilder, FontSizeIsFittedFromSizeSix)
{
    // "abcd" is 26 wide at size 10 and 22 at size 8, in a box 20 wide.
    CRtfXmlText* fitted = Text({100, 200, 120, 213}, {"abcd"}, 10);
    CRtfXmlText* small = Text({100, 300, 120, 313}, {"abcd"}, 5);
    // In the 20 box, "abcd" at size 10 is 6 too wide, so it goes to 9 (24, still 4 over) and then
    // to 8 (22, only 2 over), where it stops. The element at size 5 keeps its size, and so do its
    // words.
    m_page.AddText(fitted);
    m_page.AddText(small);
    EXPECT_EQ(fitted->m_nFontSize, 8);
    EXPECT_EQ(small->m_nFontSize, 5);
    EXPECT_EQ(small->m_sentence.GetHeadWord()->m_nFontSize, 5);

    // An element whose font has no entry keeps its size.
    CRtfXmlText* unknown = Text({100, 400, 120, 413}, {"abcd"}, 10);
    unknown->m_nFontIndex = 9;
    m_page.AddText(unknown);
    EXPECT_EQ(unknown->m_nFontSize, 10);
}

} // namespace
