// A whole conversion of the pictures fixture: both pictures reach the RTF file as JPEG picture
// shapes at their places on the page.
#include "tests/converter/images/jpeg_size.h"
#include "tests/converter/job/job_test_support.h"
#include "tests/support/run_program.h"
#include "tests/support/scoped_env.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using jobtest::ConvertPdf;

// The bytes of each picture's hexadecimal data, in the order of the RTF.
std::vector<std::string> EmbeddedPictures(const std::string& rtf)
{
    static constexpr std::string_view kStart = "{\\pict\r\n\\jpegblip\r\n";
    std::vector<std::string> pictures;
    for (size_t at = rtf.find(kStart); at != std::string::npos; at = rtf.find(kStart, at)) {
        at += kStart.size();
        std::string bytes;
        for (; at + 1 < rtf.size() && std::isxdigit(static_cast<unsigned char>(rtf[at])); at += 2)
            bytes += static_cast<char>(std::stoi(rtf.substr(at, 2), nullptr, 16));
        pictures.push_back(std::move(bytes));
    }
    return pictures;
}

TEST(ConversionPictures, Pdf2WordEmbedsEachPictureAtItsPlace)
{
    if (!OnPath("gs"))
        GTEST_SKIP() << "Ghostscript is not installed";
    jobtest::TempRoot root;
    ScopedEnv gs("RIVIZERIZ_GHOSTSCRIPT", nullptr);
    const auto run = ConvertPdf(FixturePdf("pictures.pdf"), root.Root() / "out");
    ASSERT_EQ(run.result, 0);

    const std::string& rtf = run.rtf;
    // 200 x 100 points at (72, 500) and 120 x 60 points at (300, 200) of a 792 point high
    // page, in twips of the 108 dots-per-inch page.
    EXPECT_THAT(rtf, HasSubstr("\\shpleft1475\\shptop3935\\shpright5575\\shpbottom5985\r\n"));
    EXPECT_THAT(rtf, HasSubstr("\\shpleft6149\\shptop10905\\shpright8609\\shpbottom12135\r\n"));
    std::vector<std::pair<int, int>> sizes;
    for (const std::string& jpeg : EmbeddedPictures(rtf))
        sizes.push_back(imagetest::JpegSize(jpeg));
    EXPECT_THAT(sizes, ElementsAre(std::pair(8, 4), std::pair(4, 2)));
    EXPECT_THAT(rtf, HasSubstr("Pictures"));
}

// A picture with a soft mask lies on white where the mask keeps it out, as a reader that shows
// no mask would show the picture: a black picture whose right half is transparent.
TEST(ConversionPictures, SoftMaskedPictureLiesOnWhite)
{
    if (!OnPath("gs"))
        GTEST_SKIP() << "Ghostscript is not installed";
    jobtest::TempRoot root;
    const auto run = ConvertPdf(FixturePdf("soft-mask.pdf"), root.Root() / "out");
    ASSERT_EQ(run.result, 0);
    const std::vector<std::string> pictures = EmbeddedPictures(run.rtf);
    ASSERT_EQ(pictures.size(), 1u);
    ASSERT_EQ(imagetest::JpegSize(pictures[0]), std::pair(8, 2));
    const std::vector<unsigned char> samples = imagetest::JpegSamples(pictures[0]);
    ASSERT_EQ(samples.size(), 8u * 2 * 3);
    for (size_t row = 0; row < 2; ++row) {
        for (size_t x = 0; x < 8; ++x) {
            const unsigned char red = samples[(row * 8 + x) * 3];
            if (x < 3) {
                EXPECT_LT(red, 64) << x;
            } else if (x > 4) {
                EXPECT_GT(red, 192) << x;
            }
        }
    }
}

// A Type 3 glyph that paints a picture has it where the glyph is shown, as often as it is shown
// and at its size there; the glyph whose picture is its shape (an image mask) has none.
TEST(ConversionPictures, GlyphPicturesWhereTheGlyphsAreShown)
{
    if (!OnPath("gs"))
        GTEST_SKIP() << "Ghostscript is not installed";
    jobtest::TempRoot root;
    const auto run = ConvertPdf(FixturePdf("type3-pictures.pdf"), root.Root() / "out");
    ASSERT_EQ(run.result, 0);
    // 40 points at (100, 500) and 20 points at (300, 300) of a 792 point high page.
    EXPECT_THAT(run.rtf, HasSubstr("\\shpleft2049\\shptop5165\\shpright2869\\shpbottom5985\r\n"));
    EXPECT_THAT(run.rtf, HasSubstr("\\shpleft6149\\shptop9675\\shpright6559\\shpbottom10085\r\n"));
    EXPECT_EQ(EmbeddedPictures(run.rtf).size(), 2u);
    EXPECT_THAT(run.rtf, HasSubstr("After the glyphs"));
}

// A picture that claims more pixels than its box shows is rasterised smaller, and told of; one
// too large to be read through in good time is left out, and told of.
TEST(ConversionPictures, HugePicturesCutDownOrLeftOut)
{
    if (!OnPath("gs"))
        GTEST_SKIP() << "Ghostscript is not installed";
    jobtest::TempRoot root;
    std::vector<std::string> log;
    jobtest::RecordingPara para(log);
    const auto run = jobtest::ConvertPdf(para, FixturePdf("huge-pictures.pdf"), root.Root() / "out");
    ASSERT_EQ(run.result, 0);
    std::vector<std::string> notices;
    std::copy_if(log.begin(), log.end(), std::back_inserter(notices),
                 [](const std::string& line) { return line.starts_with("notice "); });
    EXPECT_THAT(notices,
                ElementsAre("notice 2 Page 1, picture 1 cut down: its 20000 x 20000 pixels are rasterised as 4000 x 4000.",
                            "notice 1 Page 2, picture 1 left out: its 60000 x 60000 pixels are more than 1073741824 in all."));
    const std::vector<std::string> pictures = EmbeddedPictures(run.rtf);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(imagetest::JpegSize(pictures[0]), std::pair(4000, 4000));
    EXPECT_THAT(run.rtf, HasSubstr("A huge raw picture"));
}

// Starting Ghostscript costs more than most pictures: the conversions of a process share one.
TEST(ConversionPictures, ConversionsShareOneGhostscript)
{
    if (!OnPath("gs"))
        GTEST_SKIP() << "Ghostscript is not installed";
    jobtest::TempRoot root;
    const std::string starts = (root.Root() / "starts.txt").string();
    const std::string wrapper = (root.Root() / "counting-gs").string();
    {
        std::ofstream script(wrapper);
        script << "#!/bin/sh\necho started >> '" << starts << "'\nexec gs \"$@\"\n";
    }
    jobtest::fs::permissions(wrapper, jobtest::fs::perms::owner_all);
    ScopedEnv gs("RIVIZERIZ_GHOSTSCRIPT", wrapper.c_str());
    for (const char* folder : {"first", "second"}) {
        const auto run = ConvertPdf(FixturePdf("pictures.pdf"), root.Root() / folder);
        ASSERT_EQ(run.result, 0);
        EXPECT_EQ(EmbeddedPictures(run.rtf).size(), 2u) << folder;
    }
    EXPECT_EQ(ReadBytes(starts), "started\n");
}

} // namespace
