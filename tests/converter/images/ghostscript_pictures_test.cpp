// Pictures of a real page PostScript rasterised by the real Ghostscript.
#include "converter/job/page_ps_device.h"
#include "tests/converter/images/filter_fixture.h"
#include "tests/converter/images/jpeg_size.h"
#include "tests/support/built_fixture.h"
#include "tests/support/run_program.h"

#include <GlobalParams.h>
#include <gmock/gmock.h>

#include <cstdint>
#include <sstream>
#include <utility>
#include <vector>

namespace {

using namespace imagetest;
using ::testing::ElementsAre;

std::string UpperHex(const std::string& bytes)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (unsigned char b : bytes) {
        hex += kDigits[b >> 4];
        hex += kDigits[b & 15];
    }
    return hex;
}

class GhostscriptPictures : public ImageFilterTest {
protected:
    GhostscriptPictures() { m_gs.emplace("RIVIZERIZ_GHOSTSCRIPT", nullptr); }

    // The fixture's page as the PostScript step writes it.
    void PrintPage()
    {
        // Poppler reads its settings through globalParams, so they must exist while the document
        // is opened and drawn; resetting afterwards keeps them from reaching other tests.
        globalParams = std::make_unique<GlobalParams>();
        PDFDoc doc(std::make_unique<GooString>(FixturePdf("pictures.pdf")));
        ASSERT_TRUE(doc.isOk());
        m_psPath = m_folder / "pictures.ps";
        {
            // The device has a block of its own so that it is destroyed before globalParams is
            // reset and before the filter reads the PostScript it wrote.
            auto device = CreatePagePsDevice(m_psPath, doc, 1, 612, 792);
            ASSERT_TRUE(device->isOk());
            // Page 1 is drawn at 108 dots per inch both ways, unrotated, on the crop box, with
            // printing off.
            doc.displayPage(device.get(), 1, 108, 108, 0, false, true, false);
        }
        globalParams.reset();
    }
};

TEST_F(GhostscriptPictures, EachPictureBecomesAJpegOfItsSamples)
{
    if (!OnPath("gs"))
        GTEST_SKIP() << "Ghostscript is not installed";
    PrintPage();
    // The transformations the capturing device records, at 108 dots per inch.
    CRtfImage& first = AddPicture("[300 0 0 150 108 750]");
    CRtfImage& second = AddPicture("[180 0 0 90 450 300]");
    EXPECT_EQ(RunFilter(), 0);

    // Each size is the expected pixel width and height, one pixel per sample.
    const struct {
        CRtfImage& picture;
        std::pair<int, int> size;
    } expected[] = {{first, {8, 4}}, {second, {4, 2}}};
    for (const auto& e : expected) {
        const std::string jpeg = ReadBytes(e.picture.m_strImageFile);
        ASSERT_FALSE(jpeg.empty()) << e.picture.m_strImageFile;
        EXPECT_EQ(JpegSize(jpeg), e.size);
        const std::string hex = ReadBytes(e.picture.m_strHexFile);
        // A starting position of 0 means the hex copy begins with the JPEG start-of-image marker.
        EXPECT_EQ(hex.rfind("FFD8FF", 0), 0u);
        // The copy is the JPEG's bytes as uppercase hex with no separators; byte 0xD8, for
        // example, gives "D8".
        EXPECT_EQ(hex, UpperHex(jpeg));
        EXPECT_EQ(e.picture.m_nPlacement, 5);
    }
    // Files are numbered in the order the pictures were added, inside a folder named for page 1.
    EXPECT_EQ(first.m_strImageFile, m_folder / "pictures-1/imagefile1.jpeg");
    EXPECT_EQ(second.m_strImageFile, m_folder / "pictures-1/imagefile2.jpeg");
}

// A lossless device shows that each picture is rasterised the right way up, one pixel a sample.
TEST_F(GhostscriptPictures, SamplesKeepTheirPlaces)
{
    if (!OnPath("gs"))
        GTEST_SKIP() << "Ghostscript is not installed";
    PrintPage();
    // The ppm device is lossless, so the test can compare exact sample values.
    m_para.m_strImageDevice = "ppm";
    CRtfImage& colour = AddPicture("[300 0 0 150 108 750]");
    CRtfImage& gray = AddPicture("[180 0 0 90 450 300]");
    EXPECT_EQ(RunFilter(), 0);

    // Ghostscript's "ppm" is the plain form: "P3", width, height, maximum, then the pixels' red,
    // green and blue as numbers, row by row from the top; "#" starts a comment line.
    const auto pixels = [](const std::string& path) {
        std::istringstream in(ReadBytes(path));
        std::vector<int> values;
        for (std::string line; std::getline(in, line);) {
            if (line.empty() || line[0] == '#')
                continue;
            std::istringstream fields(line);
            for (std::string field; fields >> field;)
                values.push_back(field == "P3" ? -1 : std::stoi(field));
        }
        return values;
    };
    const std::vector<int> rgb = pixels(colour.m_strImageFile);
    // 4 header values, plus 8 x 4 pixels of 3 values each, gives 100.
    ASSERT_EQ(rgb.size(), 4 + 8u * 4 * 3);
    EXPECT_THAT(std::vector<int>(rgb.begin() + 1, rgb.begin() + 4), ElementsAre(8, 4, 255));
    EXPECT_THAT(std::vector<int>(rgb.begin() + 4, rgb.begin() + 10), ElementsAre(255, 0, 0, 0, 255, 0));
    // Index 28 = 4 + 8 x 3, the first pixel of the second row.
    EXPECT_THAT(std::vector<int>(rgb.begin() + 28, rgb.begin() + 34), ElementsAre(255, 128, 0, 0, 128, 255));
    const std::vector<int> grays = pixels(gray.m_strImageFile);
    ASSERT_EQ(grays.size(), 4 + 4u * 2 * 3);
    // A gray picture's pixels repeat one level in all three channels.
    EXPECT_THAT(std::vector<int>(grays.begin() + 4, grays.begin() + 10), ElementsAre(0, 0, 0, 64, 64, 64));
    // Index 16 = 4 + 4 x 3, the first pixel of the second row.
    EXPECT_THAT(std::vector<int>(grays.begin() + 16, grays.begin() + 19), ElementsAre(255, 255, 255));
}

} // namespace
