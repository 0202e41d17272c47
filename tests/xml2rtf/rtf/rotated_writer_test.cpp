#include "platform/point.h"
#include "tests/xml2rtf/rtf/rotated_text_fixture.h"
#include "tests/xml2rtf/rtf/rtf_job.h"
#include "xml2rtf/shapes/shape_list.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

class RotatedWriterTest : public RotatedTextTest {
protected:
    // The value of a shape property, up to the end of its line.
    static std::string Property(const std::string& rtf, const std::string& name)
    {
        const std::string key = "{\\sp{\\sn " + name + "}{\\sv ";
        size_t at = rtf.find(key);
        if (at == std::string::npos)
            return "missing";
        at += key.size();
        const size_t end = rtf.find("}}\n", at);
        return rtf.substr(at, end - at);
    }
};

TEST_F(RotatedWriterTest, SteepNinetyDegreeElementIsAWordArtShape)
{
    CRtfXmlText* text = Add(90, 90, CRect(100, 400, 120, 700), "Up");
    EXPECT_EQ(text->WriteRtf(CPoint{}),
              "\n"
              "{\\shp{\\*\\shpinst\\shpleft-888\\shptop5193\\shpright3211\\shpbottom5493\\shpbxpage\\shpbypage"
              "\\shpwr3\\shpfblwtxt1\\shplid1\n"
              "{\\sp{\\sn fBehindDocument}{\\sv 1}}\n"
              "{\\sp{\\sn shapeType}{\\sv 136}}\n"
              "{\\sp{\\sn fFlipH}{\\sv 0}}\n"
              "{\\sp{\\sn fFlipV}{\\sv 0}}\n"
              "{\\sp{\\sn rotation}{\\sv 17694720}}\n"
              "{\\sp{\\sn gtextUNICODE}{\\sv Up}}\n"
              "{\\sp{\\sn gtextFont}{\\sv Times New Roman}}\n"
              "{\\sp{\\sn fGtext}{\\sv 1}}\n"
              "{\\sp{\\sn gtextFVertical}{\\sv 0}}\n"
              "{\\sp{\\sn gtextFKern}{\\sv 1}}\n"
              "{\\sp{\\sn gtextFTight}{\\sv 0}}\n"
              "{\\sp{\\sn gtextFStretch}{\\sv 1}}\n"
              "{\\sp{\\sn gtextFShrinkFit}{\\sv 0}}\n"
              "{\\sp{\\sn gtextFBestFit}{\\sv 0}}\n"
              "{\\sp{\\sn gtextFNormalize}{\\sv 0}}\n"
              "{\\sp{\\sn gtextFDxMeasure}{\\sv 0}}\n"
              "{\\sp{\\sn gtextFBold}{\\sv 0}}\n"
              "{\\sp{\\sn gtextFItalic}{\\sv 0}}\n"
              "{\\sp{\\sn gtextFUnderline}{\\sv 0}}\n"
              "{\\sp{\\sn gtextFShadow}{\\sv 0}}\n"
              "{\\sp{\\sn gtextFSmallcaps}{\\sv 0}}\n"
              "{\\sp{\\sn gtextFStrikethrough}{\\sv 0}}\n"
              "{\\sp{\\sn fColumnLineOK}{\\sv 0}}\n"
              "{\\sp{\\sn fillColor}{\\sv 0}}\n"
              "{\\sp{\\sn fRecolorFillAsPicture}{\\sv 0}}\n"
              "{\\sp{\\sn fUseShapeAnchor}{\\sv 0}}\n"
              "{\\sp{\\sn fFilled}{\\sv 1}}\n"
              "{\\sp{\\sn fHitTestFill}{\\sv 1}}\n"
              "{\\sp{\\sn fillShape}{\\sv 1}}\n"
              "{\\sp{\\sn fillUseRect}{\\sv 0}}\n"
              "{\\sp{\\sn fLineUseShapeAnchor}{\\sv 0}}\n"
              "{\\sp{\\sn fLine}{\\sv 0}}\n"
              "{\\sp{\\sn shadowColor}{\\sv 8816262}}\n"
              "{\\sp{\\sn fShadow}{\\sv 0}}\n"
              "{\\sp{\\sn fshadowObscured}{\\sv 0}}\n"
              "{\\sp{\\sn fc3DConstrainRotation}{\\sv 1}}\n"
              "{\\sp{\\sn fc3DRotationCenterAuto}{\\sv 1}}\n"
              "{\\sp{\\sn fAllowOverlap}{\\sv 1}}}}\n");
}

TEST_F(RotatedWriterTest, RotationIsTheAngleTheOtherWayRoundInFixedPoint)
{
    const struct {
        int32_t rotation;
        int32_t angle;
        const char* value;
    } cases[] = {
        {270, 90, "17694720"}, {270, 270, "5898240"}, {270, -90, "5898240"}, {270, 360, "0"},
        // A turn beyond 327 degrees is written as the same turn the other way round: a reader
        // that multiplies the value by 100 in 32 bits would turn the text some other way.
        {270, 0, "0"}, {270, 10, "-655360"}, {270, 32, "-2097152"}, {270, 33, "21430272"},
        // Text turned by 90 with Angle 0, as the extraction writes it, is turned by 90 too.
        {90, 0, "17694720"}, {90, 60, "19660800"},
    };
    for (const auto& c : cases) {
        g_rotatedText = {};
        const std::string rtf = Add(c.rotation, c.angle, CRect(50, 100, 62, 300))->WriteRotated();
        EXPECT_EQ(Property(rtf, "rotation"), c.value) << c.rotation << " " << c.angle;
    }
}

TEST_F(RotatedWriterTest, FaceAndFillColourAreTheTableEntriesAtTheElementsIndexes)
{
    auto* arial = new TRtfFontData<void>;
    ASSERT_TRUE(arial->ResolveFace("Arial"));
    arial->m_nNumber = 1;
    m_fontTable.AddTail(arial);
    m_colors.AddColor(255, 0, 0);
    m_colors.AddColor(0, 128, 0);
    m_colors.AddColor(1, 2, 3);

    const struct {
        int32_t font;
        int32_t color;
        const char* face;
        const char* fill;
    } cases[] = {
        {0, 0, "Times New Roman", "0"}, {1, 1, "Arial", "255"}, {1, 2, "Arial", "32768"}, {0, 3, "Times New Roman", "197121"},
        {2, 4, "", "0"}, // past the tables' ends
    };
    for (const auto& c : cases) {
        CRtfXmlText* text = Add(270, 270, CRect(50, 100, 62, 300));
        text->m_nFontIndex = c.font;
        text->m_nColorIndex = c.color;
        const std::string rtf = text->WriteRotated();
        EXPECT_EQ(Property(rtf, "gtextFont"), c.face) << c.font;
        EXPECT_EQ(Property(rtf, "fillColor"), c.fill) << c.color;
    }
}

TEST_F(RotatedWriterTest, WordArtNumbersItselfOnlyForShapesWritten)
{
    const int32_t pathShapeId = g_nextShapeId;
    EXPECT_NE(Add(270, 270, CRect(50, 100, 62, 300))->WriteRotated().find("\\shplid1\n"), std::string::npos);
    EXPECT_EQ(Add(90, 120, CRect(50, 100, 62, 300))->WriteRotated(), "") << "no box";
    EXPECT_EQ(Add(270, 0, CRect(50, 100, 50, 300))->WriteRotated(), "") << "no width";
    EXPECT_NE(Add(180, 0, CRect(500, 100, 600, 120))->WriteRotated().find("\\shplid2\n"), std::string::npos);
    EXPECT_EQ(g_rotatedText.m_nWordArtId, 2);
    EXPECT_EQ(g_nextShapeId, pathShapeId);
}

TEST_F(RotatedWriterTest, ConsecutiveElementsAreLaidAlongOneDirection)
{
    const std::string first = Add(90, 90, CRect(100, 400, 120, 700))->WriteRotated();
    const std::string second = Add(90, 90, CRect(200, 300, 230, 500))->WriteRotated();
    EXPECT_NE(first.find("\\shpleft-888\\shptop5193\\shpright3211\\shpbottom5493\\"), std::string::npos);
    EXPECT_NE(second.find("\\shpleft1229\\shptop4756\\shpright3962\\shpbottom5193\\"), std::string::npos);
}

// The reader turns the box written about its centre: a text turned a quarter whose box stands
// upright on the page is written lying down, about the same centre; a box that already lies
// along the text, or a text not turned a quarter, is written as it is.
TEST_F(RotatedWriterTest, QuarterTurnedBoxIsWrittenAlongTheText)
{
    const struct {
        int32_t rotation;
        int32_t angle;
        CRect text;
        bool laidDown;
    } cases[] = {
        {90, 90, CRect(100, 400, 300, 415), true},   // upright on the page, turned 270
        {90, 90, CRect(100, 400, 120, 700), false},  // already along the text
        {90, 45, CRect(100, 400, 300, 415), false},  // turned 315: not a quarter
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        g_rotatedText = {};
        const CRect onPage = Add(c.rotation, c.angle, c.text)->GetRotatedGeometry();
        g_rotatedText = {};
        const std::string rtf = Add(c.rotation, c.angle, c.text)->WriteRotated();
        CRect box;
        ASSERT_EQ(4, std::sscanf(rtf.c_str(), "\n{\\shp{\\*\\shpinst\\shpleft%d\\shptop%d\\shpright%d\\shpbottom%d",
                                 &box.left, &box.top, &box.right, &box.bottom))
            << rtf.substr(0, 120);
        if (!c.laidDown) {
            EXPECT_EQ(box, onPage);
            continue;
        }
        EXPECT_GT(onPage.Height(), onPage.Width());
        EXPECT_EQ(box.Width(), onPage.Height());
        EXPECT_EQ(box.Height(), onPage.Width());
        EXPECT_LE(std::abs((box.left + box.right) - (onPage.left + onPage.right)), 1);
        EXPECT_LE(std::abs((box.top + box.bottom) - (onPage.top + onPage.bottom)), 1);
    }
}

// The text is the words' plain text: link markup becomes the link's visible text, characters
// beyond ASCII Unicode escapes (those beyond 16 bits as two), the RTF specials escaped.
TEST_F(RotatedWriterTest, TextIsPlainWithUnicodeEscapes)
{
    const struct {
        const char* stored;
        const char* written;
    } cases[] = {
        {"<#dsAnchor#http://a.b/~dsAnchor#>see</~dsAnchor#> more", "see more"},
        {"caf\xe9 \xa7" "1", "caf\\u233? \\u167?1"},
        {"\\uc1\\u8364X 5 \\uc1\\u1046X", "\\u8364? 5 \\u1046?"},
        {"\\uc1\\u65279X", "\\u-257?"},
        {"\\uc1\\u128512X", "\\u-10179?\\u-8704?"},
        {"a\\{b\\}c\\d", "a\\{b\\}c\\\\d"},
        {"\\uc1\\u12", "\\\\uc1\\\\u12"}, // no stand-in: no escape
    };
    for (const auto& c : cases)
        EXPECT_EQ(Property(Add(270, 270, CRect(50, 100, 62, 300), c.stored)->WriteRotated(), "gtextUNICODE"), c.written)
            << c.stored;
}

// A box wholly outside the page (612 x 792) or more than a page's size beyond it is no
// WordArt: the text is left out and reported, and takes no number.
TEST_F(RotatedWriterTest, TextOffThePageIsLeftOutWithANotice)
{
    rtftest::ScopedRtfJob job("unused.rtf");
    job.Para().m_nCurPage = 2;
    m_page.SetWidth(612);
    m_page.SetHeight(792);
    // Each by itself, not laid along the one before.
    const auto write = [&](const CRect& box) {
        g_rotatedText.ForgetPlacement();
        return Add(270, 270, box)->WriteRotated();
    };
    EXPECT_NE(write(CRect(50, 100, 62, 300)), "");
    EXPECT_NE(write(CRect(-20, 100, 62, 300)), "") << "partly off the page";
    EXPECT_EQ(write(CRect(700, 100, 712, 300)), "");
    EXPECT_EQ(write(CRect(50, 100, 62, 2000)), "");
    EXPECT_EQ(g_rotatedText.m_nWordArtId, 2);
    ASSERT_EQ(job.Para().m_notices.size(), 2u);
    for (const auto& [code, text] : job.Para().m_notices) {
        EXPECT_EQ(code, CConvertPara::kNoticeShapeLeftOut);
        EXPECT_EQ(text, "Page 2, turned text left out: it lies outside the page.");
    }
}

} // namespace
