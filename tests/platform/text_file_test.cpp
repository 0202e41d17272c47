#include "platform/text_file.h"
#include "tests/support/file_bytes.h"
#include "tests/support/small_disk.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

class TextFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_path = (std::filesystem::temp_directory_path() /
                  ("textfile-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                     .string();
    }
    void TearDown() override { std::filesystem::remove(m_path); }

    std::string Bytes() const { return ReadBytes(m_path); }
    void WriteBytes(const std::string& bytes) const { std::ofstream(m_path, std::ios::binary) << bytes; }
    std::vector<std::string> Lines() const
    {
        CTextFile file;
        EXPECT_TRUE(file.Open(m_path, CTextFile::Mode::Read));
        std::vector<std::string> lines;
        std::string line;
        while (file.ReadString(line))
            lines.push_back(line);
        return lines;
    }

    std::string m_path;
};

TEST_F(TextFileTest, WritesCrLfLineEnds)
{
    CTextFile file;
    ASSERT_TRUE(file.Open(m_path, CTextFile::Mode::Write));
    file.WriteString("a\nb");
    file.WriteString("\n\nc\n");
    file.WriteRaw("raw\n");
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(Bytes(), "a\r\nb\r\n\r\nc\r\nraw\n");
}

TEST_F(TextFileTest, ReadsLfAndCrLfAlike)
{
    WriteBytes("first\n\nthird\r\nlast");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"first", "", "third", "last"}));
    // Only one CR before the LF belongs to the line end.
    WriteBytes("first\r\n\r\nthird\r\r\nlast\r\n");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"first", "", "third\r", "last"}));
}

TEST_F(TextFileTest, LongLinesAndPositions)
{
    std::string longLine(100000, 'q');
    WriteBytes(longLine + "\r\nshort\r\n");
    CTextFile file;
    ASSERT_TRUE(file.Open(m_path, CTextFile::Mode::Read));
    std::string line;
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(line, longLine);
    int64_t position = file.GetPosition();
    EXPECT_EQ(position, 100002);
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(line, "short");
    EXPECT_FALSE(file.ReadString(line));
    EXPECT_EQ(file.GetPosition(), 100009);
    ASSERT_TRUE(file.Seek(position));
    EXPECT_EQ(file.GetPosition(), position);
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(line, "short");
    EXPECT_EQ(file.GetPosition(), 100009);
}

TEST_F(TextFileTest, WritePositionCountsLineEnds)
{
    CTextFile file;
    ASSERT_TRUE(file.Open(m_path, CTextFile::Mode::Write));
    file.WriteString("ab\ncd");
    EXPECT_EQ(file.GetPosition(), 6);
    ASSERT_TRUE(file.Seek(1));
    file.WriteRaw("X");
    EXPECT_EQ(file.GetPosition(), 2);
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(file.GetPosition(), -1);
}

TEST_F(TextFileTest, WriteErrorsAreReported)
{
    CTextFile file;
    if (!file.Open("/dev/full", CTextFile::Mode::Write))
        GTEST_SKIP() << "no /dev/full";
    file.WriteString(std::string(1 << 17, 'x'));
    EXPECT_FALSE(file.Close());
    EXPECT_FALSE(CTextFile().Open("/nonexistent-folder/x.txt", CTextFile::Mode::Write));
}


// A file opened to replace another takes its name only once it is closed complete.
class ReplacedFile : public ::testing::Test {
protected:
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder.Path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder m_folder{"replaced"};
    const std::string m_path = m_folder / "out.rtf";
};

TEST_F(ReplacedFile, AppearsWhenClosedAndNotBefore)
{
    m_folder.Write("out.rtf", "old");
    CTextFile file;
    ASSERT_TRUE(file.Open(m_path, CTextFile::Mode::Replace));
    file.WriteString("new\n");
    EXPECT_EQ(ReadBytes(m_path), "old") << "a killed writer leaves the old file";
    EXPECT_EQ(Names().size(), 2u);
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(ReadBytes(m_path), "new\r\n");
    EXPECT_EQ(Names(), std::vector<std::string>{"out.rtf"});
    EXPECT_EQ(std::filesystem::status(m_path).permissions() & std::filesystem::perms::others_read,
              std::filesystem::status(m_folder.Write("plain", "")).permissions() & std::filesystem::perms::others_read);

    ASSERT_TRUE(file.Open(m_path, CTextFile::Mode::Replace));
    file.WriteString("dropped");
    file.Abandon();
    EXPECT_EQ(ReadBytes(m_path), "new\r\n");
    EXPECT_EQ(Names(), (std::vector<std::string>{"out.rtf", "plain"}));

    EXPECT_FALSE(file.Open(m_folder / "no-such-folder/out.rtf", CTextFile::Mode::Replace));
}

TEST_F(ReplacedFile, AFullDiskLeavesNoFile)
{
    SmallDisk disk(m_folder / "disk", "64k");
    if (!disk.Mounted())
        GTEST_SKIP() << "no small file system can be mounted here";
    CTextFile file;
    ASSERT_TRUE(file.Open(disk.Folder() + "/out.rtf", CTextFile::Mode::Replace));
    file.WriteString(std::string(1 << 20, 'x'));
    EXPECT_TRUE(file.HasError());
    EXPECT_FALSE(file.Close());
    EXPECT_TRUE(std::filesystem::is_empty(disk.Folder()));
}

// A device is written as it is, never replaced by a file.
TEST_F(ReplacedFile, ADeviceStaysADevice)
{
    CTextFile file;
    ASSERT_TRUE(file.Open("/dev/full", CTextFile::Mode::Replace));
    file.WriteString(std::string(1 << 20, 'x'));
    EXPECT_FALSE(file.Close());
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

} // namespace
