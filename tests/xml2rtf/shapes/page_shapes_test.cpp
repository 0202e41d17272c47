#include "tests/support/fake_text_measurer.h"
#include "tests/support/temp_folder.h"
#include "tests/xml2rtf/font_environment.h"
#include "tests/xml2rtf/rtf/rtf_job.h"
#include "tests/xml2rtf/shapes/shape_rtf.h"
#include "xml2rtf/rtf/document.h"
#include "xml2rtf/shapes/image.h"
#include "xml2rtf/shapes/line.h"
#include "xml2rtf/shapes/shape_list.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using rtftest::ScopedRtfJob;
using shapetest::ParseShapes;
using shapetest::Shape;

const std::string kXml = RIV_FIXTURE_DIR "/rtf/underline.xml";

// The page holds "Read" (40 to 100) and "manual" (104 to 184), 100 to 116 high, on a page 792 high.
constexpr char kUnderManual[] = "[1 0 0 1 0 0] cm\n[] 0 d\n0 i\n0 j\n0 J\n10 M\n1 w\n0 g\n0 G\n104 677 80 1 re\nf\n";
constexpr char kPicture[] = "picture";
// A rule one point high, far from the text: it covers no word.
constexpr char kRule[] = "[1 0 0 1 0 0] cm\n[] 0 d\n0 i\n0 j\n0 J\n10 M\n1 w\n0 g\n0 G\n100 100 200 1 re\nf\n";
constexpr char kBox[] = "[1.5 0 0 1.5 0 0] cm\n[] 0 d\n0 i\n0 j\n0 J\n10 M\n1 w\n0 0 1 rg\n0 G\n10 10 20 20 re\nf\n";

class PageShapesTest : public ::testing::Test {
protected:
    void SetUp() override { FreeCapturedShapes(); }
    void TearDown() override { FreeCapturedShapes(); }

    // One file as the job converts it: page 1 read, the captured paths handed over, written. A
    // path given as kPicture stands for a picture 20 x 20 at (100, 100), its data "FFD8".
    std::string Convert(const std::vector<std::string>& paths)
    {
        std::unique_ptr<CRtfDocument> document = CreateRtfDocument(kXml);
        if (!document || !document->OpenFile())
            return "no document";
        EXPECT_TRUE(document->ReadPage(1));
        for (size_t i = 0; i < paths.size(); ++i) {
            const auto z = static_cast<int32_t>(i);
            if (paths[i] != kPicture) {
                AddLineShape(paths[i], 1, z, z);
                continue;
            }
            AddImageShape("[20 0 0 20 100 100]", "0 g", "", z, z);
            auto* picture = static_cast<CRtfImage*>(g_shapeList.back());
            const float matrix[4] = {20, 0, 0, 20};
            picture->SetImageMatrix(matrix);
            picture->m_dPosX = 100;
            picture->m_dPosY = 100;
            picture->m_nPlacement = 5;
            picture->m_strHexFile = m_folder.Write("picture" + std::to_string(i) + ".txt", "FFD8");
        }
        document->AddPageShapes(g_shapeList);
        EXPECT_TRUE(document->WritePage(CRtfDocument::kFirstPageOfRange | CRtfDocument::kLastPageOfRange));
        FreeCapturedShapes();
        EXPECT_TRUE(document->CloseFile());
        return ReadBytes(m_rtfPath);
    }

    FontEnvironment m_fonts{"Times New Roman"};
    ScopedFakeMeasurer m_measurer;
    TempFolder m_folder{"page-shapes"};
    std::string m_rtfPath = m_folder / "out.rtf";
    ScopedRtfJob m_job{m_rtfPath};
};

TEST_F(PageShapesTest, UnderlineBecomesTheWordsStyleAndLeavesThePage)
{
    const std::string rtf = Convert({kBox, kUnderManual});
    const std::vector<Shape> shapes = ParseShapes(rtf);
    ASSERT_EQ(1u, shapes.size()) << rtf;
    EXPECT_EQ(255 * 65536, shapes[0].Int("fillColor"));
    EXPECT_EQ(0u, shapes[0].words.count("z"));
    // The shapes stand in the first-page header of the page's section, after the page geometry
    // and before the text, where both readers keep them behind the text.
    const size_t layer = rtf.find("\\titlepg\\headery0{\\headerf\\pard\\plain\\fs2\\sl-20\\slmult0 \r\n{\\shp{");
    ASSERT_NE(std::string::npos, layer) << rtf;
    EXPECT_LT(rtf.find("\\paperw"), layer);
    const size_t layerEnd = rtf.find("}}\\par}", layer);
    EXPECT_LT(layerEnd, rtf.find("Read")) << rtf;
    EXPECT_EQ(std::string::npos, rtf.find("{\\shp{", layerEnd)) << "no shape after the layer";
    const size_t manual = rtf.find("manual");
    ASSERT_NE(std::string::npos, manual) << rtf;
    const size_t underline = rtf.rfind("\\ul ", manual);
    EXPECT_NE(std::string::npos, underline) << rtf;
    EXPECT_EQ(std::string::npos, rtf.rfind("\\ul ", rtf.find("Read"))) << "Read stays plain: " << rtf;
}

// Only what may cover text stands in the shape layer behind it: a rule stands in the body, after
// the layer, in front of the text and of the layer (LibreOffice stacks a header's shapes over the
// body's behind the text), as the PDF draws it. Pictures stay in the layer, in painting order.
TEST_F(PageShapesTest, OnlyWhatMayCoverTextStandsInTheLayer)
{
    struct Case {
        std::vector<std::string> paths;
        std::vector<std::string> body;
        std::vector<std::string> layer;
    } cases[] = {
        {{kRule, kBox}, {"freeform"}, {"freeform"}},
        {{kPicture, kBox, kPicture, kRule}, {"freeform"}, {"picture", "freeform", "picture"}},
        {{kBox, kPicture}, {}, {"freeform", "picture"}},
        {{kRule, kPicture}, {"freeform"}, {"picture"}},
    };
    for (const Case& c : cases) {
        const std::string rtf = Convert(c.paths);
        const size_t layer = rtf.find("\\titlepg\\headery0{\\headerf");
        ASSERT_NE(std::string::npos, layer) << rtf;
        EXPECT_LT(rtf.find("\\paperw"), layer);
        const size_t layerEnd = rtf.find("\\par}", layer);
        std::vector<std::string> body;
        std::vector<std::string> inLayer;
        for (size_t at = rtf.find("{\\shp"); at != std::string::npos; at = rtf.find("{\\shp", at + 1)) {
            const std::string shape = rtf.substr(at, rtf.find("}}}}", at) - at);
            const bool isPicture = rtf.compare(at, 6, "{\\shp{") != 0;
            const bool header = shape.find("\\shpfhdr1") != std::string::npos;
            EXPECT_EQ(header, at < layerEnd) << shape;
            if (!isPicture)
                EXPECT_NE(shape.find(std::string("{\\sn fBehindDocument}{\\sv ") + (header ? "1" : "0")),
                          std::string::npos) << shape;
            (header ? inLayer : body).push_back(isPicture ? "picture" : "freeform");
        }
        EXPECT_EQ(c.body, body) << rtf;
        EXPECT_EQ(c.layer, inLayer) << rtf;
        EXPECT_LT(layerEnd, rtf.find("Read")) << rtf;
    }
}

TEST_F(PageShapesTest, ShapeNumbersContinueAcrossFiles)
{
    const int32_t before = g_nextShapeId;
    const std::vector<Shape> first = ParseShapes(Convert({kBox, kBox}));
    const std::vector<Shape> second = ParseShapes(Convert({kBox}));
    ASSERT_EQ(2u, first.size());
    ASSERT_EQ(1u, second.size());
    EXPECT_EQ(before + 1, first[0].words.at("lid"));
    EXPECT_EQ(before + 2, first[1].words.at("lid"));
    EXPECT_EQ(before + 3, second[0].words.at("lid"));
}

// Run afresh (the threadsafe style starts the test program again for the child), so no
// shape of another test has been numbered yet.
TEST(ShapeNumberingDeathTest, FirstShapeOfTheProcessIs2028)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            CRtfPage page(nullptr, 1);
            CRtfLine line;
            line.SetPathText(kBox);
            line.BuildRtf(&page);
            std::exit(line.m_strRtf.find("\\shplid2028\\") != std::string::npos ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
