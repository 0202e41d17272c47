/*
 * Converts a three-page fixture document end to end and checks how its rotated text is written.
 * Each rotated element becomes a shape with gtext properties in its page's shape layer, ahead of
 * the page's ordinary text. The fixture clears the global g_rotatedText on construction and
 * destruction, so placement state never passes between tests. The pages are read, given shapes and
 * written in order, with the first and last range flags on pages 1 and 3.
 */
#include "tests/support/fake_text_measurer.h"
#include "tests/support/occurrences.h"
#include "tests/support/temp_folder.h"
#include "tests/xml2rtf/font_environment.h"
#include "tests/xml2rtf/rtf/rtf_job.h"
#include "xml2rtf/rtf/document.h"
#include "xml2rtf/rtf/rotated_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class RotatedTextDocumentTest : public ::testing::Test {
protected:
    RotatedTextDocumentTest() { g_rotatedText = {}; }
    ~RotatedTextDocumentTest() override { g_rotatedText = {}; }

    FontEnvironment m_fonts{"Times New Roman", "Arial"};
    ScopedFakeMeasurer m_measurer;
    TempFolder m_folder{"rotated-text"};
    std::string m_rtfPath = m_folder / "out.rtf";
    rtftest::ScopedRtfJob m_job{m_rtfPath};
};

TEST_F(RotatedTextDocumentTest, RotatedTextIsWordArtInThePagesShapeLayer)
{
    std::unique_ptr<CRtfDocument> document = CreateRtfDocument(RIV_FIXTURE_DIR "/rtf/rotated_text.xml");
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(document->OpenFile());
    for (int32_t page : {1, 2, 3}) {
        ASSERT_TRUE(document->ReadPage(page));
        // Shapes are added after the page is read and before it is written; the list passed here
        // is empty.
        document->AddPageShapes({});
        EXPECT_TRUE(document->WritePage(page == 1   ? CRtfDocument::kFirstPageOfRange
                                        : page == 3 ? CRtfDocument::kLastPageOfRange
                                                    : 0));
    }
    ASSERT_TRUE(document->CloseFile());
    const std::string rtf = ReadBytes(m_rtfPath);

    // Page 1: both rotated elements, in reading order, in the page's shape layer before the
    // page's own text, with the face and colour of their fontspecs and their plain text. Page 2
    // is turned: its upright text is text, its turned text WordArt. Page 3: the extraction's
    // margin line turned by 90, with Angle 0.
    EXPECT_EQ(Occurrences(rtf, "{\\shp{"), 4u);
    EXPECT_EQ(Occurrences(rtf, "\\titlepg\\headery0{\\headerf"), 3u);
    const size_t upright = rtf.find("{Upright}");
    // Shape ids run across the whole document in writing order, so \shplid1 to 4 mark each shape
    // and the stretch between two markers holds one shape's properties.
    const size_t up = rtf.find("\\shplid1\r\n");
    const size_t down = rtf.find("\\shplid2\r\n");
    ASSERT_NE(upright, std::string::npos);
    ASSERT_NE(up, std::string::npos);
    ASSERT_NE(down, std::string::npos);
    EXPECT_LT(up, down);
    EXPECT_LT(down, upright);
    const size_t sideways = rtf.find("\\shplid3\r\n");
    const size_t margin = rtf.find("\\shplid4\r\n");
    ASSERT_NE(sideways, std::string::npos);
    ASSERT_NE(margin, std::string::npos);
    const std::string first = rtf.substr(up, down - up);
    const std::string second = rtf.substr(down, upright - down);
    // Checking each property only within its own shape's slice keeps the other shape's values from
    // matching.
    EXPECT_NE(first.find("{\\sp{\\sn gtextUNICODE}{\\sv Up}}"), std::string::npos) << first;
    EXPECT_NE(first.find("{\\sp{\\sn gtextFont}{\\sv Arial}}"), std::string::npos);
    EXPECT_NE(first.find("{\\sp{\\sn fillColor}{\\sv 255}}"), std::string::npos);
    EXPECT_NE(first.find("{\\sp{\\sn rotation}{\\sv 17694720}}"), std::string::npos);
    EXPECT_NE(second.find("{\\sp{\\sn gtextUNICODE}{\\sv Down}}"), std::string::npos);
    EXPECT_NE(second.find("{\\sp{\\sn gtextFont}{\\sv Times New Roman}}"), std::string::npos);
    EXPECT_NE(second.find("{\\sp{\\sn fillColor}{\\sv 0}}"), std::string::npos);
    EXPECT_NE(second.find("{\\sp{\\sn rotation}{\\sv 5898240}}"), std::string::npos);
    const size_t across = rtf.find("{Across}");
    ASSERT_NE(across, std::string::npos);
    EXPECT_LT(upright, sideways);
    EXPECT_LT(sideways, across);
    EXPECT_LT(across, margin);
    // Page 2's section width 16235 exceeds its height 12545, so the turned page is written as
    // displayed.
    EXPECT_NE(rtf.substr(upright, sideways - upright).find("\\pgwsxn16235\\pghsxn12545"), std::string::npos)
        << "page 2 is written as displayed";
    EXPECT_NE(rtf.substr(sideways, across - sideways).find("{\\sv Sideways}}"), std::string::npos);
    // The margin shape is the last one, so its slice runs to the end of the file.
    const std::string arxiv = rtf.substr(margin);
    EXPECT_NE(arxiv.find("{\\sp{\\sn gtextUNICODE}{\\sv arXiv:1601.03642v1  [cs.CV]  12 Jan 2016}}"), std::string::npos)
        << arxiv;
    EXPECT_NE(arxiv.find("{\\sp{\\sn rotation}{\\sv 17694720}}"), std::string::npos);
    EXPECT_NE(arxiv.find("{\\sp{\\sn fillColor}{\\sv 8355711}}"), std::string::npos);
}

} // namespace
