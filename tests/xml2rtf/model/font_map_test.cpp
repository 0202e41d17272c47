/*
 * Tests the font map, which names a substitute face for a font name. LookupFontMap reads name=face
 * lines from a map file in a folder found through a stored DLL_FONT setting or, failing that, the
 * shipped map in the program folder, and ResolveFace uses it when a name is not installed.
 * FontEnvironment supplies the installed faces and map lines per test, while g_fontMapFolder and
 * g_fontMapRegKey are globals the lookup reads and sets, so tests check them after lookups. The
 * last two tests use the real fontconfig catalogue and the shipped map file.
 */
#include "tests/support/scoped_env.h"
#include "tests/xml2rtf/font_environment.h"
#include "xml2rtf/model/font_data.h"
#include "xml2rtf/model/font_map.h"
#include "xml2rtf/model/font_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <string>

namespace {

TEST(FontMap, FileRules)
{
    struct Case {
        const char* lines;
        const char* name;
        const char* face;
    } cases[] = {
        {"Foo=Bar\nFoo= Baz \n", "Foo", "Bar Baz"}, // values of one name are joined, then trimmed
        {" Foo=Bar\n", "Foo", ""},                  // the name must begin the line
        {"foo=Bar\n", "Foo", ""},                   // case-sensitive
        {"FooBar=Baz\nFoo=Bar\n", "Foo", "Bar"},    // the "=" is part of the key
        {"Foo=a=b\n", "Foo", "a=b"},
        {"Foo=\n\nFoo=  \n", "Foo", ""},
        {"Foo=Bar\r\nFoo=Baz\r\n", "Foo", "BarBaz"}, // CR LF lines read alike
        {"Arial,Bold=Arial\n", "Arial,Bold", "Arial"},
        {"=Bar\n", "", "Bar"},
    };
    for (const Case& c : cases) {
        FontEnvironment env({});
        env.SetMapLines(c.lines);
        std::string face = "old";
        // face starts as "old" so a failed lookup can be seen to empty it; the lookup returns true
        // exactly when the expected face is non-empty, as with "Foo=" lines that give nothing.
        EXPECT_EQ(LookupFontMap(c.name, face), *c.face != '\0') << c.lines;
        EXPECT_EQ(face, c.face) << c.lines;
    }
}

TEST(FontMap, NoFolderNoFace)
{
    FontEnvironment env({});
    std::string face = "old";
    // With no map lines no folder is found, g_fontMapFolder stays empty and face is still emptied.
    EXPECT_FALSE(LookupFontMap("Foo", face));
    EXPECT_EQ(face, "");
    EXPECT_EQ(g_fontMapFolder, "");
    // An empty path or a file that doesn't exist reads as an empty value.
    EXPECT_EQ(ReadFontMapValue("", "Foo"), "");
    EXPECT_EQ(ReadFontMapValue("/no/such/file.map", "Foo"), "");
}

TEST(FontMap, FolderIsAskedForUntilFoundThenKept)
{
    FontEnvironment env({});
    std::string face;
    EXPECT_FALSE(LookupFontMap("Foo", face));
    env.SetMapLines("Foo=Bar\n"); // set after a first lookup: the next one finds it
    EXPECT_TRUE(LookupFontMap("Foo", face));
    EXPECT_EQ(face, "Bar");
    // The folder is recorded once the lookup succeeds.
    std::string found = g_fontMapFolder;
    EXPECT_FALSE(found.empty());

    // A DLL_FONT setting written after the folder was found doesn't move the lookup: the kept
    // folder is used.
    CKeyStore().WriteValue("", "DLL_FONT", "/elsewhere");
    EXPECT_TRUE(LookupFontMap("Foo", face));
    EXPECT_EQ(g_fontMapFolder, found);
}

TEST(FontMap, ShippedMapServesWhereNoSettingNamesOne)
{
    FontEnvironment env({});
    env.SetShippedMapLines("Foo=Shipped\n");
    std::string face;
    EXPECT_TRUE(LookupFontMap("Foo", face));
    EXPECT_EQ(face, "Shipped");
    // With no setting, the lookup falls back to the program folder that holds the shipped map, and
    // records that folder.
    EXPECT_EQ(g_fontMapFolder, env.ProgramFolderPath());

    // A folder named by the setting wins over the shipped map.
    FontEnvironment configured({});
    configured.SetShippedMapLines("Foo=Shipped\n");
    configured.SetMapLines("Foo=Configured\n");
    EXPECT_TRUE(LookupFontMap("Foo", face));
    EXPECT_EQ(face, "Configured");
}

TEST(FontMap, FolderUnderTheJobsKey)
{
    FontEnvironment env({});
    g_fontMapRegKey = "SOFTWARE\\Fonts";
    env.SetMapLines("Foo=Bar\n"); // stored under g_fontMapRegKey
    // Nothing is stored under the empty key, so the lookup can only succeed by reading the setting
    // under g_fontMapRegKey.
    EXPECT_EQ(ReadRegistryString("", "DLL_FONT"), "");
    std::string face;
    EXPECT_TRUE(LookupFontMap("Foo", face));
    EXPECT_EQ(face, "Bar");
}

TEST(FontMap, RegistryStringFitsTheBuffer)
{
    FontEnvironment env({});
    CKeyStore store;
    // Values of up to 259 bytes come back whole, a 260-byte one gives an empty string and an
    // embedded NUL cuts the value short; value names match in any case, and a missing key or name
    // gives empty.
    store.WriteValue("K", "fits", std::string(259, 'a'));
    store.WriteValue("K", "long", std::string(260, 'a'));
    store.WriteValue("K", "nul", std::string("ab\0cd", 5));
    EXPECT_EQ(ReadRegistryString("K", "fits"), std::string(259, 'a'));
    EXPECT_EQ(ReadRegistryString("K", "long"), "");
    EXPECT_EQ(ReadRegistryString("K", "nul"), "ab");
    EXPECT_EQ(ReadRegistryString("K", "FITS"), std::string(259, 'a'));
    EXPECT_EQ(ReadRegistryString("K", "missing"), "");
    EXPECT_EQ(ReadRegistryString("Missing", "fits"), "");
}

TEST(FontMap, ResolveFace)
{
    FontEnvironment env({"Arial", "Courier New"});
    env.SetMapLines("Helvetica=Arial\nGhost=Missing Face\n");
    struct Case {
        const char* name;
        bool resolved;
        const char* face;
    } cases[] = {
        {"arial", true, "arial"},       // installed: the name as given
        {"Helvetica", true, "Arial"},   // mapped
        {"Ghost", false, "kept"},       // mapped face not installed
        {"Nothing", false, "kept"},
        {"", false, "kept"},
    };
    for (const Case& c : cases) {
        TRtfFontData<void> entry;
        // m_strName starts as "kept" to show a failure leaves it alone; an installed name is
        // stored as given, so "arial" stays lower case, and a mapped name stores the mapped face.
        entry.m_strName = "kept";
        EXPECT_EQ(entry.ResolveFace(c.name), c.resolved) << c.name;
        EXPECT_EQ(entry.m_strName, c.face) << c.name;
    }
}

// The real catalogue under the project's fonts.conf, and a font map file on disk.
TEST(FontMap, TimesNewRomanMapsToLiberationSerifUnderTheTestFonts)
{
    // Points fontconfig at the project's own configuration, so the catalogue lists the test fonts
    // rather than the machine's.
    ScopedEnv fontconfig("FONTCONFIG_FILE", RIV_SOURCE_DIR "/resources/fonts.conf");
    FontEnvironment env({});
    CFontCatalog installed = CFontCatalog::FromFontconfig();
    // The override points at this local catalogue, so it must outlive every installed-face check
    // in the test.
    SetInstalledFontsOverride(&installed);

    EXPECT_TRUE(IsFontInstalled("Liberation Serif"));
    EXPECT_TRUE(IsFontInstalled("liberation serif"));
    // Times New Roman is not among the test fonts, which is what sends the table to the map.
    EXPECT_FALSE(IsFontInstalled("Times New Roman"));
    EXPECT_FALSE(IsFontInstalled(""));

    env.SetMapLines("Times New Roman=Liberation Serif\n");
    CRtfFontTable table;
    // Entry 0 of a new table is made for Times New Roman and, through the map, takes Liberation
    // Serif.
    EXPECT_EQ(table.GetHead()->m_strName, "Liberation Serif");
}

// Every face the shipped map names is one the project's fonts install, and the common faces
// of PDF files resolve to them.
TEST(FontMap, ShippedMapNamesInstalledFaces)
{
    ScopedEnv fontconfig("FONTCONFIG_FILE", RIV_SOURCE_DIR "/resources/fonts.conf");
    FontEnvironment env({});
    CFontCatalog installed = CFontCatalog::FromFontconfig();
    SetInstalledFontsOverride(&installed);
    std::ifstream shipped(RIV_SOURCE_DIR "/resources/xml2rtffont.map");
    std::string line;
    int lines = 0;
    // Every line needs an "=" and must name an installed face after it; an empty file would pass
    // the loop, hence the line count must be above zero.
    while (std::getline(shipped, line)) {
        ++lines;
        size_t equals = line.find('=');
        ASSERT_NE(equals, std::string::npos) << line;
        EXPECT_TRUE(IsFontInstalled(line.substr(equals + 1))) << line;
    }
    EXPECT_GT(lines, 0);

    // The same file's contents become the shipped map for the lookups below.
    env.SetShippedMapLines(std::string(std::istreambuf_iterator<char>(
        std::ifstream(RIV_SOURCE_DIR "/resources/xml2rtffont.map").rdbuf()), {}));
    const struct { const char* name; const char* face; } cases[] = {
        {"Times New Roman", "Liberation Serif"},
        {"Arial", "Liberation Sans"},
        {"Courier New", "Liberation Mono"},
        {"Arial Narrow", "Liberation Sans"},
    };
    for (const auto& c : cases) {
        TRtfFontData<void> entry;
        EXPECT_TRUE(entry.ResolveFace(c.name)) << c.name;
        EXPECT_EQ(entry.m_strName, c.face) << c.name;
    }
}

} // namespace
