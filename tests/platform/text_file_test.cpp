#include "platform/text_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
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

    std::string Bytes() const
    {
        std::ifstream in(m_path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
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

} // namespace
