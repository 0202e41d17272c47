#include "converter/graphics/capturing_ps_device.h"
#include "converter/graphics/icc_color_space_carry.h"
#include "converter/job/production_stages.h"
#include "tests/converter/job/job_test_support.h"
#include "xml2rtf/base/current_job.h"
#include "xml2rtf/shapes/image.h"
#include "xml2rtf/shapes/line.h"
#include "xml2rtf/shapes/shape_list.h"

#include <PDFDoc.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace jobtest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// The default state's lines between the matrix and the colours, at flatness 1.
constexpr const char* kDefaultStyle = "[] 0 d\n1 i\n0 j\n0 J\n10 M\n1 w\n";

// Prints one page of a fixture through the capturing device and looks at the shape list.
class CapturingDevice : public ::testing::Test {
protected:
    ~CapturingDevice() override { FreeCapturedShapes(); }

    // Returns the page PostScript.
    std::string Capture(int page, double dpi = 72, PSLevel level = psLevel2, bool omitText = true,
                        const std::string& fixture = "capture.pdf")
    {
        PDFDoc doc(std::make_unique<GooString>(FixturePdf(fixture)));
        EXPECT_TRUE(doc.isOk());
        const std::string ps = (m_root.Root() / "page.ps").string();
        {
            CCapturingPsDevice device(ps.c_str(), &doc, nullptr, {page}, psModePS, 200, 200, false, true,
                                      0, 0, 0, 0, psNeverRasterize, false, nullptr, nullptr, level);
            device.SetOmitText(omitText);
            EXPECT_TRUE(device.isOk());
            // With the device's abort check, as the job prints a page.
            doc.displayPage(&device, page, dpi, dpi, 0, false, true, false, &CCapturingPsDevice::StopsDrawing,
                            &device);
        }
        return ReadBytes(ps);
    }

    static const CRtfLine& Path(size_t i)
    {
        EXPECT_LT(i, g_shapeList.size());
        return dynamic_cast<const CRtfLine&>(*g_shapeList.at(i));
    }
    static const CRtfImage& Picture(size_t i)
    {
        EXPECT_LT(i, g_shapeList.size());
        return dynamic_cast<const CRtfImage&>(*g_shapeList.at(i));
    }
    // The fill and the stroke colour lines of a path record.
    static std::string Colors(const CRtfLine& path)
    {
        const std::string& text = path.m_strPath;
        const size_t start = text.find(" w\n") + 3;
        const size_t end = text.find('\n', text.find('\n', start) + 1) + 1;
        return text.substr(start, end - start);
    }

    TempRoot m_root;
    ScopedGlobalParams m_settings;
};

// While it lives, the current job's parameters log what a page reports.
struct ScopedReports {
    explicit ScopedReports(int32_t page)
    {
        para.m_nCurPage = page;
        job.m_pPara = &para;
        g_currentJob = &job;
    }
    ~ScopedReports() { g_currentJob = nullptr; }

    std::vector<std::string> log;
    RecordingPara para{log};
    CCurrentJob job;
};

// Poppler's page matrix has negative-zero offsets, which "%g" writes as "-0".
TEST_F(CapturingDevice, FilledRectangleInTheDefaultState)
{
    Capture(1);
    ASSERT_EQ(g_shapeList.size(), 1u);
    EXPECT_EQ(Path(0).m_strPath, "[1 0 0 1 -0 -0] cm\n[] 0 d\n0 i\n0 j\n0 J\n10 M\n1 w\n0 g\n0 G\n"
                                 "5 7 10 20 re\nf\n");
    EXPECT_EQ(Path(0).m_nType, CRtfShpObject::kPath);
    EXPECT_EQ(Path(0).m_nFillOpacity, 1);
}

// The last clip of each kind goes before a stroke or a fill, never before an even-odd fill.
TEST_F(CapturingDevice, ClipPartsBeforeStrokesAndFillsOnly)
{
    Capture(2);
    ASSERT_EQ(g_shapeList.size(), 2u);
    EXPECT_EQ(Path(0).m_strPath, std::string("0 0 100 100 re\nW\n10 10 50 50 re\nW*\n[1 0 0 1 -0 -0] cm\n") +
                                     kDefaultStyle + "0 g\n0 G\n0 0 m\n10 10 l\nS\n");
    EXPECT_EQ(Path(1).m_strPath,
              std::string("[1 0 0 1 -0 -0] cm\n") + kDefaultStyle + "0 g\n0 G\n20 20 30 30 re\nf*\n");
}

// Poppler closes a subpath with a line back to its start.
TEST_F(CapturingDevice, TriangleAndCurveAsOperators)
{
    Capture(3);
    ASSERT_EQ(g_shapeList.size(), 2u);
    EXPECT_THAT(Path(0).m_strPath, HasSubstr("0 G\n10 10 m\n50 10 l\n30 40 l\n10 10 l\nh\nS\n"));
    EXPECT_THAT(Path(0).m_strPath, Not(HasSubstr(" re\n")));
    EXPECT_THAT(Path(1).m_strPath, HasSubstr("0 G\n0 0 m\n10 20 30 40 50 60 c\nS\n"));
}

// Records in painting order: one stacking count, one count per kind. A picture's clip is in
// the scale of the state it returns to (1.5 at 108 dpi), not in its own.
TEST_F(CapturingDevice, PathsAndPicturesInPaintingOrder)
{
    Capture(4, 108);
    ASSERT_EQ(g_shapeList.size(), 5u);
    std::vector<std::string> order;
    for (const CRtfShpObject* shape : g_shapeList)
        order.push_back(std::to_string(shape->m_nType) + " " + std::to_string(shape->m_nZOrder) + " " +
                        std::to_string(shape->m_nSeq));
    EXPECT_THAT(order, ElementsAre("2 0 0", "1 1 0", "2 2 1", "1 3 1", "2 4 2"));

    EXPECT_EQ(Picture(1).m_strCtmText, "[30 0 0 30 15 15]");
    EXPECT_EQ(Picture(1).m_strFillColorText, "0 g\n");
    EXPECT_EQ(Picture(1).m_strClipText, "");
    EXPECT_EQ(Picture(3).m_strCtmText, "[45 0 0 45 75 75]");
    EXPECT_EQ(Picture(3).m_strClipText,
              "1.5 1.5 2 1 ctm\n0 0 100 100 re\nW\n1.5 1.5 2 1 ctm\n10 10 50 50 re\nW*\n");
    EXPECT_THAT(Path(2).m_strPath, StartsWith("0 0 100 100 re\nW\n10 10 50 50 re\nW*\n[1.5 0 0 1.5 -0 -0] cm\n"));
}

// Fill and stroke colours of page 5 (CMYK black, gray 0.5, red over blue, a separation at
// tints 0.5 and 1) by PostScript level; empty where the conversion is Poppler's arithmetic.
TEST_F(CapturingDevice, ColorsByLevel)
{
    struct Case {
        PSLevel level;
        std::vector<std::string> colors;
    };
    const Case cases[] = {
        {psLevel2, {"0 0 0 1 k\n0 0 0 1 K\n", "0.5 g\n0.5 G\n", "1 0 0 rg\n0 0 1 RG\n", ""}},
        {psLevel3, {"0 0 0 1 k\n0 0 0 1 K\n", "0.5 g\n0.5 G\n", "1 0 0 rg\n0 0 1 RG\n", ""}},
        {psLevel1, {"0 g\n0 G\n", "0.5 g\n0.5 G\n", "", ""}},
        {psLevel1Sep,
         {"0 0 0 1 k\n0 0 0 1 K\n", "0 0 0 0.5 k\n0 0 0 0.5 K\n", "0 1 1 0 k\n1 1 0 0 K\n",
          "0.125 0.25 0.375 0.5 k\n0.25 0.5 0.75 1 K\n"}},
        {psLevel3Sep,
         {"0 0 0 1 k\n0 0 0 1 K\n", "0 0 0 0.5 k\n0 0 0 0.5 K\n", "0 1 1 0 k\n1 1 0 0 K\n",
          "0.5 0.25 0.5 0.75 1 (Spot) ck\n1 0.25 0.5 0.75 1 (Spot) CK\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.level));
        Capture(5, 72, c.level);
        ASSERT_EQ(g_shapeList.size(), c.colors.size());
        for (size_t i = 0; i < c.colors.size(); ++i) {
            if (!c.colors[i].empty()) {
                EXPECT_EQ(Colors(Path(i)), c.colors[i]) << "record " << i;
            }
        }
        FreeCapturedShapes();
    }
}

// Partial fill opacity truncates to 0; dash, cap, join, miter limit and width as set.
TEST_F(CapturingDevice, OpacityAndLineStyle)
{
    Capture(6);
    ASSERT_EQ(g_shapeList.size(), 2u);
    EXPECT_EQ(Path(0).m_nFillOpacity, 0);
    EXPECT_EQ(Path(1).m_nFillOpacity, 1);
    EXPECT_THAT(Path(0).m_strPath, HasSubstr("cm\n[3 2] 1 d\n1 i\n1 j\n2 J\n4 M\n0.5 w\n"));
    EXPECT_THAT(Path(1).m_strPath, HasSubstr("cm\n[] 0 d\n"));
}

// Type 3 glyphs are painted while the document is set up, before the page: first, and
// their strokes end in "Sf".
TEST_F(CapturingDevice, Type3GlyphStrokesFirst)
{
    Capture(7);
    ASSERT_EQ(g_shapeList.size(), 2u);
    EXPECT_THAT(Path(0).m_strPath, HasSubstr("0 0 m\n1000 1000 l\nSf\n"));
    EXPECT_THAT(Path(1).m_strPath, HasSubstr("0 0 m\n5 5 l\nS\n"));
    EXPECT_EQ(Path(1).m_nZOrder, 1);
}

// Without text only the Type 3 fonts are set up, those of the page's annotations too: their
// glyphs are still captured, the simple font is not embedded, and the page keeps its fonts.
TEST_F(CapturingDevice, OnlyType3FontsSetUpWithoutText)
{
    PDFDoc doc(std::make_unique<GooString>(FixturePdf("setup-fonts.pdf")));
    ASSERT_TRUE(doc.isOk());
    const std::string ps = (m_root.Root() / "fonts.ps").string();
    CIccColorSpaceCarry colorSpaces;
    for (int page : {1, 2, 1}) {
        SCOPED_TRACE(page);
        {
            std::unique_ptr<PSOutputDev> device = ProductionJobStages().CreatePageDevice(ps, doc, page, 200, 200, colorSpaces, {&g_shapeList});
            ASSERT_TRUE(device && device->isOk());
            doc.displayPage(device.get(), page, 72, 72, 0, false, true, false);
        }
        const std::string text = ReadBytes(ps);
        if (page == 1) {
            ASSERT_EQ(g_shapeList.size(), 2u);
            EXPECT_THAT(Path(0).m_strPath, HasSubstr("0 0 m\n1000 1000 l\nSf\n"));
            EXPECT_THAT(Path(1).m_strPath, HasSubstr("0 0 m\n1000 500 l\nSf\n"));
            EXPECT_THAT(text, Not(HasSubstr("Helvetica")));
        } else {
            // A font dictionary with a font in place is set up whole.
            ASSERT_EQ(g_shapeList.size(), 1u);
            EXPECT_THAT(Path(0).m_strPath, HasSubstr("0 0 m\n500 1000 l\nSf\n"));
            EXPECT_THAT(text, HasSubstr("Helvetica"));
        }
        Object fonts = doc.getPage(page)->getResourceDict()->lookup("Font");
        ASSERT_TRUE(fonts.isDict());
        EXPECT_EQ(fonts.dictGetLength(), 2);
        EXPECT_TRUE(fonts.dictLookup("F1").dictLookup("BaseFont").isName("Helvetica"));
        FreeCapturedShapes();
    }
}

// The colour space of an ICC profile read on one page goes to the device of the next page,
// which gives the colour that a device reading the profile itself gives.
TEST_F(CapturingDevice, IccColorSpacesCarriedToTheNextPage)
{
    PDFDoc doc(std::make_unique<GooString>(FixturePdf("icc-pages.pdf")));
    ASSERT_TRUE(doc.isOk());
    Object spaces = doc.getPage(1)->getResourceDict()->lookup("ColorSpace");
    ASSERT_TRUE(spaces.isDict());
    const Ref profile = spaces.dictLookup("CS0").arrayGetNF(1).getRef();
    const std::string ps = (m_root.Root() / "icc.ps").string();
    // The page's fill colour; lent tells whether the device started with the profile's space.
    auto fillColor = [&](int page, CIccColorSpaceCarry& carry, bool& lent) {
        {
            std::unique_ptr<PSOutputDev> device = ProductionJobStages().CreatePageDevice(ps, doc, page, 200, 200, carry, {&g_shapeList});
            lent = device->getIccColorSpaceCache()->lookup(profile) != nullptr;
            doc.displayPage(device.get(), page, 72, 72, 0, false, true, false);
        }
        EXPECT_EQ(g_shapeList.size(), 1u);
        std::string colors = g_shapeList.empty() ? "" : Colors(Path(0));
        FreeCapturedShapes();
        return colors;
    };
    CIccColorSpaceCarry carried, fresh;
    bool lent = true;
    const std::string first = fillColor(1, carried, lent);
    EXPECT_FALSE(lent);
    const std::string second = fillColor(2, carried, lent);
    EXPECT_TRUE(lent);
    EXPECT_EQ(second, first);
    EXPECT_EQ(fillColor(2, fresh, lent), second);
    EXPECT_FALSE(lent);
    // Through the profile, not its alternate gray.
    EXPECT_THAT(first, Not(StartsWith("0.5 g\n")));
    carried.Clear();
    fillColor(1, carried, lent);
    EXPECT_FALSE(lent);
}

// A tiling pattern's cell is painted once per filled area, clipped to that area.
TEST_F(CapturingDevice, PatternCellOncePerArea)
{
    Capture(8);
    ASSERT_EQ(g_shapeList.size(), 2u);
    EXPECT_THAT(Path(0).m_strPath, StartsWith("0 0 50 50 re\nW\n"));
    EXPECT_THAT(Path(1).m_strPath, StartsWith("100 100 50 50 re\nW\n"));
    for (size_t i = 0; i < 2; ++i)
        EXPECT_THAT(Path(i).m_strPath, HasSubstr("1 0 0 rg\n0 G\n2 2 4 4 re\nf\n"));
}

// A soft-masked picture is captured as a plain one; a picture with an explicit mask and a
// shaded fill are written as PostScript only.
TEST_F(CapturingDevice, OnlyPlainAndSoftMaskedPicturesRecorded)
{
    ScopedReports reports(9);
    const std::string ps = Capture(9);
    // The masked picture is the page's second; it is reported, not lost silently.
    EXPECT_THAT(reports.log, ElementsAre("notice 1 Page 9, picture 2 left out: it has an explicit mask."));
    ASSERT_EQ(g_shapeList.size(), 1u);
    EXPECT_EQ(Picture(0).m_nType, CRtfShpObject::kImage);
    EXPECT_EQ(Picture(0).m_strCtmText, "[20 0 0 20 10 10]");
    EXPECT_THAT(ps, HasSubstr(" axialSH\n"));
    // Only the masked picture's block is marked, after its matrix and before its clip.
    const std::string marker = std::string(kUnrecordedPictureLine) + "\n";
    const size_t at = ps.find(marker);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(ps.find(marker, at + 1), std::string::npos);
    EXPECT_GT(at, ps.find("[20 0 0 20 50 10] cm\n"));
    EXPECT_LT(at, ps.find("pdfImClip\n"));
    EXPECT_GT(at, ps.find("[20 0 0 20 10 10] cm\n"));
}

// A Type 3 glyph's picture is recorded where the glyph is shown, each time at its place and size
// there, and not where the glyph is set up in its own space, whose block is marked. A glyph that
// is an image mask is the glyph's shape: no record.
TEST_F(CapturingDevice, GlyphPicturesRecordedWhereShown)
{
    const std::string ps = Capture(1, 108, psLevel2, true, "type3-pictures.pdf");
    ASSERT_EQ(g_shapeList.size(), 2u);
    EXPECT_EQ(Picture(0).m_strCtmText, "[60 0 0 60 150 750]");
    EXPECT_EQ(Picture(1).m_strCtmText, "[30 0 0 30 450 450]");
    EXPECT_EQ(Picture(1).m_nSeq, 1);
    // Both glyphs' pictures as they are set up, and nothing of the page.
    const std::string marker = std::string(kUnrecordedPictureLine) + "\n";
    const size_t setupEnd = ps.find("%%EndSetup");
    ASSERT_NE(setupEnd, std::string::npos);
    const size_t first = ps.find(marker);
    ASSERT_LT(first, setupEnd);
    EXPECT_LT(ps.find(marker, first + 1), setupEnd);
    EXPECT_EQ(ps.find(marker, setupEnd), std::string::npos);

    // With text drawn, the glyphs are the PostScript's own fonts, which paint their pictures.
    FreeCapturedShapes();
    Capture(1, 108, psLevel2, false, "type3-pictures.pdf");
    EXPECT_TRUE(g_shapeList.empty());
}

// A page that would draw without end stops: at 100000 records (a million strokes), or where its
// graphics states nest more than 10000 deep (a million "q"). The page's report tells of it once.
TEST_F(CapturingDevice, DrawingStopsAtItsLimits)
{
    const struct {
        const char* fixture;
        size_t records;
        const char* notice;
    } cases[] = {
        {"many-paths.pdf", CCapturingPsDevice::kMostRecords,
         "notice 3 Page 1: the rest of its drawings left out: it has more than 100000 drawings and pictures."},
        {"nested-states.pdf", 0,
         "notice 3 Page 1: the rest of its drawings left out: its graphics states nest more than 10000 deep."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        ScopedReports reports(1);
        const std::string ps = Capture(1, 72, psLevel2, true, c.fixture);
        EXPECT_EQ(g_shapeList.size(), c.records);
        EXPECT_THAT(reports.log, ElementsAre(c.notice));
        EXPECT_THAT(ps, HasSubstr("%%EOF"));
        FreeCapturedShapes();
    }
}

// The omit-text switch keeps text and its state out of the PostScript; paths are written
// either way.
TEST_F(CapturingDevice, OmitTextSwitch)
{
    for (bool omit : {false, true}) {
        SCOPED_TRACE(omit);
        const std::string ps = Capture(1, 72, psLevel2, omit, "cropped.pdf");
        EXPECT_EQ(ps.find("(Shown)") == std::string::npos, omit);
        // Nor the text's state: font, matrix and position.
        EXPECT_EQ(ps.find(" Tf\n") == std::string::npos, omit);
        EXPECT_EQ(ps.find("] Tm\n") == std::string::npos, omit);
        EXPECT_THAT(ps, HasSubstr("100 100 200 150 re"));
        ASSERT_EQ(g_shapeList.size(), 1u);
        EXPECT_THAT(Path(0).m_strPath, HasSubstr("0 0 1 rg\n0 G\n100 100 200 150 re\nf\n"));
        FreeCapturedShapes();
    }
}

// The job's page device captures, without text.
TEST_F(CapturingDevice, JobPageDeviceCaptures)
{
    PDFDoc doc(std::make_unique<GooString>(FixturePdf("cropped.pdf")));
    ASSERT_TRUE(doc.isOk());
    const std::string ps = (m_root.Root() / "job.ps").string();
    CIccColorSpaceCarry colorSpaces;
    {
        std::unique_ptr<PSOutputDev> device = ProductionJobStages().CreatePageDevice(ps, doc, 1, 600, 800, colorSpaces, {&g_shapeList});
        ASSERT_TRUE(device && device->isOk());
        doc.displayPage(device.get(), 1, 108, 108, 0, false, true, false);
    }
    EXPECT_THAT(ReadBytes(ps), Not(HasSubstr("(Shown)")));
    ASSERT_EQ(g_shapeList.size(), 1u);
    EXPECT_THAT(Path(0).m_strPath, StartsWith("[1.5 0 0 1.5 -75 -90] cm\n"));
}

} // namespace
