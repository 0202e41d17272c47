/*
 * Tests the page text element: SetDirection maps the direction codes 1 to 4 onto rotations, the
 * rectangle accessors hand out writable references, its sentence holds words whose texts GetText
 * joins, and deleting it frees its words and member list while leaving the members. CountedWord
 * counts destructor runs through a global to show which words were freed.
 */
#include "xml2rtf/model/xml_text.h"

#include <gtest/gtest.h>

namespace {

TEST(XmlText, DirectionGivesRotation)
{
    struct Case {
        int32_t direction;
        int32_t rotation;
    } cases[] = {{1, 0}, {2, 180}, {3, 270}, {4, 90}, {0, 0}, {5, 0}, {-2, 0}};
    for (const Case& c : cases) {
        CRtfXmlText text;
        text.m_nRotation = 45;
        // Codes outside 1 to 4 give 0 rather than keeping the earlier 45.
        text.SetDirection(c.direction);
        EXPECT_EQ(text.m_nRotation, c.rotation) << c.direction;
    }
}

TEST(XmlText, Defaults)
{
    CRtfXmlText text;
    EXPECT_EQ(text.GetTextRect(), CRect());
    EXPECT_EQ(text.LayoutRect(), CRect());
    EXPECT_EQ(text.m_nFontSize, 10);
    EXPECT_EQ(text.m_nFontIndex, 0);
    EXPECT_EQ(text.m_nColorIndex, 0);
    EXPECT_EQ(text.m_nFlags, 0u);
    EXPECT_FALSE(text.m_members);
    EXPECT_FALSE(text.m_page);
    EXPECT_TRUE(text.m_sentence.IsEmpty());

    TRtfWord<void> word(&text);
    EXPECT_EQ(word.m_nFontSize, 10);
    EXPECT_EQ(word.m_strText, "");
    EXPECT_EQ(word.m_strMeasurable, "");
    EXPECT_EQ(word.m_element.Get(), &text);
}

TEST(XmlText, RectanglesAndText)
{
    CRtfXmlText text;
    text.SetTextRect(1, 2, 3, 4);
    // TextRect() and LayoutRect() return references, so assigning through them changes the
    // element.
    text.TextRect().right = 30;
    EXPECT_EQ(text.GetTextRect(), CRect(1, 2, 30, 4));
    text.SetLayoutRect(CRect(5, 6, 7, 8));
    text.LayoutRect().bottom = 80;
    EXPECT_EQ(text.LayoutRect(), CRect(5, 6, 7, 80));

    for (const char* run : {"Hello", " ", "<#dsAnchor#x~dsAnchor#>w</~dsAnchor#>"}) {
        auto* word = new TRtfWord<void>(&text);
        word->SetText(run);
        // The sentence owns each word; GetText joins their raw texts, anchor markup included, with
        // no separator of its own.
        text.m_sentence.AddTail(word);
    }
    EXPECT_EQ(text.m_sentence.GetHeadWord()->m_strText, "Hello");
    EXPECT_EQ(text.m_sentence.GetTailWord()->m_strText, "<#dsAnchor#x~dsAnchor#>w</~dsAnchor#>");
    EXPECT_EQ(text.GetText(), "Hello <#dsAnchor#x~dsAnchor#>w</~dsAnchor#>");
}

// A word that counts its deletions.
int g_wordsDeleted = 0;
struct CountedWord : TRtfWord<void> {
    using TRtfWord<void>::TRtfWord;
    ~CountedWord() override { ++g_wordsDeleted; }
};

TEST(XmlText, DeletesWordsAndMemberListButNotMembers)
{
    // Reset first, since the global counts across the whole run.
    g_wordsDeleted = 0;
    CRtfXmlText member;
    member.m_sentence.AddTail(new CountedWord(&member));
    {
        auto* line = new CRtfXmlText;
        line->m_sentence.AddTail(new CountedWord(line));
        line->m_sentence.AddTail(new CountedWord(line));
        // The line owns the heap-allocated member list, but the member it lists is a stack object
        // that deleting the line must not delete.
        line->m_members = new DebugRtfXmlTextList;
        line->m_members->AddTail(&member);
        delete line;
    }
    // Only the line's two words were deleted; the member's word goes later, when member leaves
    // scope after the checks.
    EXPECT_EQ(g_wordsDeleted, 2);
    EXPECT_EQ(member.m_sentence.GetCount(), 1); // the member and its word live on
}

} // namespace
