/*
 * Checks the stored program settings and CRegistry, both read and written through a CKeyStore.
 * Each fixture test points the config and state directories at its own temporary folder and keeps
 * a store on that folder. The test can then set or inspect raw values behind the code's back. The
 * tests cover defaults on a missing key and the order of the seven setting values. They also cover
 * how stored texts map to choices, the caching and reloading of CRegistry entries, size limits,
 * and how numbers, string lists and bytes read as text.
 */
#include "app/core/my_convert_para.h"
#include "app/core/registry.h"
#include "app/core/stored_settings.h"
#include "platform/key_store.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A settings folder of its own for each test.
class Registry : public ::testing::Test {
protected:
    // Members are built in declaration order, so the folder exists before the environment
    // variables and the store take its path.
    TempFolder m_dir{"registry"};
    ScopedEnv m_config{"RIVIZERIZ_CONFIG_DIR", m_dir.Path().c_str()};
    ScopedEnv m_state{"RIVIZERIZ_STATE_DIR", (m_dir / "state").c_str()};
    CKeyStore m_store{m_dir.Path()};
};

// With no key at all, ReadStoredSettings returns false and leaves every field as passed in, first
// "a" to last "g".
TEST_F(Registry, MissingKeyKeepsTheDefaults)
{
    StoredSettings settings{"a", "b", "c", "d", "e", "f", "g"};
    EXPECT_FALSE(ReadStoredSettings(settings));
    EXPECT_EQ(settings.docFormat, "a");
    EXPECT_EQ(settings.preserve, "g");

    MyConvertPara para;
    para.SetStartupDefaults();
    // LoadStoredSettings likewise keeps the start-up defaults. The log folder comes from the state
    // directory plus "/log/".
    EXPECT_FALSE(LoadStoredSettings(para));
    EXPECT_EQ(para.m_strDocFormat, "doc");
    EXPECT_EQ(para.m_strAutoOpen, "Yes");
    EXPECT_EQ(para.m_strLanguage, "English");
    EXPECT_EQ(para.m_strLayout, "FLOWING");
    EXPECT_EQ(para.m_strImageFilter, "No");
    EXPECT_EQ(para.m_strPreserve, "Yes");
    EXPECT_EQ(para.m_strLogDir, (m_dir / "state") + "/log/");
    EXPECT_EQ(para.m_bShowFinish, 1);
}

TEST_F(Registry, SettingsRoundTrip)
{
    // The field order is docFormat, autoOpen, language, logDir, layout, imageFilter, preserve. The
    // '=' in the log folder shows a value is kept whole.
    const StoredSettings written{"rtf", "No", "English", "/var/log/x=y", "Flowing Text", "Yes", "No"};
    WriteStoredSettings(written);
    EXPECT_EQ(m_store.ReadValue("SOFTWARE\\Drovex2", "Layout"), "Flowing Text");

    StoredSettings read;
    ASSERT_TRUE(ReadStoredSettings(read));
    EXPECT_EQ(read.docFormat, "rtf");
    EXPECT_EQ(read.autoOpen, "No");
    EXPECT_EQ(read.language, "English");
    EXPECT_EQ(read.logDir, "/var/log/x=y");
    EXPECT_EQ(read.layout, "Flowing Text");
    EXPECT_EQ(read.imageFilter, "Yes");
    EXPECT_EQ(read.preserve, "No");

    // The seven values in their order, and nothing else.
    std::vector<CKeyStore::Value> values;
    // ReadKey lists the key's values in stored order. Exactly these seven names, in the field
    // order, must be there.
    ASSERT_TRUE(m_store.ReadKey("SOFTWARE\\Drovex2", values));
    std::vector<std::string> names;
    for (const auto& value : values)
        names.push_back(value.first);
    EXPECT_EQ(names, (std::vector<std::string>{"DocFormat", "AutoOpen", "Language", "LogDir", "Layout",
                                               "ImageFilter", "Preserve"}));

    MyConvertPara para;
    para.SetStartupDefaults();
    ASSERT_TRUE(LoadStoredSettings(para));
    EXPECT_EQ(para.m_strDocFormat, "rtf");
    EXPECT_EQ(para.m_strLogDir, "/var/log/x=y");
    // The finish choice follows the stored AutoOpen from the start on.
    EXPECT_EQ(para.m_bShowFinish, 0);
}

// A stored text means what the settings dialog shows for it: the first item it begins, the
// start-up value when it is empty or begins none.
TEST(StoredSettingsMeaning, TextsReadAsTheDialogShowsThem)
{
    // ShowsFinishDialog is false only for texts beginning "No": "N" and "no" count, while "" and
    // "Maybe" fall back to showing it.
    for (const char* shows : {"Yes", "yes", "Y", "", "Maybe"})
        EXPECT_TRUE(ShowsFinishDialog(shows)) << shows;
    for (const char* message : {"No", "no", "N"})
        EXPECT_FALSE(ShowsFinishDialog(message)) << message;
    // DiscardsImages is true only for a text beginning "Yes", so "Perhaps" keeps images.
    for (const char* keeps : {"No", "", "n", "Perhaps"})
        EXPECT_FALSE(DiscardsImages(keeps)) << keeps;
    for (const char* discards : {"Yes", "y"})
        EXPECT_TRUE(DiscardsImages(discards)) << discards;
    const struct {
        const char* layout;
        int32_t mode;
    } layouts[] = {{"FLOWING", 0}, {"Flowing Text", 0}, {"", 0}, {"Text in Texts", 1}, {"text w", 2},
                   {"Plain Text", 3}, {"Text", 1}, {"columns", 0}};
    // "Text" begins more than one layout item and reads as the first, 1. "columns" begins none and
    // "" is empty, so both give 0.
    for (const auto& c : layouts)
        EXPECT_EQ(JobModeOf(c.layout), c.mode) << c.layout;
}

TEST_F(Registry, MissingValueReadsEmptyAndDocFormatWritesAlone)
{
    // The second write replaces the first, and no other value is written. A key that exists but
    // lacks a value reads it as empty, overwriting the "x" passed in.
    WriteStoredDocFormat("doc");
    WriteStoredDocFormat("rtf");
    StoredSettings read{"x", "x", "x", "x", "x", "x", "x"};
    ASSERT_TRUE(ReadStoredSettings(read));
    EXPECT_EQ(read.docFormat, "rtf");
    EXPECT_EQ(read.autoOpen, "");
    EXPECT_EQ(read.preserve, "");
}

TEST_F(Registry, ValueNamesIgnoreCase)
{
    // A value stored as "docformat" is still found by the reader's "DocFormat".
    ASSERT_TRUE(m_store.WriteValue("SOFTWARE\\Drovex2", "docformat", "rtf"));
    StoredSettings read;
    ASSERT_TRUE(ReadStoredSettings(read));
    EXPECT_EQ(read.docFormat, "rtf");
}

TEST_F(Registry, TooLongValueIsNotLoaded)
{
    // A string's data holds its terminator: 2047 bytes fit the buffer, 2048 do not.
    ASSERT_TRUE(m_store.WriteValue("K", "fits", std::string(2047, 'a')));
    ASSERT_TRUE(m_store.WriteValue("K", "long", std::string(2048, 'b')));
    // A name of 260 characters reads back as empty, while 259 characters still work.
    ASSERT_TRUE(m_store.WriteValue("K", std::string(260, 'n'), "long name"));
    ASSERT_TRUE(m_store.WriteValue("K", std::string(259, 'm'), "fits"));
    CRegistry reg(CRegistry::kOpenOnDemand, m_store);
    ASSERT_TRUE(reg.Open("K", RegRoot::kLocalMachine, kKeyQueryValue, false));
    EXPECT_EQ(reg.GetEntry("fits").GetString().size(), 2047u);
    EXPECT_EQ(reg.GetEntry("long").GetString(), "");
    EXPECT_EQ(reg.GetEntry(std::string(260, 'n')).GetString(), "");
    EXPECT_EQ(reg.GetEntry(std::string(259, 'm')).GetString(), "fits");
}

TEST_F(Registry, ReopeningKeepsCacheOtherKeyDropsIt)
{
    ASSERT_TRUE(m_store.WriteValue("A", "v", "one"));
    ASSERT_TRUE(m_store.WriteValue("B", "w", "two"));
    CRegistry reg(CRegistry::kOpenOnDemand, m_store);
    ASSERT_TRUE(reg.Open("A", RegRoot::kLocalMachine, kKeyQueryValue, false));
    EXPECT_EQ(reg.GetEntry("v").GetString(), "one");
    // Under open on demand the key is closed again once its values are loaded.
    EXPECT_FALSE(reg.IsOpen());

    // The same key again: the cached entries stay, and the reload refreshes them.
    CRegEntry& cached = reg.GetEntry("v");
    ASSERT_TRUE(m_store.WriteValue("A", "v", "changed"));
    ASSERT_TRUE(reg.Open("A", RegRoot::kLocalMachine, kKeyQueryValue, false));
    // Reopening the same key reuses the same entry object, and the reload puts the new store value
    // into it.
    EXPECT_EQ(&reg.GetEntry("v"), &cached);
    EXPECT_EQ(cached.GetString(), "changed");

    // Opening another key clears the cache, so "v", which B lacks, now reads empty.
    ASSERT_TRUE(reg.Open("B", RegRoot::kLocalMachine, kKeyQueryValue, false));
    EXPECT_EQ(reg.GetEntry("w").GetString(), "two");
    EXPECT_EQ(reg.GetEntry("v").GetString(), "");
}

TEST_F(Registry, WriterCreatesKeyAndWritesAtOnce)
{
    CRegistry writer(CRegistry::kCreate, m_store);
    ASSERT_TRUE(writer.Open("SOFTWARE\\New", RegRoot::kLocalMachine, kKeySetValue | kKeyQueryValue, true));
    // The write reaches the store at once. An embedded NUL cuts the stored text at "cut".
    writer.GetEntry("Name").SetString(std::string("cut\0here", 8));
    EXPECT_EQ(m_store.ReadValue("SOFTWARE\\New", "Name"), "cut");
    writer.GetEntry("Big").SetString(std::string(3000, 'z'));
    // Stored whole, cached as 2047 bytes.
    EXPECT_EQ(m_store.ReadValue("SOFTWARE\\New", "Big")->size(), 3000u);
    EXPECT_EQ(writer.GetEntry("Big").GetString().size(), 2047u);

    // A reader cannot write: its key is closed after the load and reopened for the write only
    // under open on demand.
    CRegistry reader(CRegistry::kOpenOnDemand, m_store);
    // This reader opened without write access, yet its write still reaches the store.
    ASSERT_TRUE(reader.Open("SOFTWARE\\New", RegRoot::kLocalMachine, kKeyQueryValue, false));
    reader.GetEntry("Other").SetString("x");
    EXPECT_EQ(m_store.ReadValue("SOFTWARE\\New", "Other"), "x");
}

TEST_F(Registry, NumbersAndStringListsReadAsText)
{
    CRegistry writer(CRegistry::kCreate, m_store);
    ASSERT_TRUE(writer.Open("K", RegRoot::kLocalMachine, kKeySetValue | kKeyQueryValue, true));
    CRegEntry& number = writer.GetEntry("n");
    // The largest 32-bit value reads as unsigned decimal text.
    number.SetDword(4294967295u);
    EXPECT_EQ(number.GetString(), "4294967295");
    CRegEntry& list = writer.GetEntry("m");
    // The 14 bytes include the literal's own final NUL. GetString gives the first item only, and
    // GetMultiString returns the 14 bytes, ending in two NULs.
    list.SetMultiString("first\0second\0", 14);
    EXPECT_EQ(list.GetString(), "first");
    EXPECT_EQ(list.GetMultiString(), std::string("first\0second\0\0", 14));
    CRegEntry& bytes = writer.GetEntry("b");
    // Zero bytes of binary leave the entry typed kNone, while three bytes read back as the text
    // "raw".
    bytes.SetBinary("", 0);
    EXPECT_EQ(bytes.Type(), RegType::kNone);
    bytes.SetBinary("raw", 3);
    EXPECT_EQ(bytes.GetString(), "raw");

    // A fresh reader loading from the store gets the same texts, so each type is stored, not only
    // cached.
    CRegistry reader(CRegistry::kOpenOnDemand, m_store);
    ASSERT_TRUE(reader.Open("K", RegRoot::kLocalMachine, kKeyQueryValue, false));
    EXPECT_EQ(reader.GetEntry("n").GetString(), "4294967295");
    EXPECT_EQ(reader.GetEntry("m").GetString(), "first");
    EXPECT_EQ(reader.GetEntry("b").GetString(), "raw");
}

TEST_F(Registry, NoCacheReloadsEveryRead)
{
    ASSERT_TRUE(m_store.WriteValue("K", "v", "one"));
    // With kNoCache, each GetString reloads from the store, so a write made after GetEntry is
    // seen.
    CRegistry reg(CRegistry::kOpenOnDemand | CRegistry::kNoCache, m_store);
    ASSERT_TRUE(reg.Open("K", RegRoot::kLocalMachine, kKeyQueryValue, false));
    CRegEntry& v = reg.GetEntry("v");
    ASSERT_TRUE(m_store.WriteValue("K", "v", "two"));
    EXPECT_EQ(v.GetString(), "two");
}

} // namespace
