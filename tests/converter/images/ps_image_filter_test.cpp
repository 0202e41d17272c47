#include "converter/graphics/ps_file_sink.h"
#include "tests/converter/images/filter_fixture.h"

#include <gmock/gmock.h>

#include <algorithm>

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

// How a picture drawn inside a pattern holds its data and reads it.
const std::string kDataInMemory = "1 array dup /ImData_7_0 exch def\n2 array 1 index 0 2 index put\n"
                                  "dup 0 <~J3Ug\\3\"uu)#Cq=~> put\n1 <> put\npop\nImData_7_0 0 0\n";
const std::string kDictInMemory = "  /ImageType 1\n  /Width 2\n  /Height 2\n  /BitsPerComponent 8\n"
                                  "  /DataSource { dup 65535 ge { pop 1 add 0 } if 2 index 2 index get 1 index get exch 1 add exch }\n"
                                  "    /LZWDecode filter\n>>\n";

// An ICC-based colour space as the page PostScript defines it.
const std::string kIccDefinition = "userdict /ICCBased-7-0-1 [ /CIEBasedA\n  <<\n/DecodeA { 1 exp } bind\n"
                                   "/MatrixA [ 0.9642 1.0000 0.8249 ]\n>>\n]\n put\n";

TEST_F(ImageFilterTest, APageWithoutPicturesTouchesNothing)
{
    WritePage(kPageHead + ImageBlock("[2000 0 0 1000 720 5000] cm") + kPageTail);
    AddLineShape("0 0 1 1 re\nf\n", 1, 0, 0);
    EXPECT_EQ(RunFilter(), 0);
    EXPECT_FALSE(fs::exists(ImageFolder()));
    EXPECT_TRUE(GhostscriptArgs().empty());

    // Nor while the pictures of another page, printed ahead, wait in a list of their own.
    std::vector<CRtfShpObject*> otherPage;
    AddImageShape(otherPage, "[300 0 0 150 108 750]", "", "", 0, 0);
    EXPECT_EQ(RunFilter(), 0);
    EXPECT_FALSE(fs::exists(ImageFolder()));
    EXPECT_TRUE(GhostscriptArgs().empty());
    FreeShapes(otherPage);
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
    EXPECT_THAT(ReadBytes(image), HasSubstr("RivPicture begin\r\n8 4 false pdfSetup\r\n%%PageSizeTag\r\n"));

    EXPECT_EQ(picture.m_strImageFile, image);
    EXPECT_EQ(picture.m_strHexFile, folder + "/imagefile1.txt");
    EXPECT_EQ(picture.m_nPage, 1);
    EXPECT_EQ(picture.m_nPlacement, 5);
    EXPECT_EQ(picture.m_nRotation, 0);
    EXPECT_THAT(picture.m_fMatrix, ElementsAre(300, 0, 0, 150));
    EXPECT_EQ(picture.m_dPosX, 108);
    EXPECT_EQ(picture.m_dPosY, 750);
    EXPECT_TRUE(m_para.m_notices.empty());
}

// Where the search finds a block, and what of it reaches the one-image file.
TEST_F(ImageFilterTest, FindsTheBlockAfterItsTransformation)
{
    const std::string dict = "  /ImageType 1\n  /Width 2\n  /Height 2\n  /ImageMatrix [2 0 0 -2 0 2]\n>>\npdfImM\nFF>\n%-EOD-\n";
    const struct {
        const char* name;
        std::string page;
        std::string ctm;
        std::string block;      // the copied lines, up to the page end
        int32_t placement;
    } cases[] = {
        {"an image mask opens with its dictionary", "[1 0 0 1 10 20] cm\n<<\n" + dict, "[30 0 0 40 1 2]",
         "<<\n  /ImageType 1\n  /Width 2\n  /Height 2\n/ImageMatrix [2 0 0 -2 0 2]\n>>\npdfImM\nFF>\n", 5},
        {"the second of two transformations opens the block",
         "[1 0 0 1 0 0] cm\n[0 -20 30 0 5 5] cm\n/DeviceGray setcolorspace\n<<\n" + dict, "[30 0 0 20 1 2]",
         "/DeviceGray setcolorspace\n<<\n  /ImageType 1\n  /Width 2\n  /Height 2\n/ImageMatrix [2 0 0 -2 0 2]\n"
         ">>\npdfImM\nFF>\n",
         3},
        {"lines between are passed over", "q\n[0 20 30 0 5 5] cm\nq\n\nQ\n[/Indexed /DeviceRGB 1 <\n  ff00000000ff\n>] setcolorspace\n<<\n" + dict,
         "[30 0 0 20 1 2]",
         "[/Indexed /DeviceRGB 1 <\n  ff00000000ff\n>] setcolorspace\n<<\n  /ImageType 1\n  /Width 2\n  /Height 2\n"
         "/ImageMatrix [2 0 0 -2 0 2]\n>>\npdfImM\nFF>\n",
         7},
        {"fill colours after the transformation are not the picture's",
         "[1 0 0 1 10 20] cm\n/DeviceRGB {} cs\n[0.2 0.4 0.6] sc\n/DeviceGray {} CS\n[0] SC\n/DeviceRGB setcolorspace\n<<\n" +
             dict,
         "[30 0 0 40 1 2]",
         "/DeviceRGB setcolorspace\n<<\n  /ImageType 1\n  /Width 2\n  /Height 2\n/ImageMatrix [2 0 0 -2 0 2]\n>>\n"
         "pdfImM\nFF>\n",
         5},
        {"an indexed fill colour is not the picture's either",
         "[1 0 0 1 10 20] cm\n[/Indexed /DeviceRGB 1 <\n  ff00000000ff\n>] {} cs\n[1] sc\n<<\n" + dict, "[30 0 0 40 1 2]",
         "<<\n  /ImageType 1\n  /Width 2\n  /Height 2\n/ImageMatrix [2 0 0 -2 0 2]\n>>\npdfImM\nFF>\n", 5},
        {"a colour-key clip before the colour space",
         "[1 0 0 1 10 20] cm\n4 array 0\n[1 0 1 2] pr\npop 2 2 pdfImClip\n/DeviceGray setcolorspace\n<<\n" + dict,
         "[30 0 0 40 1 2]",
         "/DeviceGray setcolorspace\n<<\n  /ImageType 1\n  /Width 2\n  /Height 2\n/ImageMatrix [2 0 0 -2 0 2]\n>>\n"
         "pdfImM\nFF>\n",
         5},
        {"other dictionaries are passed over",
         "[1 0 0 1 10 20] cm\n<<\n  /PatternType 1\n>>\n/DeviceGray setcolorspace\n<<\n" + dict, "[30 0 0 40 1 2]",
         "/DeviceGray setcolorspace\n<<\n  /ImageType 1\n  /Width 2\n  /Height 2\n/ImageMatrix [2 0 0 -2 0 2]\n>>\n"
         "pdfImM\nFF>\n",
         5},
        {"an ICC-based space defined with the picture",
         "[1 0 0 1 10 20] cm\n" + kIccDefinition + "ICCBased-7-0-1 setcolorspace\n<<\n" + dict, "[30 0 0 40 1 2]",
         kIccDefinition + "ICCBased-7-0-1 setcolorspace\n<<\n  /ImageType 1\n  /Width 2\n  /Height 2\n"
         "/ImageMatrix [2 0 0 -2 0 2]\n>>\npdfImM\nFF>\n",
         5},
        {"an ICC-based space defined before, for fills, is defined again",
         kIccDefinition + "ICCBased-7-0-1 {} cs\n[0.5] sc\n[1 0 0 1 10 20] cm\n[/Indexed ICCBased-7-0-1 1 <\n  00ff\n>] setcolorspace\n<<\n" + dict,
         "[30 0 0 40 1 2]",
         kIccDefinition + "[/Indexed ICCBased-7-0-1 1 <\n  00ff\n>] setcolorspace\n<<\n  /ImageType 1\n  /Width 2\n"
         "  /Height 2\n/ImageMatrix [2 0 0 -2 0 2]\n>>\npdfImM\nFF>\n",
         5},
        {"a picture drawn upside down is rasterised the right way up", "[1 0 0 -1 0 0] cm\n<<\n" + dict,
         "[30 0 0 -40 1 2]",
         "<<\n  /ImageType 1\n  /Width 2\n  /Height 2\n/ImageMatrix [2 0 0 2 0 0]\n>>\npdfImM\nFF>\n", 2},
        {"a line that is no matrix is no transformation",
         "[1 0 0 1] cm\n/DeviceCMYK setcolorspace\n[1 0 0 1 0 0]\ncm\n[0 20 -30 0 5 5] cm\n/DeviceCMYK setcolorspace\n<<\n" +
             dict,
         "[30 0 0 20 1 2]",
         "/DeviceCMYK setcolorspace\n<<\n  /ImageType 1\n  /Width 2\n  /Height 2\n/ImageMatrix [2 0 0 -2 0 2]\n>>\n"
         "pdfImM\nFF>\n",
         4},
        {"a picture of a pattern holds its data in memory",
         "[10 0 0 10 0 0] cm\n/DeviceRGB setcolorspace\n" + kDataInMemory + "<<\n" + kDictInMemory +
             "image\npop pop pop\nQ\n  }\n>>\n",
         "[30 0 0 40 1 2]",
         "/DeviceRGB setcolorspace\n" + kDataInMemory + "<<\n" + kDictInMemory + "image\npop pop pop\n", 5},
        {"an image mask of a pattern", "[10 0 0 10 0 0] cm\n" + kDataInMemory + "<<\n" + kDictInMemory +
             "imagemask\npop pop pop\nQ\n  }\n>>\n" + ImageBlock("[1 0 0 1 0 0] cm"),
         "[30 0 0 40 1 2]", kDataInMemory + "<<\n" + kDictInMemory + "imagemask\npop pop pop\n", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FreeCapturedShapes();
        fs::remove_all(ImageFolder());
        WritePage(kPageHead + c.page + kPageTail);
        CRtfImage& picture = AddPicture(c.ctm, "");
        ASSERT_EQ(RunFilter(), 0);
        const std::string page = PicturePage(picture.m_strImageFile);
        const size_t start = page.find("%%ImageMatrixTag1\n");
        const size_t end = page.find("\n%-EOD-\nQ\n");
        ASSERT_NE(start, std::string::npos);
        ASSERT_NE(end, std::string::npos);
        EXPECT_EQ(page.substr(start + 18, end - start - 18), c.block);
        EXPECT_EQ(picture.m_nPlacement, c.placement);
    }
}

// The capturing device marks the block of a masked picture, which has no record: the records
// before and after it keep their own blocks.
TEST_F(ImageFilterTest, UnrecordedPictureBlockIsPassedOver)
{
    // As Poppler writes it: the picture's matrix, then the clip of its mask, then its block.
    const std::string cm = "[5 0 0 5 0 0] cm";
    const std::string masked = "q\n" + cm + "\n" + std::string(kUnrecordedPictureLine) +
                               "\n8 array 0\n[0 1 1 1] pr\npop 6 6 pdfImClip\n" +
                               ImageBlock(cm, 6, 6).substr(3 + cm.size());
    WritePage(kPageHead + ImageBlock("[1 0 0 1 0 0] cm", 8, 4) + masked + ImageBlock("[2 0 0 2 0 0] cm", 4, 2) +
              kPageTail);
    CRtfImage& first = AddPicture("[10 0 0 10 1 1]");
    CRtfImage& last = AddPicture("[20 0 0 20 1 1]");
    ASSERT_EQ(RunFilter(), 0);
    EXPECT_THAT(PicturePage(first.m_strImageFile), HasSubstr("  /Width 8\n"));
    EXPECT_THAT(PicturePage(last.m_strImageFile), HasSubstr("  /Width 4\n"));
    EXPECT_THAT(PicturePage(last.m_strImageFile), HasSubstr("[4 0 -0 2 0 0] cm"));
}

// The page size, orientation and matrix lines of each placement class, for a picture of
// 8 x 4 samples.
TEST_F(ImageFilterTest, TaggedLinesByPlacement)
{
    const struct {
        const char* cm;
        int32_t placement;
        const char* sizeLine;
        const char* orientation;
        const char* matrixLine;
    } cases[] = {
        {"[100 0 0 50 10 20] cm", 5, "8 4 false pdfSetup", "", "[8 0 -0 4 0 0] cm"},
        {"[-100 0 0 50 10 20] cm", 2, "8 4 false pdfSetup", "", "[8 0 -0 4 0 0] cm"},
        {"[0 -100 50 0 10 20] cm", 3, "4 8 false pdfSetup", "", "[0 -8 4 0 0 8] cm"},
        // A quarter turn keeps the size matrix zero: the matrix is degenerate.
        {"[0 100 -50 0 10 20] cm", 4, "8 4 false pdfSetup", "", "[0 0 0 0 0 0] cm"},
        {"[0 100 50 0 10 20] cm", 7, "8 4 false pdfSetup", "90 rotate\n 0 -8 translate", "[0 -8 4 0 0 8] cm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cm);
        FreeCapturedShapes();
        fs::remove_all(ImageFolder());
        WritePage(kPageHead + ImageBlock(c.cm) + kPageTail);
        CRtfImage& picture = AddPicture("[300 0 0 150 108 750]");
        ASSERT_EQ(RunFilter(), 0);
        EXPECT_EQ(picture.m_nPlacement, c.placement);
        std::string file = ReadBytes(picture.m_strImageFile);
        std::erase(file, '\r');
        EXPECT_THAT(file, HasSubstr(std::string("RivPicture begin\n") + c.sizeLine + "\n%%PageSizeTag\n"));
        EXPECT_THAT(file, HasSubstr(std::string("%%BeginPageSetup\n") + c.orientation + "%%PageOrientation: Portrait\n"));
        EXPECT_THAT(file, HasSubstr(std::string("0 g\n") + c.matrixLine + "\n%%ImageMatrixTag1\n"));
    }
}

// A picture is rasterised with no more pixels than its source has, nor than its box shows at
// 1200 dots per inch (its matrix is in units of 1/108 inch), nor than 16 million in all; one that
// is cut down is told of once. A source of more than 2^30 pixels is not rasterised at all.
TEST_F(ImageFilterTest, PicturesCutDownToWhatTheirBoxesShow)
{
    const struct {
        const char* ctm;
        int width;
        int height;
        const char* sizeLine; // none: left out
        const char* matrixLine;
        std::vector<std::string> notices;
        std::vector<int32_t> codes;
    } cases[] = {
        {"[300 0 0 150 108 750]", 8, 4, "8 4 false pdfSetup", "[8 0 -0 4 0 0] cm", {}, {}},
        // Half an inch by a quarter.
        {"[54 0 0 27 10 10]", 3000, 1000, "600 300 false pdfSetup", "[600 0 -0 300 0 0] cm",
         {"Page 3, picture 1 cut down: its 3000 x 1000 pixels are rasterised as 600 x 300."},
         {CConvertPara::kNoticePictureCutDown}},
        // The box would show 11112 x 11112.
        {"[1000 0 0 1000 0 0]", 20000, 20000, "4000 4000 false pdfSetup", "[4000 0 -0 4000 0 0] cm",
         {"Page 3, picture 1 cut down: its 20000 x 20000 pixels are rasterised as 4000 x 4000."},
         {CConvertPara::kNoticePictureCutDown}},
        {"[1000 0 0 1000 0 0]", 40000, 40000, nullptr, nullptr,
         {"Page 3, picture 1 left out: its 40000 x 40000 pixels are more than 1073741824 in all."},
         {CConvertPara::kNoticePictureLeftOut}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        FreeCapturedShapes();
        fs::remove_all(ImageFolder());
        fs::remove(m_folder / "args.txt");
        m_para.m_notices.clear();
        m_para.m_codes.clear();
        WritePage(kPageHead + ImageBlock("[100 0 0 50 10 20] cm", c.width, c.height) + kPageTail);
        CRtfImage& picture = AddPicture(c.ctm);
        ASSERT_EQ(RunFilter(), 0);
        EXPECT_EQ(m_para.m_notices, c.notices);
        EXPECT_EQ(m_para.m_codes, c.codes);
        if (!c.sizeLine) {
            EXPECT_TRUE(GhostscriptArgs().empty());
            EXPECT_TRUE(picture.m_strHexFile.empty());
            continue;
        }
        std::string file = ReadBytes(picture.m_strImageFile);
        std::erase(file, '\r');
        EXPECT_THAT(file, HasSubstr(std::string("RivPicture begin\n") + c.sizeLine + "\n%%PageSizeTag\n"));
        EXPECT_THAT(file, HasSubstr(std::string("0 g\n") + c.matrixLine + "\n%%ImageMatrixTag1\n"));
        // The block itself is the source's.
        EXPECT_THAT(file, HasSubstr("  /Width " + std::to_string(c.width) + "\n"));
    }
}

// Pictures pair with blocks by order; a rotated one ends the page's pictures with 81.
TEST_F(ImageFilterTest, RotatedPictureEndsThePage)
{
    WritePage(kPageHead + ImageBlock("[1 0 0 1 0 0] cm") + ImageBlock("[2 0 0 2 0 0] cm") +
              ImageBlock("[3 0 0 3 0 0] cm") + ImageBlock("[4 0 0 4 0 0] cm") + kPageTail);
    CRtfImage& first = AddPicture("[10 0 0 10 1 1]");
    AddLineShape("0 0 1 1 re\nf\n", 1, 1, 0);
    CRtfImage& second = AddPicture("");
    CRtfImage& rotated = AddPicture("[0 10 -10 0 1 1]");
    CRtfImage& fourth = AddPicture("[10 0 0 10 1 1]");
    EXPECT_EQ(RunFilter(), CPsImageFilter::kRotatedPicture);
    EXPECT_EQ(first.m_strImageFile, ImageFolder() + "/imagefile1.jpeg");
    EXPECT_EQ(second.m_strImageFile, ImageFolder() + "/imagefile2.jpeg");
    // The second took its matrix from its block's transformation.
    EXPECT_THAT(second.m_fMatrix, ElementsAre(2, 0, 0, 2));
    for (const CRtfImage* none : {&rotated, &fourth}) {
        EXPECT_TRUE(none->m_strImageFile.empty());
        EXPECT_TRUE(none->m_strHexFile.empty());
    }
    EXPECT_EQ(GhostscriptArgs().size(), 2u * 7);
    // Each picture left out is reported once, numbered as the shape list orders them.
    EXPECT_THAT(m_para.m_notices,
                ElementsAre("Page 3, picture 4 left out: it is rotated or skewed.",
                            "Page 3, picture 5 left out: a picture before it on the page is rotated or skewed."));
}

// More pictures than blocks: the ones without a block keep no file.
TEST_F(ImageFilterTest, PictureWithoutABlock)
{
    WritePage(kPageHead + ImageBlock("[1 0 0 1 0 0] cm") + kPageTail);
    CRtfImage& first = AddPicture("[10 0 0 10 1 1]");
    CRtfImage& second = AddPicture("[10 0 0 10 1 1]");
    EXPECT_EQ(RunFilter(), 0);
    EXPECT_FALSE(first.m_strHexFile.empty());
    EXPECT_TRUE(second.m_strImageFile.empty());
    EXPECT_THAT(m_para.m_notices,
                ElementsAre("Page 3, picture 2 left out: its image was not found in the page PostScript."));
}

TEST_F(ImageFilterTest, StopBeforeThePictures)
{
    WritePage(kPageHead + ImageBlock("[1 0 0 1 0 0] cm") + kPageTail);
    CRtfImage& picture = AddPicture("[10 0 0 10 1 1]");
    m_para.m_bStop = 1;
    EXPECT_EQ(RunFilter(), 0);
    EXPECT_TRUE(fs::is_directory(ImageFolder()));
    EXPECT_TRUE(picture.m_strImageFile.empty());
    EXPECT_TRUE(GhostscriptArgs().empty());
    EXPECT_TRUE(m_para.m_statuses.empty());
    EXPECT_TRUE(m_para.m_notices.empty()) << "a stop loses nothing the user did not ask to lose";
}

// Within a job, a one-image file that is the same as one rasterised before, on this page or an
// earlier one, gets a copy of that image; any difference, even in the fill colour, is a new run.
TEST_F(ImageFilterTest, RepeatedPictureIsCopied)
{
    CPictureRasterCache cache;
    cache.SetFolder(m_folder / "rasters");
    WritePage(kPageHead + ImageBlock("[1 0 0 1 0 0] cm") + ImageBlock("[1 0 0 1 0 0] cm") +
              ImageBlock("[1 0 0 1 0 0] cm") + kPageTail);
    AddPicture("[10 0 0 10 1 1]");
    AddPicture("[10 0 0 10 1 1]");
    CRtfImage& otherColour = AddPicture("[10 0 0 10 1 1]", "1 0 0 rg\n");
    EXPECT_EQ(RunFilter(1, &cache), 0);
    EXPECT_EQ(GhostscriptArgs().size(), 2u * 7);
    const std::string otherColourHex = ReadBytes(otherColour.m_strHexFile);

    FreeCapturedShapes();
    CRtfImage& onPageTwo = AddPicture("[10 0 0 10 1 1]", "1 0 0 rg\n");
    EXPECT_EQ(RunFilter(2, &cache), 0);
    EXPECT_EQ(GhostscriptArgs().size(), 2u * 7);

    // The fake Ghostscript's image is the one-image file it was given: each copy is what a run
    // of its own would have written.
    const std::string firstImage = ReadBytes(ImageFolder() + "/imagefile1.jpeg");
    const std::string colourImage = ReadBytes(ImageFolder() + "/imagefile3.jpeg");
    EXPECT_THAT(firstImage, HasSubstr("\r\nq\r\n0 g\r\n[8 0 -0 4 0 0] cm"));
    EXPECT_THAT(colourImage, HasSubstr("\r\nq\r\n1 0 0 rg\r\n[8 0 -0 4 0 0] cm"));
    EXPECT_EQ(ReadBytes(ImageFolder() + "/imagefile2.jpeg"), firstImage);
    EXPECT_EQ(ReadBytes(ImageFolder(2) + "/imagefile1.jpeg"), colourImage);
    EXPECT_EQ(ReadBytes(onPageTwo.m_strHexFile), otherColourHex);
    for (const std::string& folder : {ImageFolder(), ImageFolder(2)}) {
        EXPECT_FALSE(fs::exists(folder + "/finalfile1.ps"));
        EXPECT_FALSE(fs::exists(folder + "/newfile1.ps"));
    }
}

// A Ghostscript that fails, or none at all, leaves the pictures out and the filter goes on.
TEST_F(ImageFilterTest, GhostscriptFailsOrIsMissing)
{
    WritePage(kPageHead + ImageBlock("[1 0 0 1 0 0] cm") + ImageBlock("[2 0 0 2 0 0] cm") + kPageTail);
    UseGhostscript(kFailingGhostscript);
    CRtfImage& first = AddPicture("[10 0 0 10 1 1]");
    CRtfImage& second = AddPicture("[10 0 0 10 1 1]");
    EXPECT_EQ(RunFilter(), 0);
    EXPECT_EQ(m_para.m_statuses.size(), 2u);
    for (const CRtfImage* picture : {&first, &second}) {
        EXPECT_TRUE(picture->m_strImageFile.empty());
        EXPECT_TRUE(picture->m_strHexFile.empty());
    }
    EXPECT_TRUE(fs::is_empty(ImageFolder()));
    EXPECT_THAT(m_para.m_notices, ElementsAre("Page 3, picture 1 left out: Ghostscript failed on it.",
                                              "Page 3, picture 2 left out: Ghostscript failed on it."));

    // A Ghostscript that exits well but writes no image.
    fs::remove_all(ImageFolder());
    m_para.m_notices.clear();
    UseGhostscript("#!/bin/sh\nexit 0\n");
    EXPECT_EQ(RunFilter(), 0);
    EXPECT_THAT(m_para.m_notices, ElementsAre("Page 3, picture 1 left out: Ghostscript wrote no image.",
                                              "Page 3, picture 2 left out: Ghostscript wrote no image."));

    fs::remove_all(ImageFolder());
    m_para.m_statuses.clear();
    m_para.m_notices.clear();
    ScopedEnv missing("RIVIZERIZ_GHOSTSCRIPT", (m_folder / "no-such-gs").c_str());
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(RunFilter(), 0);
    const std::string report = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(report, HasSubstr("Ghostscript (\"" + m_folder / "no-such-gs" + "\") was not found"));
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1);
    EXPECT_EQ(m_para.m_statuses.size(), 2u);
    EXPECT_TRUE(first.m_strHexFile.empty());
    EXPECT_THAT(m_para.m_notices, ElementsAre("Page 3, picture 1 left out: Ghostscript was not found.",
                                              "Page 3, picture 2 left out: Ghostscript was not found."));
}

// A Ghostscript that hangs, at its start or on a picture, is waited for once per file: the
// file's other pictures are left out at once, each reported, and the next file tries again.
TEST_F(ImageFilterTest, AGhostscriptThatHangsIsWaitedForOncePerFile)
{
    using namespace std::chrono_literals;
    WritePage(kPageHead + ImageBlock("[1 0 0 1 0 0] cm") + ImageBlock("[2 0 0 2 0 0] cm") +
              ImageBlock("[3 0 0 3 0 0] cm") + kPageTail);
    for (int i = 0; i < 3; ++i)
        AddPicture("[10 0 0 10 1 1]");
    const std::string starts = m_folder / "starts.txt";
    // Only the limit that the fake never meets is short: one it meets (its start, when it
    // answers at once) is long enough for any load of the machine.
    const struct {
        const char* name;
        std::string script;
        std::chrono::milliseconds startLimit;
        std::string firstReason;
    } cases[] = {
        {"silent from its start", "#!/bin/sh\necho >> '" + starts + "'\nexec sleep 100\n", 300ms,
         "Ghostscript does not answer"},
        {"silent on its first picture", "#!/bin/sh\necho >> '" + starts + "'\necho rivizeriz-ready\nexec sleep 100\n",
         600s, "Ghostscript did not finish it within 0.3 s"},
    };
    for (const auto& c : cases) {
        UseGhostscript(c.script.c_str());
        fs::remove(starts);
        CGhostscriptInterpreter interpreter;
        interpreter.SetWorkers(1);
        interpreter.SetFolder(m_folder.Path());
        interpreter.SetStartLimit(c.startLimit);
        for (int file = 1; file <= 2; ++file) {
            m_para.m_notices.clear();
            CPictureFileState state;
            CPsImageFilter filter(m_psPath, 1, m_para.m_strImageDevice);
            filter.SetShapeList(&g_shapeList);
            filter.SetGhostscriptInterpreter(&interpreter);
            filter.SetFileState(&state);
            filter.SetTimeLimit(300ms);
            EXPECT_EQ(filter.Run(0), 0);
            EXPECT_EQ(std::count(m_para.m_notices.begin(), m_para.m_notices.end(),
                                 "Page 3, picture 1 left out: " + c.firstReason + "."), 1)
                << c.name;
            EXPECT_THAT(m_para.m_notices, ::testing::Contains("Page 3, picture 3 left out: Ghostscript does not answer."))
                << c.name;
            EXPECT_EQ(m_para.m_notices.size(), 3u) << c.name;
            EXPECT_TRUE(state.ghostscriptSilent) << c.name;
            // One Ghostscript start, one wait, for each file.
            EXPECT_EQ(ReadBytes(starts), std::string(file, '\n')) << c.name;
            fs::remove_all(ImageFolder());
        }
    }
}

// With Ghostscript skipped, the record still gets its file's name (and no copy of a file that
// was never made); the pictures-only mode leaves its files in the destination folder.
TEST_F(ImageFilterTest, SkippedGhostscriptAndPicturesOnly)
{
    WritePage(kPageHead + ImageBlock("[1 0 0 1 0 0] cm") + kPageTail);
    CRtfImage& skipped = AddPicture("[10 0 0 10 1 1]");
    m_para.m_bSkipGhostscript = 1;
    EXPECT_EQ(RunFilter(), 0);
    EXPECT_EQ(skipped.m_strImageFile, ImageFolder() + "/imagefile1.jpeg");
    EXPECT_TRUE(skipped.m_strHexFile.empty());
    EXPECT_EQ(skipped.m_nPlacement, 5);
    EXPECT_TRUE(GhostscriptArgs().empty());

    FreeCapturedShapes();
    m_para.m_bSkipGhostscript = 0;
    m_para.m_nJobMode = 4;
    m_para.m_strDestFolder = m_folder / "out";
    m_para.m_strBaseName = "report";
    fs::create_directory(m_para.m_strDestFolder);
    CRtfImage& only = AddPicture("[10 0 0 10 1 1]");
    EXPECT_EQ(RunFilter(2), 0);
    EXPECT_TRUE(fs::exists(m_folder / "out/report-2/imagefile1.jpeg"));
    EXPECT_TRUE(only.m_strImageFile.empty());
    EXPECT_EQ(only.m_nPage, 2);
    EXPECT_TRUE(m_para.m_notices.empty());
}

} // namespace
