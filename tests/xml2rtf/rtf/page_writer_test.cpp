/*
 * Tests CRtfFile::WritePage and CRtfDocument::WritePage against a real output file. SetUp opens
 * the document's file, records the size of the header it writes, and reopens the file for
 * appending. Written() then closes and reopens the file to read back everything after that header.
 * NewPage builds the document's current page from section text, while BuilderLine and NewText put
 * lines into the page's line builder. Each test writes pages with range flags and compares the
 * bytes with the expected geometry, breaks and paragraphs.
 */
#include "tests/support/temp_folder.h"
#include "tests/xml2rtf/font_environment.h"
#include "tests/xml2rtf/layout/text_elements.h"
#include "tests/xml2rtf/rtf/rtf_job.h"
#include "xml2rtf/layout/line_builder.h"
#include "xml2rtf/layout/paragraphs.h"
#include "xml2rtf/layout/section.h"
#include "xml2rtf/rtf/document.h"

#include <gtest/gtest.h>

namespace {

using layouttest::TextElements;
using layouttest::WordRtf;

// Starts every page that is not first of its range.
const std::string kPageBreak = "\\pard\\sect\\sectd\\sbkpage";
// Geometry of NewPage's 600 × 800 page with margins 20, 30, 40, 10: 600 × 13.6666 = 8199.96 gives
// 8199, and right margin 40 gives 546.66, so 546. In the file the line ends in \r\n, where
// FormatPageGeometry's string ends in \n.
const std::string kFirstGeometry = "\\paperw8199\\paperh10933\\margl273\\margr546\\margt409\\margb136\r\n";
// The same values as section controls, used once a page has been written. They end without a line
// break, so the paragraphs follow directly.
const std::string kLaterGeometry = "\\pgwsxn8199\\pghsxn10933\\marglsxn273\\margrsxn546\\margtsxn409\\margbsxn136";

class PageWriterTest : public ::testing::Test {
protected:
    FontEnvironment m_fonts{"Times New Roman"};
    TempFolder m_folder{"page-writer"};
    CRtfDocument m_document{nullptr};
    TextElements m_texts;
    size_t m_headerSize = 0;

    void SetUp() override
    {
        m_document.m_strOutputPath = m_folder / "out.rtf";
        // The header is read back after closing, so every later comparison skips exactly these
        // bytes.
        ASSERT_TRUE(m_document.OpenFile());
        m_document.m_pFile->m_file.Close();
        m_headerSize = ReadBytes(m_document.m_strOutputPath).size();
        ASSERT_GT(m_headerSize, 0u);
        m_document.m_pFile->m_file.Open(m_document.m_strOutputPath, CTextFile::Mode::Append);
    }

    // A page 600 x 800 with margins 20, 30, 40, 10 holding the given lines, one paragraph each;
    // a line written "*text" is bold, so that its RTF ends in a blank.
    CRtfPage& NewPage(std::initializer_list<const char*> lines)
    {
        // Replaces any earlier page; the new page is number 1 every time.
        m_document.m_pPage = std::make_unique<CRtfPage>(&m_document, 1);
        CRtfPage& page = *m_document.m_pPage;
        page.SetWidth(600);
        page.SetHeight(800);
        page.SetMarginLeft(20);
        page.SetMarginTop(30);
        page.SetMarginRight(40);
        page.SetMarginBottom(10);
        auto* section = new CRtfSection(1);
        // Lines start at the top margin 30 and are 12 high and 12 apart, all in the first column
        // of one section.
        int32_t top = 30;
        for (const char* line : lines) {
            const bool bold = line[0] == '*';
            section->m_columns.GetHead()->AddText(
                m_texts.Add(CRect(20, top, 300, top + 12), line + (bold ? 1 : 0), bold ? TRtfWord<void>::kBold : 0));
            top += 12;
        }
        page.m_flowingText.m_sections.AddTail(section);
        return page;
    }

    // The paragraphs NewPage's lines are written as.
    std::string Paragraphs(const CRtfPage& page)
    {
        std::string text;
        const DebugRtfXmlTextList& lines = page.m_flowingText.m_sections.GetHead()->m_columns.GetHead()->m_texts;
        for (DebugRtfXmlTextList::Position p = lines.GetHeadPosition(); p;)
            text += "\\pard\\li0\\ri0\\sl-163\\slmult0 " + WordRtf(lines.GetNext(p)) + "\\par";
        return text;
    }

    // Returns all output after the header, so each call includes the pages checked by earlier
    // calls.
    std::string Written()
    {
        m_document.m_pFile->m_file.Close();
        std::string bytes = ReadBytes(m_document.m_strOutputPath).substr(m_headerSize);
        m_document.m_pFile->m_file.Open(m_document.m_strOutputPath, CTextFile::Mode::Append);
        return bytes;
    }

    // Writes the current page through the file; the page stays with the document, so tests can
    // inspect it afterwards.
    bool WritePage(int32_t flags) { return m_document.m_pFile->WritePage(&m_document, flags); }

    // An element of the page, which deletes it with its line builder.
    static CRtfXmlText* NewText(CRtfPage& page, const CRect& box, const char* text)
    {
        // Both the text rect and the layout rect are the box, and the single word has horizontal
        // scale 100.
        auto* element = new CRtfXmlText;
        element->SetTextRect(box);
        element->SetLayoutRect(box);
        element->m_page = &page;
        auto* word = new TRtfWord<void>(element);
        word->SetText(text);
        word->m_nHorzScale = 100;
        element->m_sentence.AddTail(word);
        return element;
    }

    // A line of the page's line builder, after those read before it.
    static CRtfXmlText* BuilderLine(CRtfPage& page, const CRect& box, const char* text)
    {
        // The builder is created on first use and then belongs to the page.
        if (!page.m_pLineBuilder)
            page.m_pLineBuilder = new CRtfLineBuilder;
        CRtfXmlText* line = NewText(page, box, text);
        page.m_pLineBuilder->Lines.AddTail(line);
        return line;
    }

    // Bytes of Written() already checked, so a loop over pages can take only the newest block.
    size_t m_written = 0;
};

// The first block carries document geometry and sets m_bFirstPage. The next carries a break and
// section geometry, and m_bFirstPage is false again.
TEST_F(PageWriterTest, FirstBlockHasDocumentGeometryLaterOnesABreakAndSectionGeometry)
{
    std::string expected;
    std::string text = Paragraphs(NewPage({"a"}));
    ASSERT_TRUE(WritePage(CRtfDocument::kFirstPageOfRange));
    EXPECT_TRUE(m_document.m_pPage->m_bFirstPage);
    expected += kFirstGeometry + text;
    EXPECT_EQ(Written(), expected);

    text = Paragraphs(NewPage({"b"}));
    ASSERT_TRUE(WritePage(0));
    EXPECT_FALSE(m_document.m_pPage->m_bFirstPage);
    expected += kPageBreak + kLaterGeometry + text;
    EXPECT_EQ(Written(), expected);

    // The first page of the range never gets a break, even when a page was written before it.
    text = Paragraphs(NewPage({"c"}));
    ASSERT_TRUE(WritePage(CRtfDocument::kFirstPageOfRange));
    expected += kLaterGeometry + text;
    EXPECT_EQ(Written(), expected);
}

// A first page with nothing to write still sets m_bPageWritten, so the following page gets a break
// and section geometry rather than document geometry.
TEST_F(PageWriterTest, EmptyFirstPageCountsAsWritten)
{
    NewPage({});
    ASSERT_TRUE(WritePage(CRtfDocument::kFirstPageOfRange));
    EXPECT_TRUE(m_document.m_pFile->m_bPageWritten);
    EXPECT_EQ(Written(), "");

    const std::string text = Paragraphs(NewPage({"a"}));
    ASSERT_TRUE(WritePage(0));
    EXPECT_EQ(Written(), kPageBreak + kLaterGeometry + text);

    // A later empty page that needs no break adds nothing.
    NewPage({});
    // WritePage returns false when it writes nothing.
    EXPECT_FALSE(WritePage(CRtfDocument::kFirstPageOfRange));
}

// Each mode writes the builder's lines in the order they were added: low before high, although
// high lies above it. The member appears inside low's form, not as a line of its own. The document
// keeps its file across iterations, so only the first iteration, kFrames, gets document geometry.
TEST_F(PageWriterTest, ElementFormModesWriteEveryLineInReadingOrder)
{
    struct Case {
        int32_t mode;
        bool (CRtfXmlText::*form)(std::string&);
    } cases[] = {
        {CRtfDocument::kFrames, &CRtfXmlText::WriteFrame},
        {CRtfDocument::kLinkedParagraphs, &CRtfXmlText::WriteParagraph},
        {CRtfDocument::kPlainParagraphs, &CRtfXmlText::WritePlainParagraph},
    };
    for (const Case& c : cases) {
        m_document.SetLayoutMode(static_cast<uint8_t>(c.mode));
        CRtfPage& page = NewPage({});
        // Read lower line first: the lines keep the order they were read in, each with its
        // members, and the page's sections play no part.
        CRtfXmlText* low = BuilderLine(page, CRect(20, 100, 80, 112), "low");
        CRtfXmlText* member = NewText(page, CRect(90, 100, 130, 112), "member");
        low->m_members = new DebugRtfXmlTextList;
        low->m_members->AddTail(member);
        CRtfXmlText* high = BuilderLine(page, CRect(20, 40, 90, 52), "high");
        std::string lowForm;
        std::string highForm;
        (low->*c.form)(lowForm);
        (high->*c.form)(highForm);
        ASSERT_NE(lowForm.find("member"), std::string::npos);

        // The first case is flagged both first and last of range; the others have no flags and so
        // get a break.
        const bool first = c.mode == CRtfDocument::kFrames;
        ASSERT_TRUE(WritePage(first ? CRtfDocument::kFirstPageOfRange | CRtfDocument::kLastPageOfRange : 0));
        const std::string block = Written().substr(m_written);
        EXPECT_EQ(block, (first ? kFirstGeometry : kPageBreak + kLaterGeometry) + lowForm + highForm) << c.mode;
        m_written += block.size();
    }
}

// In these modes a page whose text is only in sections writes nothing, yet returns true and counts
// as written: the next page still starts with a break and section geometry.
TEST_F(PageWriterTest, ElementFormModesWriteNothingForAPageWithoutLines)
{
    m_document.SetLayoutMode(CRtfDocument::kPlainParagraphs);
    NewPage({"in a section only"});
    ASSERT_TRUE(WritePage(CRtfDocument::kFirstPageOfRange | CRtfDocument::kLastPageOfRange));
    EXPECT_EQ(Written(), "");
    CRtfPage& page = NewPage({});
    BuilderLine(page, CRect(20, 40, 90, 52), "b");
    ASSERT_TRUE(WritePage(0));
    EXPECT_EQ(Written(), kPageBreak + kLaterGeometry + "\\pard \\f0 {b}\\par") << "no \\paperw anywhere";
}

// Bold RTF ends in a blank, so its paragraph ends " \par". On the last page of a range, those
// final five characters are dropped.
TEST_F(PageWriterTest, LastPageLosesItsFinalParagraphEnd)
{
    std::string text = Paragraphs(NewPage({"*a", "*b"}));
    ASSERT_EQ(text.substr(text.size() - 5), " \\par");
    ASSERT_TRUE(WritePage(CRtfDocument::kFirstPageOfRange | CRtfDocument::kLastPageOfRange));
    text.resize(text.size() - 5);
    EXPECT_EQ(Written(), kFirstGeometry + text);
}

// Only the final paragraph end of a last page is dropped. The " \par" after a mid-page line stays,
// and a page written without kLastPageOfRange keeps its final one.
TEST_F(PageWriterTest, ParagraphEndInTheMiddleOrOnANotLastPageStays)
{
    std::string text = Paragraphs(NewPage({"*a", "b"}));
    ASSERT_NE(text.find(" \\par"), std::string::npos);
    ASSERT_TRUE(WritePage(CRtfDocument::kFirstPageOfRange | CRtfDocument::kLastPageOfRange));
    EXPECT_EQ(Written(), kFirstGeometry + text);

    std::string second = Paragraphs(NewPage({"*c"}));
    ASSERT_TRUE(WritePage(0));
    EXPECT_EQ(Written(), kFirstGeometry + text + kPageBreak + kLaterGeometry + second);
}

// With no current page, WritePage returns false and writes nothing.
TEST_F(PageWriterTest, NoPageNoBlock)
{
    EXPECT_FALSE(WritePage(0));
    EXPECT_EQ(Written(), "");
}

// CRtfDocument::WritePage releases the page after writing it. With no page it returns true, unlike
// CRtfFile::WritePage.
TEST_F(PageWriterTest, DocumentLetsThePageGo)
{
    NewPage({"a"});
    EXPECT_TRUE(m_document.WritePage(CRtfDocument::kFirstPageOfRange));
    EXPECT_EQ(m_document.m_pPage, nullptr);
    EXPECT_TRUE(m_document.WritePage(0)) << "nothing to write is no failure";
}

// /dev/full accepts the open but fails writes for lack of space. The document still releases the
// page, returns false, and CloseFile fails too.
TEST_F(PageWriterTest, FullDiskFailsThePage)
{
    m_document.m_pFile->m_file.Close();
    ASSERT_TRUE(m_document.m_pFile->m_file.Open("/dev/full", CTextFile::Mode::Write));
    std::string line(70000, 'x');
    NewPage({line.c_str()});
    EXPECT_FALSE(m_document.WritePage(CRtfDocument::kFirstPageOfRange));
    EXPECT_EQ(m_document.m_pPage, nullptr);
    EXPECT_FALSE(m_document.CloseFile());
}

} // namespace
