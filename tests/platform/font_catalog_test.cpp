/*
 * Tests a catalog of font faces kept by family name. It is filled face by face with AddFace, or
 * from fontconfig with FromFontconfig. HasFamily and FacesOf ignore letter case but otherwise need
 * the exact name. FacesOf returns pointers to the stored faces in the order they were added.
 * InstalledFonts gives a process-wide catalog, which a ScopedFakeFonts replaces while it lives.
 */
#include "platform/font_catalog.h"
#include "tests/support/fake_fonts.h"
#include "tests/support/scoped_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// The fonts.conf from the source tree, handed to fontconfig through FONTCONFIG_FILE below.
const std::string kTestFontsConf = RIV_SOURCE_DIR "/resources/fonts.conf";

TEST(FontCatalog, FamiliesCompareWithoutCase)
{
    CFontCatalog catalog;
    FontFace regular;
    regular.family = "Liberation Serif";
    regular.file = "/f/regular.ttf";
    FontFace bold = regular;
    bold.bold = true;
    bold.file = "/f/bold.ttf";
    catalog.AddFace(regular);
    catalog.AddFace(bold);

    for (const char* name : {"Liberation Serif", "liberation serif", "LIBERATION SERIF"})
        EXPECT_TRUE(catalog.HasFamily(name)) << name;
    // Only letter case is ignored: an empty name, a prefix, a trailing space and a missing space
    // all fail.
    for (const char* name : {"", "Liberation", "Liberation Serif ", "LiberationSerif"})
        EXPECT_FALSE(catalog.HasFamily(name)) << name;

    // Both faces come back in the order they were added, regular first, then bold.
    auto faces = catalog.FacesOf("LIBERATION serif");
    ASSERT_EQ(faces.size(), 2u);
    EXPECT_EQ(faces[0]->file, "/f/regular.ttf");
    EXPECT_TRUE(faces[1]->bold);
    EXPECT_TRUE(catalog.FacesOf("Arial").empty());
}

TEST(FontCatalog, OverrideReplacesTheInstalledFaces)
{
    {
        // While the fake lives, the installed catalog holds just its one face.
        ScopedFakeFonts fake({"Times New Roman"});
        EXPECT_TRUE(InstalledFonts().HasFamily("times new roman"));
        EXPECT_EQ(InstalledFonts().FaceCount(), 1u);
    }
    // Once the fake is gone, InstalledFonts still hands out a catalog.
    EXPECT_NE(&InstalledFonts(), nullptr);
}

// The project's fonts.conf shows the same faces on every machine: the two font packages the
// install script adds, and nothing else (not even fonts-dejavu-extra, which shares a folder).
TEST(FontCatalog, TestConfigurationListsExactlyTheProjectFonts)
{
    ScopedEnv env("FONTCONFIG_FILE", kTestFontsConf.c_str());
    CFontCatalog catalog = CFontCatalog::FromFontconfig();

    EXPECT_TRUE(catalog.HasFamily("Liberation Serif"));
    EXPECT_TRUE(catalog.HasFamily("liberation sans"));
    EXPECT_TRUE(catalog.HasFamily("DejaVu Sans"));
    EXPECT_FALSE(catalog.HasFamily("Times New Roman"));
    EXPECT_FALSE(catalog.HasFamily("DejaVu Sans Condensed"));

    std::set<std::string> files;
    for (const char* family : {"Liberation Serif", "Liberation Sans", "Liberation Mono", "DejaVu Sans",
                               "DejaVu Sans Mono", "DejaVu Serif"})
        for (const FontFace* face : catalog.FacesOf(family))
            files.insert(face->file);
    // The six families give eighteen distinct files, and the catalog holds no face beyond them.
    EXPECT_EQ(files.size(), 18u);
    EXPECT_EQ(catalog.FaceCount(), 18u);

    // Styles come with the file that holds them, for measuring text later.
    auto serif = catalog.FacesOf("Liberation Serif");
    ASSERT_EQ(serif.size(), 4u);
    auto boldItalic = std::find_if(serif.begin(), serif.end(), [](const FontFace* f) { return f->bold && f->italic; });
    ASSERT_NE(boldItalic, serif.end());
    // Each style points at its own file, here the bold italic one.
    EXPECT_EQ((*boldItalic)->file, "/usr/share/fonts/truetype/liberation2/LiberationSerif-BoldItalic.ttf");
}

} // namespace
