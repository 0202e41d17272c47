// The page step as a conversion runs it: the capturing device records the fixture's two
// pictures, the image filter makes their JPEG files and copies.
#include "converter/job/convert_doc.h"
#include "converter/job/production_stages.h"
#include "tests/converter/job/job_test_support.h"
#include "tests/support/run_program.h"
#include "xml2rtf/shapes/image.h"
#include "xml2rtf/shapes/shape_list.h"

#include <PDFDoc.h>
#include <gmock/gmock.h>

namespace {

using namespace jobtest;
using ::testing::ElementsAre;

TEST(PagePictures, CapturedPicturesGetTheirJpegCopies)
{
    if (!OnPath("gs"))
        GTEST_SKIP() << "Ghostscript is not installed";
    TempRoot root;
    ScopedEnv gs("RIVIZERIZ_GHOSTSCRIPT", nullptr);
    std::vector<std::string> log;
    RecordingPara para(log);
    para.m_strSourcePath = FixturePdf("pictures.pdf");
    para.m_strDestFolder = (root.Root() / "out").string();
    para.m_strImageDevice = "jpeg";
    ScopedGlobalParams settings;
    FreeCapturedShapes();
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
            EXPECT_EQ(ReadFile(picture->m_strHexFile).rfind("FFD8FF", 0), 0u) << picture->m_strHexFile;
        }
        EXPECT_EQ(pictures[1]->m_strImageFile, (root.Scratch() / "pictures-1/imagefile2.jpeg").string());
        EXPECT_THAT(log, ElementsAre("status Processing #1 page...(Filtering image #1)",
                                     "status Processing #1 page...(Filtering image #2)"));
    }
    FreeCapturedShapes();
}

} // namespace
