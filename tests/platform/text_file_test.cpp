/*
 * Exercises CTextFile, which writes each line feed as CR LF and reads lines ending in LF or CR LF,
 * in Read, Write and Replace modes. In Replace the bytes go to a hidden file in the same folder,
 * and the target name shows the new content only after a successful Close. Abandon, a failed write
 * or a killed process leave the old file as it was. The ReplacedFile tests also fix what Replace
 * does with devices, symbolic links, pipes and hidden leftovers, checked by listing the folder and
 * reading bytes back.
 */
#include "platform/text_file.h"
#include "tests/support/file_bytes.h"
#include "tests/support/small_disk.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

class TextFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets its own file, named from the process id and the test name, so concurrent
        // runs and other tests never share bytes.
        m_path = (std::filesystem::temp_directory_path() /
                  ("textfile-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                     .string();
    }
    void TearDown() override { std::filesystem::remove(m_path); }

    std::string Bytes() const { return ReadBytes(m_path); }
    void WriteBytes(const std::string& bytes) const { std::ofstream(m_path, std::ios::binary) << bytes; }
    // Reads back through CTextFile itself, one ReadString per line until it returns false, so
    // these expectations cover the reader's line splitting.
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
    // A line feed split across WriteString calls still becomes CR LF, while WriteRaw leaves its
    // own line feed bare.
    file.WriteString("a\nb");
    file.WriteString("\n\nc\n");
    file.WriteRaw("raw\n");
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(Bytes(), "a\r\nb\r\n\r\nc\r\nraw\n");
}

TEST_F(TextFileTest, ReadsLfAndCrLfAlike)
{
    // A last line without a line end is still returned, and the empty line between two LFs is
    // kept.
    WriteBytes("first\n\nthird\r\nlast");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"first", "", "third", "last"}));
    // Only one CR before the LF belongs to the line end.
    WriteBytes("first\r\n\r\nthird\r\r\nlast\r\n");
    // third\r\r\n gives third\r because only the CR right before the LF is dropped, and the final
    // CR LF adds no empty line after last.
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
    // Positions are byte offsets: 100000 bytes plus CR LF put the second line at 100002, and short
    // plus CR LF end the file at 100009.
    EXPECT_EQ(position, 100002);
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(line, "short");
    EXPECT_FALSE(file.ReadString(line));
    EXPECT_EQ(file.GetPosition(), 100009);
    // Seeking to a position ReadString reported resumes reading at that line.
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
    // Positions count written bytes, so ab\ncd is 6, its LF having become two bytes.
    EXPECT_EQ(file.GetPosition(), 6);
    ASSERT_TRUE(file.Seek(1));
    file.WriteRaw("X");
    EXPECT_EQ(file.GetPosition(), 2);
    ASSERT_TRUE(file.Close());
    // A closed file reports position -1.
    EXPECT_EQ(file.GetPosition(), -1);
}

TEST_F(TextFileTest, WriteErrorsAreReported)
{
    CTextFile file;
    // Writes to /dev/full fail for lack of space, and Close returns false when earlier writes
    // failed.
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
    // m_path is built from m_folder, which works because members initialise in declaration order.
    const std::string m_path = m_folder / "out.rtf";
};

TEST_F(ReplacedFile, AppearsWhenClosedAndNotBefore)
{
    m_folder.Write("out.rtf", "old");
    CTextFile file;
    ASSERT_TRUE(file.Open(m_path, CTextFile::Mode::Replace));
    file.WriteString("new\n");
    EXPECT_EQ(ReadBytes(m_path), "old") << "a killed writer leaves the old file";
    // While writing, the folder holds both the old file and the hidden one.
    EXPECT_EQ(Names().size(), 2u);
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(ReadBytes(m_path), "new\r\n");
    EXPECT_EQ(Names(), std::vector<std::string>{"out.rtf"});
    // The unfinished file is owner-only, as the killed-writer test shows, yet the finished one
    // must carry the same others-read bit as a file created plainly in this folder.
    EXPECT_EQ(std::filesystem::status(m_path).permissions() & std::filesystem::perms::others_read,
              std::filesystem::status(m_folder.Write("plain", "")).permissions() & std::filesystem::perms::others_read);

    ASSERT_TRUE(file.Open(m_path, CTextFile::Mode::Replace));
    file.WriteString("dropped");
    // Abandon drops the hidden file and keeps the old content; plain, made by the check above, is
    // the only other name.
    file.Abandon();
    EXPECT_EQ(ReadBytes(m_path), "new\r\n");
    EXPECT_EQ(Names(), (std::vector<std::string>{"out.rtf", "plain"}));

    // A folder that does not exist fails Replace at Open.
    EXPECT_FALSE(file.Open(m_folder / "no-such-folder/out.rtf", CTextFile::Mode::Replace));
}

TEST_F(ReplacedFile, AFullDiskLeavesNoFile)
{
    // A 64k file system cannot hold the 1 MiB written, so HasError is set before Close, and Close
    // leaves neither the target nor the hidden file.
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
    // The failure from /dev/full reaching Close shows the bytes went to the device itself, not to
    // a file beside it.
    ASSERT_TRUE(file.Open("/dev/full", CTextFile::Mode::Replace));
    file.WriteString(std::string(1 << 20, 'x'));
    EXPECT_FALSE(file.Close());
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

// A writer killed before its file was complete leaves a hidden file that only its owner may
// read; the next writer into that folder removes it once that process has ended.
TEST_F(ReplacedFile, AKilledWritersFileGoesWithTheNextWriter)
{
    // The pipe tells the parent that the child has opened and written, so the folder is listed
    // only once the hidden file exists.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    // The child holds the unfinished file until it is killed; _exit on a failed pipe write ends it
    // without running the test framework's exit handlers.
    if (writer == 0) {
        CTextFile file;
        file.Open(m_path, CTextFile::Mode::Replace);
        file.WriteString("the decrypted text of a protected file\n");
        if (::write(ready[1], "x", 1) != 1)
            ::_exit(1);
        for (;;)
            ::pause();
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    const std::vector<std::string> partial = Names();
    ASSERT_EQ(partial.size(), 1u);
    // The unfinished file is hidden by a leading dot and may be read and written by its owner
    // only.
    EXPECT_EQ(partial[0][0], '.');
    EXPECT_EQ(std::filesystem::status(m_folder / partial[0]).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    const auto writeOther = [&] {
        CTextFile other;
        ASSERT_TRUE(other.Open(m_folder / "other.rtf", CTextFile::Mode::Replace));
        other.WriteString("other\n");
        EXPECT_TRUE(other.Close());
    };
    // A writer into the same folder leaves the hidden file alone while its process is alive.
    writeOther();
    EXPECT_TRUE(std::filesystem::exists(m_folder / partial[0])) << "its writer still works on it";
    ::kill(writer, SIGKILL);
    // waitpid reaps the killed child, so it no longer exists as a process, not even a zombie, when
    // the next writer looks.
    ASSERT_EQ(::waitpid(writer, nullptr, 0), writer);
    writeOther();
    EXPECT_EQ(Names(), std::vector<std::string>{"other.rtf"});
}

// What looks like a leftover but is not this user's own file of an ended process stays.
TEST_F(ReplacedFile, OnlyOwnLeftoversOfEndedProcessesGo)
{
    TempFolder outside{"outside"};
    const std::string victim = outside.Write("victim", "keep");
    // Names of the form .out.rtf.partial-pid-hex are leftovers of out.rtf. The test takes 999999
    // to be no running process, so this is an ended writer's own leftover and the only name
    // expected to go.
    const std::string leftover = ".out.rtf.partial-999999-0000abcd";
    // Kept are a hidden name not of the leftover form, a link of the leftover form, and a leftover
    // named with this still-running process's id.
    std::vector<std::string> kept = {".notes.txt", ".out.rtf.partial-999999-0000abce", leftover,
                                     ".out.rtf.partial-" + std::to_string(::getpid()) + "-0000abcd"};
    for (const std::string& name : kept)
        if (name != kept[1])
            m_folder.Write(name, "x");
    // kept[1] is a link to a file outside the folder; it must stay listed, and its target must
    // keep its bytes.
    std::filesystem::create_symlink(victim, m_folder / kept[1]);
    // Another user's, where this test may give it away.
    const std::string foreign = m_folder.Write(".out.rtf.partial-999998-0000abcd", "x");
    // Giving a file to another user needs privilege; without it the file is removed and that case
    // goes unchecked.
    if (::chown(foreign.c_str(), 12345, 12345) == 0)
        kept.push_back(".out.rtf.partial-999998-0000abcd");
    else
        std::filesystem::remove(foreign);

    CTextFile file;
    ASSERT_TRUE(file.Open(m_path, CTextFile::Mode::Replace));
    EXPECT_TRUE(file.Close());
    kept.erase(std::find(kept.begin(), kept.end(), leftover));
    kept.push_back("out.rtf");
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(Names(), kept);
    EXPECT_EQ(ReadBytes(victim), "keep");
}

// A link planted at the name is replaced by the finished file, never written through, whatever
// it points to; so is a pipe that is someone else's.
TEST_F(ReplacedFile, ALinkAtTheNameIsReplacedNotWrittenThrough)
{
    TempFolder outside{"outside"};
    const std::string fifo = outside / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    // A reader, so that a writer through the link would not wait for one.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const std::string victim = outside.Write("victim", "keep");
    const struct {
        const char* name;
        std::string target;
    } links[] = {
        {"to a pipe", fifo}, {"to a device", "/dev/full"}, {"to a file", victim}, {"dangling", outside / "made"}};
    for (const auto& link : links) {
        std::filesystem::remove(m_path);
        std::filesystem::create_symlink(link.target, m_path);
        CTextFile file;
        ASSERT_TRUE(file.Open(m_path, CTextFile::Mode::Replace)) << link.name;
        file.WriteString("rtf\n");
        EXPECT_TRUE(file.Close()) << link.name;
        // symlink_status does not follow links, so this shows the name is now a regular file
        // rather than a link.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(m_path))) << link.name;
        EXPECT_EQ(ReadBytes(m_path), "rtf\r\n") << link.name;
    }
    char buffer[16];
    // A non-blocking read of a pipe holding no data returns 0 or -1, so anything above 0 means the
    // file went into the pipe.
    EXPECT_LE(::read(reader, buffer, sizeof buffer), 0) << "the pipe got the file";
    EXPECT_EQ(ReadBytes(victim), "keep");
    EXPECT_FALSE(std::filesystem::exists(outside / "made"));

    // Another user's pipe at the name itself.
    std::filesystem::remove(m_path);
    // A pipe at the name itself, opened for reading first so that a writer opening it would not
    // block.
    ASSERT_EQ(::mkfifo(m_path.c_str(), 0666), 0);
    const int planted = ::open(m_path.c_str(), O_RDONLY | O_NONBLOCK);
    // Handing the pipe to another user needs privilege, so the case runs only when chown succeeds.
    if (::chown(m_path.c_str(), 12345, 12345) == 0) {
        CTextFile file;
        ASSERT_TRUE(file.Open(m_path, CTextFile::Mode::Replace));
        file.WriteString("rtf\n");
        EXPECT_TRUE(file.Close());
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(m_path)));
        EXPECT_LE(::read(planted, buffer, sizeof buffer), 0) << "another user's pipe got the file";
    }
    ::close(planted);
    ::close(reader);
}

} // namespace
