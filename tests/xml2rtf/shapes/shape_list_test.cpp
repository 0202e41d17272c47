/*
 * Checks that AddLineShape and AddImageShape append records to the global g_shapeList in call
 * order, with g_imageCount counting the pictures. FreeCapturedShapes deletes the records, empties
 * the list and resets the count. Because these are process-wide globals, the fixture frees them
 * before and after every test.
 */
#include "xml2rtf/shapes/image.h"
#include "xml2rtf/shapes/line.h"
#include "xml2rtf/shapes/shape_list.h"

#include <gtest/gtest.h>

#include <array>

namespace {

struct ShapeListTest : ::testing::Test {
    // Clearing in both SetUp and TearDown keeps records left by other tests out of these counts.
    void SetUp() override { FreeCapturedShapes(); }
    void TearDown() override { FreeCapturedShapes(); }
};

TEST_F(ShapeListTest, RecordsKeepCaptureOrderAndTheirNumbers)
{
    // A fill, a picture, then a stroke, as the capturing device numbers them.
    EXPECT_EQ(1, AddLineShape("0 0 1 1 re\nf\n", 1, 0, 0));
    EXPECT_EQ(1, AddImageShape("[1 0 0 1 0 0]", "0 g\n", "", 1, 0));
    EXPECT_EQ(1, AddLineShape("0 0 m\n1 1 l\nS\n", 0, 2, 1));
    ASSERT_EQ(3u, g_shapeList.size());
    EXPECT_EQ(1, g_imageCount);

    auto* fill = dynamic_cast<CRtfLine*>(g_shapeList[0]);
    auto* picture = dynamic_cast<CRtfImage*>(g_shapeList[1]);
    auto* stroke = dynamic_cast<CRtfLine*>(g_shapeList[2]);
    ASSERT_TRUE(fill && picture && stroke);
    EXPECT_EQ(CRtfShpObject::kPath, fill->m_nType);
    EXPECT_EQ(CRtfShpObject::kImage, picture->m_nType);
    // The z-order follows each record's place in the list across both kinds. m_nSeq comes from the
    // caller's argument, so the fill and the picture share 0.
    EXPECT_EQ((std::array{0, 1, 2}), (std::array{fill->m_nZOrder, picture->m_nZOrder, stroke->m_nZOrder}));
    EXPECT_EQ((std::array{0, 0, 1}), (std::array{fill->m_nSeq, picture->m_nSeq, stroke->m_nSeq}));
    EXPECT_EQ(1, fill->m_nFillOpacity);
    EXPECT_EQ(0, stroke->m_nFillOpacity);
    EXPECT_EQ("0 0 1 1 re\nf\n", fill->m_strPath);
    EXPECT_EQ("[1 0 0 1 0 0]", picture->m_strCtmText);
    EXPECT_EQ("0 g\n", picture->m_strFillColorText);
}

TEST_F(ShapeListTest, FreeingDeletesEveryRecordAndMayRepeat)
{
    AddImageShape("[1 0 0 1 0 0]", "", "", 0, 0);
    AddImageShape("[1 0 0 1 0 0]", "", "", 1, 1);
    // The null entry shows freeing passes over an empty slot and still clears the list.
    g_shapeList.push_back(nullptr);
    EXPECT_EQ(2, g_imageCount);
    FreeCapturedShapes();
    EXPECT_TRUE(g_shapeList.empty());
    EXPECT_EQ(0, g_imageCount);
    // A second call on an already empty list leaves it empty.
    FreeCapturedShapes();
    EXPECT_TRUE(g_shapeList.empty());
}

} // namespace
