// The page step as a conversion runs it: the capturing device records the fixture's two
// pictures, the image filter makes their JPEG files and copies.
#include "converter/job/convert_doc.h"
#include "converter/job/production_stages.h"
#include "tests/converter/job/job_test_support.h"
#include "tests/support/run_program.h"
#include "xml2rtf/rtf/document.h"
#include "xml2rtf/shapes/image.h"
#include "xml2rtf/shapes/shape_list.h"

#include <PDFDoc.h>
#include <gmock/gmock.h>

#include <sstream>
#include <utility>
#include <vector>

namespace {

using namespace jobtest;
using ::testing::ElementsAre;

// A job's settings for one fixture PDF, with the real Ghostscript and an empty shape list.
class PagePictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!OnPath("gs"))
            GTEST_SKIP() << "Ghostscript is not installed";
        FreeCapturedShapes();
    }
    void TearDown() override { FreeCapturedShapes(); }

    void UsePdf(const char* name, const char* device, const std::string& destFolder)
    {
        para.m_strSourcePath = FixturePdf(name);
        para.m_strDestFolder = destFolder;
        para.m_strImageDevice = device;
    }

    TempRoot root;
    ScopedEnv gs{"RIVIZERIZ_GHOSTSCRIPT", nullptr};
    std::vector<std::string> log;
    RecordingPara para{log};
    ScopedGlobalParams settings;
};

TEST_F(PagePictures, CapturedPicturesGetTheirJpegCopies)
{
    UsePdf("pictures.pdf", "jpeg", (root.Root() / "out").string());
    {
        CConvertDoc job(para, nullptr, ProductionJobStages());
        job.m_pPdfDoc = job.OpenPdf();
        para.m_nCurPage = 1;
        EXPECT_EQ(job.ExtractPageImages(1), 0);

        std::vector<CRtfImage*> pictures;
        for (CRtfShpObject* shape : g_shapeList)
            if (shape->m_nType == CRtfShpObject::kImage)
                pictures.push_back(static_cast<CRtfImage*>(shape));
        ASSERT_EQ(pictures.size(), 2u);
        EXPECT_THAT(pictures[0]->m_fMatrix, ElementsAre(300, 0, 0, 150));
        EXPECT_THAT(pictures[1]->m_fMatrix, ElementsAre(180, 0, 0, 90));
        EXPECT_EQ(pictures[0]->m_dPosX, 108);
        EXPECT_EQ(pictures[0]->m_dPosY, 750);
        for (const CRtfImage* picture : pictures) {
            EXPECT_EQ(picture->m_nPlacement, 5);
            EXPECT_EQ(ReadBytes(picture->m_strHexFile).rfind("FFD8FF", 0), 0u) << picture->m_strHexFile;
        }
        EXPECT_EQ(pictures[1]->m_strImageFile, (root.Scratch() / "pictures-1/imagefile2.jpeg").string());
        EXPECT_THAT(log, ElementsAre("status Processing #1 page...(Filtering image #1)",
                                     "status Processing #1 page...(Filtering image #2)"));
    }
    FreeCapturedShapes();
}

// The page, written with the pictures the step made, embeds them as JPEG pictures.
TEST_F(PagePictures, WrittenPageEmbedsTheJpegs)
{
    UsePdf("pictures.pdf", "jpeg", root.Root().string());
    para.m_nCurPage = 1;
    std::string rtf;
    {
        CConvertDoc job(para, nullptr, ProductionJobStages());
        job.ExtractText(1, -1, "jpeg");
        std::unique_ptr<CRtfDocument> document = CreateRtfDocument(para.m_strXmlPath);
        ASSERT_TRUE(document && document->OpenFile());
        ASSERT_TRUE(document->ReadPage(1));
        job.m_pPdfDoc = job.OpenPdf();
        job.ExtractPageImages(1);
        // The page takes every picture record.
        document->m_pPage->m_shapes = g_shapeList;
        ASSERT_TRUE(document->WritePage(CRtfDocument::kFirstPageOfRange | CRtfDocument::kLastPageOfRange));
        ASSERT_TRUE(document->CloseFile());
        rtf = ReadBytes(para.m_strRtfPath);
    }
    FreeCapturedShapes();
    // The first picture: 200 x 100 points at (72, 500) of a 792 point high page, in twips of
    // the 108 dots-per-inch page: left 108, top 288, right 408, bottom 438.
    EXPECT_THAT(rtf, ::testing::HasSubstr("\\shpleft1475\\shptop3935\\shpright5575\\shpbottom5985\r\n"));
    size_t pictures = 0;
    for (size_t at = rtf.find("{\\pict\r\n\\jpegblip\r\nFFD8FF"); at != std::string::npos;
         at = rtf.find("{\\pict\r\n\\jpegblip\r\nFFD8FF", at + 1))
        ++pictures;
    EXPECT_EQ(pictures, 2u);
}

// Width and height from the head of a plain PPM file ("P3", comment lines, width, height).
std::pair<int, int> PpmSize(const std::string& bytes)
{
    std::istringstream in(bytes);
    std::vector<int> numbers;
    for (std::string line; numbers.size() < 2 && std::getline(in, line);) {
        if (line.empty() || line[0] == '#' || line.rfind("P3", 0) == 0)
            continue;
        std::istringstream fields(line);
        for (int n; numbers.size() < 2 && fields >> n;)
            numbers.push_back(n);
    }
    return numbers.size() == 2 ? std::pair(numbers[0], numbers[1]) : std::pair(0, 0);
}

// Fill colours set between a picture's transformation and the picture, and a picture painted
// by a pattern: each picture is paired with its own block, and Ghostscript rasterises it.
TEST_F(PagePictures, FillColoursAndPatternsDoNotShiftThePictures)
{
    UsePdf("picture-colors.pdf", "ppm", (root.Root() / "out").string());
    {
        CConvertDoc job(para, nullptr, ProductionJobStages());
        job.m_pPdfDoc = job.OpenPdf();
        para.m_nCurPage = 1;
        EXPECT_EQ(job.ExtractPageImages(1), 0);

        std::vector<std::pair<int, int>> sizes;
        for (CRtfShpObject* shape : g_shapeList)
            if (shape->m_nType == CRtfShpObject::kImage)
                sizes.push_back(PpmSize(ReadBytes(static_cast<CRtfImage*>(shape)->m_strImageFile)));
        EXPECT_THAT(sizes, ElementsAre(std::pair(3, 2), std::pair(4, 2), std::pair(5, 3)));
    }
    FreeCapturedShapes();
}

} // namespace
