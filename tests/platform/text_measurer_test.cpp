#include "platform/freetype_measurer.h"
#include "platform/font_catalog.h"
#include "platform/text_measurer.h"
#include "tests/support/fake_fonts.h"
#include "tests/support/scoped_env.h"

#include <gtest/gtest.h>

namespace {

TEST(MulDiv, RoundsHalvesAwayFromZero)
{
    struct Case {
        int32_t a, b, c, result;
    } cases[] = {
        {10, 96, 72, 13},  {11, 96, 72, 15}, {13, 96, 72, 17},  {3, 1, 2, 2},
        {-3, 1, 2, -2},    {3, -1, 2, -2},   {-3, -1, -2, -2}, {-3, 1, -2, 2},   {5, 1, 4, 1},
        {0, 96, 72, 0},    {7, 1, 0, -1},    {65536, 96, 72, 87381},
        {0x7FFFFFFF, 2, 1, -1}, {0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.result) << c.a << " " << c.b << " " << c.c;
}

// The real faces under the project's fonts.conf: a change in how text is measured shows here.
class FreeTypeMeasurerTest : public ::testing::Test {
protected:
    void SetUp() override { SetInstalledFontsOverride(&m_installed); }
    void TearDown() override { SetInstalledFontsOverride(nullptr); }

    ScopedEnv m_fontconfig{"FONTCONFIG_FILE", RIV_SOURCE_DIR "/resources/fonts.conf"};
    CFontCatalog m_installed = CFontCatalog::FromFontconfig();
    CFreeTypeMeasurer m_measurer;
};

TEST_F(FreeTypeMeasurerTest, Extents)
{
    struct Case {
        const char* face;
        int32_t pixels;
        bool bold;
        const char* text;
        TextExtent extent;
    } cases[] = {
        {"Liberation Serif", 13, false, "Hello world", {62, 15}},
        {"Liberation Serif", 13, true, "Hello world", {65, 15}},
        {"Liberation Serif", 17, false, "The quick brown fox", {143, 19}},
        {"Liberation Sans", 13, false, "Hello world", {64, 15}},
        {"Liberation Sans", 13, true, "Hello world", {70, 15}},
        {"liberation sans", 24, true, "WWW iii", {95, 27}},
        {"Liberation Sans", 15, false, "\x80\x93\xE9", {22, 17}}, // euro, left quote, e acute
        {"Liberation Sans", 15, false, "", {0, 17}},
    };
    for (const Case& c : cases) {
        TextExtent e = m_measurer.Measure(c.face, c.pixels, c.bold, false, c.text);
        EXPECT_EQ(e, c.extent) << c.face << " " << c.pixels << " " << c.bold << " " << c.text;
    }
}

TEST_F(FreeTypeMeasurerTest, StylesAndFacesItDoesNotHave)
{
    const TextExtent regular = m_measurer.Measure("DejaVu Sans", 13, false, false, "Hello");
    EXPECT_GT(regular.cx, 0);
    // The test faces have no DejaVu Sans Oblique: the upright face's advances.
    EXPECT_EQ(m_measurer.Measure("DejaVu Sans", 13, false, true, "Hello"), regular);
    EXPECT_NE(m_measurer.Measure("DejaVu Sans", 13, true, false, "Hello"), regular);
    // Italic has advances of its own where the family has an italic face.
    EXPECT_NE(m_measurer.Measure("Liberation Serif", 40, false, true, "The quick brown fox"),
              m_measurer.Measure("Liberation Serif", 40, false, false, "The quick brown fox"));
    // A family not installed is measured in the face fontconfig puts in its place.
    EXPECT_GT(m_measurer.Measure("No Such Family", 13, false, false, "Hello").cx, 0);
    EXPECT_EQ(m_measurer.Measure("Liberation Sans", 0, false, false, "Hello"), TextExtent());
}

TEST_F(FreeTypeMeasurerTest, FurtherCharactersInTheirGlyphsOrOneEm)
{
    // At an em of 2048 pixels the faces' advances come out in font units.
    struct Case {
        const char* face;
        const char* bytes;
        std::u32string further;
        int32_t width;
    } cases[] = {
        {"Liberation Sans", "a", U"", 1139},
        // The test faces have no ideographs: each is one em, as a fallback face sets it.
        {"Liberation Sans", "a", U"\u4E2D", 1139 + 2048},
        {"Liberation Serif", "", U"\u4E2D\u6587\uFF0C", 3 * 2048},
        // A character the face has: its own advance, however often it is asked for.
        {"Liberation Sans", "", U"\u2006\u2006", 2 * 341},
        {"DejaVu Sans", "", U"\u0416", 2206},
    };
    for (const Case& c : cases) {
        const TextExtent e = m_measurer.Measure(c.face, 2048, false, false, c.bytes, c.further);
        EXPECT_EQ(e.cx, c.width) << c.face << " " << c.bytes << " " << c.further.size();
    }
    // The height does not depend on the characters.
    EXPECT_EQ(m_measurer.Measure("Liberation Sans", 15, false, false, "", U"\u4E2D"), (TextExtent{15, 17}));
}

TEST(FreeTypeMeasurer, FaceFileThatDoesNotLoadHasNoFont)
{
    ScopedFakeFonts fonts({"Ghost Sans"});
    CFreeTypeMeasurer measurer;
    EXPECT_EQ(measurer.Measure("Ghost Sans", 13, false, false, "Hello"), TextExtent());
}

} // namespace
