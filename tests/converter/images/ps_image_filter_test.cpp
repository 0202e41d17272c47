#include "tests/converter/images/filter_fixture.h"

#include <gmock/gmock.h>

namespace {

using namespace imagetest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// An image block as the page PostScript has it.
std::string ImageBlock(const std::string& cm, int width = 8, int height = 4,
                       const std::string& imageMatrix = "[8 0 0 -4 0 4]")
{
    return "q\n" + cm + "\n/DeviceRGB setcolorspace\n<<\n  /ImageType 1\n  /Width " + std::to_string(width) +
           "\n  /Height " + std::to_string(height) + "\n  /ImageMatrix " + imageMatrix +
           "\n  /BitsPerComponent 8\n  /Decode [0 1 0 1 0 1]\n  /DataSource currentfile\n"
           "    /ASCIIHexDecode filter\n>>\npdfIm\n00112233>\n%-EOD-\nQ\n";
}

const std::string kPageHead = "%!PS-Adobe-3.0\n%%Page: 1 1\n[] 0 d\n1 i\nq\n[0.1 0 0 0.1 0 0] cm\n";
const std::string kPageTail = "Q\nshowpage\n%%EOF\n";

TEST_F(ImageFilterTest, APageWithoutPicturesTouchesNothing)
{
    WritePage(kPageHead + ImageBlock("[2000 0 0 1000 720 5000] cm") + kPageTail);
    AddLineShape("0 0 1 1 re\nf\n", 1, 0, 0);
    EXPECT_EQ(RunFilter(), 0);
    EXPECT_FALSE(fs::exists(ImageFolder()));
    EXPECT_TRUE(GhostscriptArgs().empty());
}

// The first picture of a page: its files, the command line, the one-image page and the
// completed record.
TEST_F(ImageFilterTest, FirstPictureOfAPage)
{
    WritePage(kPageHead + ImageBlock("[2000 0 0 1000 720 5000] cm") + kPageTail);
    CRtfImage& picture = AddPicture("[300 0 0 150 108 750]", "1 0 0 rg\n");
    EXPECT_EQ(RunFilter(), 0);

    const std::string folder = ImageFolder();
    const std::string image = folder + "/imagefile1.jpeg";
    EXPECT_THAT(GhostscriptArgs(), ElementsAre("-sDEVICE=jpeg", "-dBATCH", "-dNOPROMPT", "-dNOPAUSE",
                                               "-sOutputFile=" + image, "-q", folder + "/finalfile1.ps"));
    EXPECT_FALSE(fs::exists(folder + "/newfile1.ps"));
    EXPECT_FALSE(fs::exists(folder + "/finalfile1.ps"));
    EXPECT_THAT(m_para.m_statuses, ElementsAre("Processing #3 page...(Filtering image #1)"));

    EXPECT_EQ(PicturePage(image),
              "%%EndSetup\n%%Page: 1 1\n%%BeginPageSetup\n%%PageOrientation: Portrait\npdfStartPage\n"
              "%%EndPageSetup\n[] 0 d\n0 i\n0 j\n0 J\n10 M\n1 w\n0 g\n0 G\nq\n"
              "1 0 0 rg\n[8 0 -0 4 0 0] cm\n%%ImageMatrixTag1\n"
              "/DeviceRGB setcolorspace\n<<\n  /ImageType 1\n  /Width 8\n  /Height 4\n"
              "/ImageMatrix [8 0 0 -4 0 4]\n  /BitsPerComponent 8\n  /Decode [0 1 0 1 0 1]\n"
              "  /DataSource currentfile\n    /ASCIIHexDecode filter\n>>\npdfIm\n00112233>\n"
              "\n%-EOD-\nQ\n[1 0 0 1 0 0] Tm\n0 0 Td\n300.75 466.5 Td\n0 g\n0 Tc\n-0.1875 Tw\n"
              "/F10_0 9.75 Tf\nshowpage\n%%PageTrailer\npdfEndPage\n%%Trailer\nend\n"
              "%%DocumentSuppliedResources:\n%%EOF\n");
    EXPECT_THAT(ReadFile(image), HasSubstr("RivPicture begin\r\n8 4 false pdfSetup\r\n%%PageSizeTag\r\n"));

    EXPECT_EQ(picture.m_strImageFile, image);
    EXPECT_EQ(picture.m_strHexFile, folder + "/imagefile1.txt");
    EXPECT_EQ(picture.m_nPage, 1);
    EXPECT_EQ(picture.m_nPlacement, 5);
    EXPECT_EQ(picture.m_nRotation, 0);
    EXPECT_THAT(picture.m_fMatrix, ElementsAre(300, 0, 0, 150));
    EXPECT_EQ(picture.m_dPosX, 108);
    EXPECT_EQ(picture.m_dPosY, 750);
}

} // namespace
