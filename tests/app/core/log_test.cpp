/*
 * Checks the text log: each line is "time: H:M:S", two spaces, a level name, two spaces and the
 * message, ended by a bare newline. Only levels 1 to 4 are written, and reopening a file adds to
 * it. A log whose folder is missing stays closed and silent. OpenLogIn makes its folder and
 * reports why when it cannot. WriteRaw puts the formatted text in with nothing added.
 */
#include "app/core/log.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

// Reading in binary mode passes bytes through untranslated, so any '\r' left in a line would break
// the regex match below.
std::vector<std::string> LinesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// "time: H:M:S", each without leading zeros, then the level and the message.
const std::regex kLine(R"(time: (0|[1-9]\d?):(0|[1-9]\d?):(0|[1-9]\d?)  ([A-Z]+)  (.*))");

// Two writes give two lines in call order. The level names are matched exactly as CLog spells
// them.
TEST(Log, LineHoldsTimeLevelAndMessage)
{
    TempFolder dir("log");
    const std::string path = dir / "RIVIzEriz.log";
    CLog log;
    log.Open(path);
    ASSERT_TRUE(log.IsOpen());
    log.Write(CLog::kCritical, "Begin rocord log ...");
    log.Write(CLog::kInfo, "Start convert thread...");

    // Every line ends in '\n' alone, so the file as a whole ends with '\n' and holds no '\r'.
    const std::string bytes = ReadBytes(path);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.back(), '\n');
    EXPECT_EQ(bytes.find('\r'), std::string::npos);
    const std::vector<std::string> lines = LinesOf(path);
    ASSERT_EQ(lines.size(), 2u);
    std::smatch m;
    ASSERT_TRUE(std::regex_match(lines[0], m, kLine)) << lines[0];
    EXPECT_EQ(m[4], "CRITCAL");
    EXPECT_EQ(m[5], "Begin rocord log ...");
    ASSERT_TRUE(std::regex_match(lines[1], m, kLine)) << lines[1];
    EXPECT_EQ(m[4], "INFO");
    EXPECT_EQ(m[5], "Start convert thread...");
}

struct LevelCase {
    int32_t level;
    const char* name; // null: nothing written
};

class LogLevel : public ::testing::TestWithParam<LevelCase> {};

// Levels 1, 2, 3 and 4 read INFO, CRITCAL, WARNING and ERROR. The values -1, 0, 5 and 6 on either
// side write no line at all.
TEST_P(LogLevel, WritesOnlyTheFourNamedLevels)
{
    TempFolder dir("log");
    const std::string path = dir / "a.log";
    CLog log;
    log.Open(path);
    log.Write(GetParam().level, "message");
    const std::vector<std::string> lines = LinesOf(path);
    if (!GetParam().name) {
        EXPECT_TRUE(lines.empty());
        return;
    }
    ASSERT_EQ(lines.size(), 1u);
    std::smatch m;
    ASSERT_TRUE(std::regex_match(lines[0], m, kLine));
    EXPECT_EQ(m[4], GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Levels, LogLevel,
                         ::testing::Values(LevelCase{-1, nullptr}, LevelCase{0, nullptr}, LevelCase{1, "INFO"},
                                           LevelCase{2, "CRITCAL"}, LevelCase{3, "WARNING"},
                                           LevelCase{4, "ERROR"}, LevelCase{5, nullptr}, LevelCase{6, nullptr}));

// The message is a printf format with its arguments: "%d files in %s, 100%%" with 3 and "out"
// gives "3 files in out, 100%".
TEST(Log, MessageIsAFormatOfItsOwn)
{
    TempFolder dir("log");
    const std::string path = dir / "a.log";
    CLog log;
    log.Open(path);
    log.Write(CLog::kError, "%d files in %s, 100%%", 3, "out");
    const std::vector<std::string> lines = LinesOf(path);
    ASSERT_EQ(lines.size(), 1u);
    std::smatch m;
    ASSERT_TRUE(std::regex_match(lines[0], m, kLine));
    EXPECT_EQ(m[5], "3 files in out, 100%");
}

TEST(Log, SecondOpenAppends)
{
    TempFolder dir("log");
    const std::string path = dir / "a.log";
    // Each pass opens a new CLog on the same path. Two lines afterwards show the second Open
    // appends instead of truncating.
    for (int start = 0; start < 2; ++start) {
        CLog log;
        log.Open(path);
        log.Write(CLog::kCritical, "Begin rocord log ...");
    }
    const std::vector<std::string> lines = LinesOf(path);
    ASSERT_EQ(lines.size(), 2u);
    for (const std::string& line : lines)
        EXPECT_NE(line.find("  CRITCAL  Begin rocord log ..."), std::string::npos) << line;
}

// LogFilePath adds "log/RIVIzEriz.log" under the folder given. Open does not make missing parent
// folders, so both Write and WriteRaw do nothing and no folder appears.
TEST(Log, MissingFolderWritesNothing)
{
    TempFolder dir("log");
    const std::string path = LogFilePath(dir / "no-such");
    EXPECT_EQ(path, dir / "no-such/log/RIVIzEriz.log");
    CLog log;
    log.Open(path);
    EXPECT_FALSE(log.IsOpen());
    log.Write(CLog::kInfo, "lost");
    log.WriteRaw(L"lost %d", 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "no-such"));
}

// The program's log folder is made when missing, for its owner only; one that cannot be made
// says why, and nothing is written.
TEST(Log, OpenInAFolderMakesIt)
{
    TempFolder dir("log");
    CLog log;
    std::string why;
    // OpenLogIn makes every missing folder on the way, here both "state" and "log".
    ASSERT_TRUE(OpenLogIn(log, dir / "state/log/", why)) << why;
    log.Write(CLog::kCritical, "Begin rocord log ...");
    EXPECT_NE(ReadBytes(dir / "state/log/RIVIzEriz.log").find("CRITCAL  Begin rocord log ..."), std::string::npos);
    // Only the permission bits are compared, so state/log must be mode 0700.
    EXPECT_EQ(std::filesystem::status(dir / "state/log").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);

    // A plain file where a folder is needed makes creation fail, and why gets the system's text
    // for that error.
    const std::string file = dir.Write("a-file", "");
    CLog none;
    EXPECT_FALSE(OpenLogIn(none, file + "/log", why));
    EXPECT_EQ(why, "Not a directory");
    EXPECT_FALSE(none.IsOpen());
}

TEST(Log, RawWritesTheFormatAlone)
{
    TempFolder dir("log");
    const std::string path = dir / "a.log";
    CLog log;
    log.Open(path);
    // The format is wide, so %ls takes a wide string. No time, level or newline is added: the file
    // holds exactly "raw 7 text".
    log.WriteRaw(L"raw %d %ls", 7, L"text");
    EXPECT_EQ(ReadBytes(path), "raw 7 text");
}

} // namespace
