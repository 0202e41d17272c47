/*
 * Tests a store that keeps each key path as one ".key" file under a folder, holding one name=value
 * line per value. KeyFile splits a path on either slash kind and drops empty parts. It
 * percent-escapes dots and percent signs, so no part can climb out of the folder or end in ".key",
 * then adds ".key". WriteValue, ReadValue, ReadKey and CreateKey all work on that file. Value
 * names match without letter case. Built with no folder, the store uses RIVIZERIZ_CONFIG_DIR.
 */
#include "platform/key_store.h"
#include "tests/support/file_bytes.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(KeyStore, KeyPathsMapToOneFileEach)
{
    CKeyStore store("/cfg");
    struct Case {
        const char* keyPath;
        const char* file;
    } cases[] = {
        {"SOFTWARE\\Drovex2", "/cfg/SOFTWARE/Drovex2.key"},
        {"SOFTWARE/Drovex2", "/cfg/SOFTWARE/Drovex2.key"},
        {"\\SOFTWARE\\\\Drovex2\\", "/cfg/SOFTWARE/Drovex2.key"},
        {"", "/cfg/.key"},
        {"\\", "/cfg/.key"},
        // Nothing leaves the folder, and no key reaches another key's file.
        {"..\\..\\etc", "/cfg/%2E%2E/%2E%2E/etc.key"},
        {"a.key\\b", "/cfg/a%2Ekey/b.key"},
        {"My Key_1-x", "/cfg/My Key_1-x.key"},
        {"100%", "/cfg/100%25.key"},
    };
    // Only the mapping is checked; no file is touched, so "/cfg" need not exist.
    for (const Case& c : cases)
        EXPECT_EQ(store.KeyFile(c.keyPath), c.file) << c.keyPath;
}

TEST(KeyStore, WritesAndReadsValues)
{
    TempFolder folder("keys");
    CKeyStore store(folder.Path());
    std::vector<CKeyStore::Value> values;

    // A key with no file yet reads as absent, both as a whole and for one value.
    EXPECT_FALSE(store.ReadKey("SOFTWARE\\Drovex2", values));
    EXPECT_FALSE(store.ReadValue("SOFTWARE\\Drovex2", "DocFormat"));

    EXPECT_TRUE(store.WriteValue("SOFTWARE\\Drovex2", "DocFormat", "rtf"));
    // This value holds '=', a backslash, a newline and a carriage return, all of which must
    // survive a round trip through the file.
    EXPECT_TRUE(store.WriteValue("SOFTWARE\\Drovex2", "LogDir", "/home/u/a=b\\c\nd\re"));
    // A name containing '=' and an empty value.
    EXPECT_TRUE(store.WriteValue("SOFTWARE\\Drovex2", "odd=name", ""));
    // A second write of a name in other letter case replaces the value and keeps the spelling.
    EXPECT_TRUE(store.WriteValue("SOFTWARE\\Drovex2", "docformat", "doc"));

    ASSERT_TRUE(store.ReadKey("SOFTWARE\\Drovex2", values));
    std::vector<CKeyStore::Value> expected = {
        {"DocFormat", "doc"}, {"LogDir", "/home/u/a=b\\c\nd\re"}, {"odd=name", ""}};
    // ReadKey returns values in the order first written, each under its first spelling.
    EXPECT_EQ(values, expected);
    EXPECT_EQ(store.ReadValue("SOFTWARE\\Drovex2", "DOCFORMAT"), "doc");
    EXPECT_EQ(store.ReadValue("SOFTWARE\\Drovex2", "odd=name"), "");
    EXPECT_FALSE(store.ReadValue("SOFTWARE\\Drovex2", "Missing"));

    // One line per value; nothing else is left in the folder (no temporary files).
    EXPECT_EQ(ReadBytes(store.KeyFile("SOFTWARE\\Drovex2")),
              "DocFormat=doc\nLogDir=/home/u/a=b\\\\c\\nd\\re\nodd\\=name=\n");
    // Counts regular files at any depth, to show that only the key's own file is there.
    int entries = 0;
    for (auto& entry : std::filesystem::recursive_directory_iterator(folder.Path()))
        entries += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(entries, 1);
}

TEST(KeyStore, CreateKeyAndTheRootKey)
{
    TempFolder folder("keys");
    CKeyStore store(folder.Path());
    std::vector<CKeyStore::Value> values;

    EXPECT_TRUE(store.CreateKey("SOFTWARE\\Drovex2"));
    EXPECT_TRUE(store.ReadKey("SOFTWARE\\Drovex2", values));
    EXPECT_TRUE(values.empty());
    EXPECT_TRUE(store.WriteValue("SOFTWARE\\Drovex2", "A", "1"));
    EXPECT_TRUE(store.CreateKey("SOFTWARE\\Drovex2")); // keeps what is there
    EXPECT_EQ(store.ReadValue("SOFTWARE\\Drovex2", "A"), "1");

    // The empty key path is the root key, which stores its values in "/.key" under the folder. A
    // value there is not seen under any other key.
    EXPECT_TRUE(store.WriteValue("", "DLL_FONT", "/maps"));
    EXPECT_EQ(store.ReadValue("", "DLL_FONT"), "/maps");
    EXPECT_FALSE(store.ReadValue("SOFTWARE", "DLL_FONT"));
}

TEST(KeyStore, DefaultFolderIsTheSettingsFolder)
{
    TempFolder folder("keys");
    ScopedEnv env("RIVIZERIZ_CONFIG_DIR", folder.Path().c_str());
    CKeyStore store;
    EXPECT_EQ(store.KeyFile("K"), folder / "K.key");
    EXPECT_TRUE(store.WriteValue("K", "v", "x"));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "K.key"));
}

TEST(KeyStore, UnwritableFolderFailsAndKeepsOldValues)
{
    // Root ignores the folder's permissions, so the failure below could not happen.
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind root";
    TempFolder folder("keys");
    CKeyStore store(folder.Path());
    ASSERT_TRUE(store.WriteValue("K", "v", "old"));
    // With write permission removed from the folder, the next write fails, and the file must still
    // hold "old".
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_FALSE(store.WriteValue("K", "v", "new"));
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(store.ReadValue("K", "v"), "old");
}

} // namespace
