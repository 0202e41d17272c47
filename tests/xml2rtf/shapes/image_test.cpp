#include "tests/support/temp_folder.h"
#include "tests/xml2rtf/rtf/rtf_job.h"
#include "xml2rtf/base/units.h"
#include "xml2rtf/rtf/document.h"
#include "xml2rtf/shapes/image.h"
#include "xml2rtf/shapes/shape_list.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PictureHexCopy, UpperCaseDigitsOnOneLine)
{
    TempFolder folder("image-hex");
    CRtfImage picture;
    const std::string image = folder.Write("imagefile1.jpeg", std::string("\x01\xAB\xFF", 3));
    EXPECT_TRUE(picture.SetImageFile(image, 0));
    EXPECT_EQ(picture.m_strHexFile, folder / "imagefile1.txt");
    EXPECT_EQ(ReadBytes(picture.m_strHexFile), "01ABFF");
    std::string text = "old";
    ReadHexPictureText(picture, text);
    EXPECT_EQ(text, "01ABFF");

    // Longer than any piece it is read in: still one line.
    std::string bytes;
    for (int i = 0; i < 10000; ++i)
        bytes += static_cast<char>(i * 7);
    CRtfImage big;
    ASSERT_TRUE(big.SetImageFile(folder.Write("imagefile2.png", bytes), 0));
    ReadHexPictureText(big, text);
    ASSERT_EQ(text.size(), 20000u);
    EXPECT_EQ(text.substr(0, 8), "00070E15");
    EXPECT_EQ(text.find_first_not_of("0123456789ABCDEF"), std::string::npos);
}

TEST(PictureHexCopy, NameAndFailures)
{
    TempFolder folder("image-hex");
    const struct {
        std::string imageFile;
        std::string hexName;
    } names[] = {
        {"/t/imagefile1.jpeg", "/t/imagefile1.txt"},
        {"/t/a.b.png", "/t/a.b.txt"},
        {"/t.d/imagefile", ""},
        {"imagefile", ""},
        {"", ""},
    };
    for (const auto& n : names) {
        CRtfImage picture;
        picture.m_strImageFile = n.imageFile;
        std::string name = "x";
        picture.GetHexFileName(name);
        EXPECT_EQ(name, n.hexName) << n.imageFile;
    }

    // No image file, none there, or a name without an extension: no copy, and the copy so far stays.
    const std::string image = folder.Write("imagefile1.jpeg", "x");
    for (const std::string& path : {std::string(), folder / "imagefile9.jpeg", folder / "noextension"}) {
        CRtfImage picture;
        picture.m_strHexFile = "kept";
        EXPECT_FALSE(picture.SetImageFile(path, 0)) << path;
        EXPECT_EQ(picture.m_strHexFile, "kept");
        EXPECT_EQ(picture.m_strImageFile, path);
    }
    CRtfImage noCopy;
    EXPECT_TRUE(noCopy.SetImageFile(image, 1));
    EXPECT_TRUE(noCopy.m_strHexFile.empty());
}

// Picture shapes on a page (0, 0, 612, 792).
class PictureShape : public ::testing::Test {
protected:
    PictureShape()
    {
        m_document.m_pPage = std::make_unique<CRtfPage>(&m_document, 1);
        m_document.m_pPage->SetWidth(612);
        m_document.m_pPage->SetHeight(792);
        m_picture.m_strHexFile = m_folder.Write("imagefile1.txt", "FFD8FFE0");
        m_picture.m_nZOrder = 4;
    }

    std::string Write()
    {
        std::string rtf;
        m_picture.WriteRtf(rtf, &m_document);
        return rtf;
    }
    // "\shpleft..\shpbottom.." of the shape.
    std::string Rect()
    {
        const std::string rtf = Write();
        const size_t start = rtf.find("\\shpleft");
        return start == std::string::npos ? std::string() : rtf.substr(start, rtf.find('\n', start) - start);
    }
    void Place(float a, float b, float c, float d, double x, double y, int32_t code, int32_t rotation = 0)
    {
        const float m[4] = {a, b, c, d};
        m_picture.SetImageMatrix(m);
        m_picture.m_dPosX = x;
        m_picture.m_dPosY = y;
        m_picture.m_nPlacement = code;
        m_picture.SetPageRotation(rotation);
    }

    TempFolder m_folder{"picture-shape"};
    rtftest::ScopedRtfJob m_job{m_folder / "out.rtf"};
    CRtfDocument m_document{nullptr};
    CRtfImage m_picture;
};

TEST_F(PictureShape, WholeShape)
{
    Place(100, 0, 0, 50, 10, 20, 5);
    const int32_t id = g_nextShapeId + 1;
    EXPECT_EQ(Write(),
              "{\\shp\n{\\*\\shpinst\n\\shpleft136\\shptop9867\\shpright1503\\shpbottom10550\n"
              "\\shpfhdr1\\shpwr3\\shpwrk0\\shpfblwtxt1\\shplid" + std::to_string(id) +
                  "\\shpbxpage\\shpbypage\n"
                  "\\absh10823\\absw8363{\\sp{\\sn shapeType}{\\sv 75}}\n{\\sp{\\sn fFlipH}{\\sv 0}}\n"
                  "{\\sp{\\sn fFlipV}{\\sv 0}}\n{\\sp{\\sn pibFlags}{\\sv 2}}\n"
                  "{\\sp{\\sn fLine}{\\sv 0}}{\\sp{\\sn fEditedWrap}{\\sv 0}}\n{\\sp{\\sn fBehindDocument}{\\sv 1}}\n"
                  "{\\sp{\\sn pib}{\\sv {\\pict\n\\jpegblip\nFFD8FFE0}\n}}}}");
    EXPECT_EQ(g_nextShapeId, id);
}

// On a page written scaled down to fit, the picture is scaled with it: placed in the page's
// units, written at half the twips on the page 4750 x 1584.
TEST_F(PictureShape, PictureOnAScaledPageIsScaledWithIt)
{
    m_document.m_pPage->SetWidth(4750);
    m_document.m_pPage->SetHeight(1584);
    const CRtfPageScale scale(m_document.m_pPage->ContentScale());
    Place(100, 0, 0, 50, 10, 20, 5);
    EXPECT_EQ(Rect(), "\\shpleft68\\shptop10345\\shpright751\\shpbottom10687");
    EXPECT_NE(Write().find("\\absh10823\\absw32458"), std::string::npos);
}

// In pdf2xml units: the rectangle left, top, right, bottom before the conversion to twips.
TEST_F(PictureShape, PlacementByCodeAndRotation)
{
    const auto twips = [](int l, int t, int r, int b) {
        const auto tw = [](int v) { return std::to_string(static_cast<int>(static_cast<int>(v + 0.5) * 13.6666)); };
        return "\\shpleft" + tw(l) + "\\shptop" + tw(t) + "\\shpright" + tw(r) + "\\shpbottom" + tw(b);
    };
    const struct {
        float a, b, c, d;
        double x, y;
        int32_t code, rotation;
        std::string rect;
    } cases[] = {
        {100, 0, 0, 50, 10, 20, 5, 0, twips(10, 722, 110, 772)},
        {100, 0, 0, -50, 10, 20, 2, 0, twips(10, 772, 110, 822)},
        {100, 0, 0, 50, 10, 20, 2, 0, twips(10, 722, 110, 772)},    // b = c = 0, d > 0
        {100, 0, 2.5, 0.5, 10, 20, 5, 0, twips(10, 769, 110, 772)}, // h = |c| + |d| = 3
        {100, 0, 0, 50, 10, 20, 3, 0, twips(10, 772, 60, 872)},     // w and h exchanged
        {100, 0, 0, 50, 200, 20, 4, 0, twips(150, 672, 200, 772)},  // exchanged, moved left and up
        {100, 0, 0, 50, 10, 20, 500, 0, twips(10, 20, 110, 70)},
        {100, 0, 0, 50, 10, 20, 7, 0, twips(10, 772, 110, 822)},
        {100, 0, 0, 50, 10, 20, 5, 90, twips(10, 772, 60, 872)},    // exchanged, left = W - xr
        {100, 0, 0, 50, 10, 20, 5, 180, twips(-90, 772, 10, 822)},
        {100, 0, 0, 50, 10, 20, 5, 270, twips(602, 672, 652, 772)},
        {100, 0, 0, 50, 10, 20, 3, 90, twips(-90, 772, 10, 822)},   // left = W - (w + xr)
        {100, 0, 0, 50, 10, 20, 4, 270, twips(-90, 772, 10, 822)},
        // b = c = 0, d > 0 and code 2 move the picture up by its height, except at rotation 90.
        {100, 0, 0, 50, 10, 20, 2, 90, twips(-40, 772, 10, 872)},
        {100, 0, 0, 50, 10, 20, 2, 270, twips(10, 672, 60, 772)},
        {100, 0, 0, 50, 10, 20, 2, 180, twips(-90, 722, 10, 772)},
    };
    for (const auto& c : cases) {
        Place(c.a, c.b, c.c, c.d, c.x, c.y, c.code, c.rotation);
        EXPECT_EQ(Rect(), c.rect) << "code " << c.code << " rotation " << c.rotation << " d " << c.d;
    }
}

// A picture whose box lies wholly outside the page (612 x 792, 8363 x 10823 twips), or
// reaches more than a page's size beyond it, is left out and reported with its number; one
// partly off the page by less is written.
TEST_F(PictureShape, PictureOffThePageIsLeftOutWithANotice)
{
    CurrentJobPara()->m_nCurPage = 3;
    m_picture.m_nSeq = 1;
    const struct {
        double x, y;
        float w, h;
        bool written;
    } cases[] = {
        {10, 20, 100, 50, true},
        {-50, 20, 100, 50, true},      // partly beyond the left edge
        {-700, 20, 100, 50, false},    // wholly left of the page
        {700, 20, 100, 50, false},     // wholly right of it
        {10, -100, 100, 50, false},    // below it
        {10, 20, 1300, 50, false},     // beyond the right edge by more than the page's width
        {10, 20, 1100, 50, true},      // by less
        {10, 2e9, 100, 2e9, false},    // at the integer limit
    };
    for (const auto& c : cases) {
        auto& notices = m_job.Para().m_notices;
        notices.clear();
        Place(c.w, 0, 0, c.h, c.x, c.y, 5);
        const int32_t before = g_nextShapeId;
        const std::string rtf = Write();
        EXPECT_EQ(!rtf.empty(), c.written) << c.x << " " << c.y << " " << c.w;
        EXPECT_EQ(g_nextShapeId, before + (c.written ? 1 : 0));
        if (c.written) {
            EXPECT_TRUE(notices.empty());
            continue;
        }
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].first, CConvertPara::kNoticePictureLeftOut);
        EXPECT_EQ(notices[0].second, "Page 3, picture 2 left out: it lies outside the page.");
    }
}

// Nothing is written without a copy, a page, a document or while Ghostscript is skipped; an
// empty copy still uses up a shape number.
TEST_F(PictureShape, NothingToWrite)
{
    Place(100, 0, 0, 50, 10, 20, 5);
    std::string rtf = "x";
    m_picture.WriteRtf(rtf, nullptr);
    EXPECT_EQ(rtf, "");

    CurrentJobPara()->m_bSkipGhostscript = 1;
    EXPECT_EQ(Write(), "");
    CurrentJobPara()->m_bSkipGhostscript = 0;

    const int32_t before = g_nextShapeId;
    m_picture.m_strHexFile = m_folder.Write("empty.txt", "");
    EXPECT_EQ(Write(), "");
    EXPECT_EQ(g_nextShapeId, before + 1);
    m_picture.m_strHexFile = m_folder / "gone.txt";
    EXPECT_EQ(Write(), "");
    EXPECT_EQ(g_nextShapeId, before + 2);
    m_picture.m_strHexFile.clear();
    EXPECT_EQ(Write(), "");
    EXPECT_EQ(g_nextShapeId, before + 2);

    m_document.m_pPage.reset();
    m_picture.m_strHexFile = m_folder.Write("imagefile2.txt", "FF");
    EXPECT_EQ(Write(), "");
}

} // namespace
