// A whole conversion of the pictures fixture: both pictures reach the RTF file as JPEG picture
// shapes at their places on the page.
#include "tests/converter/images/jpeg_size.h"
#include "tests/converter/job/job_test_support.h"
#include "tests/support/run_program.h"
#include "tests/support/scoped_env.h"

#include <gmock/gmock.h>

#include <cctype>
#include <fstream>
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
