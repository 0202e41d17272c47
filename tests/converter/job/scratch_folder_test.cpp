// The scratch folder of a process: its own, private, and the leftovers of ended processes go.
#include "converter/job/convert_doc.h"
#include "converter/job/production_stages.h"
#include "converter/job/scratch_folder.h"
#include "tests/converter/job/job_test_support.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

using namespace jobtest;

class ScratchFolder : public ::testing::Test {
protected:
    fs::path State() const { return m_root.Root() / "state"; }
    TempRoot m_root;
};

TEST_F(ScratchFolder, EachProcessHasItsOwnPrivateFolder)
{
    std::vector<std::string> log;
    RecordingPara para(log);
    para.m_strSourcePath = FixturePdf("hello.pdf");
    {
        CConvertDoc job(para, nullptr, ProductionJobStages());
        EXPECT_EQ(job.m_strWorkFolder, (State() / ("tmpd-" + std::to_string(::getpid()))).string());
        EXPECT_EQ(fs::status(job.m_strWorkFolder).permissions() & fs::perms::all, fs::perms::owner_all);
        EXPECT_TRUE(fs::exists(job.m_strWorkFolder + "/hello.pdf"));
    }
    // Nothing of the job stays, its lock neither.
    EXPECT_TRUE(fs::is_empty(State()));
}

TEST_F(ScratchFolder, LeftoversOfEndedProcessesGoAndFoldersInUseStay)
{
    WriteFile(State() / "tmpd" / "old.xml", "an earlier version's folder");
    WriteFile(State() / "tmpd-999999" / "secret.xml", "a killed process's text");
    WriteFile(State() / "tmpd-999998" / "x.ps", "a killed process's, lock left too");
    WriteFile(State() / "tmpd-999998.lock", "");
    WriteFile(State() / "tmpd-999997" / "busy.ps", "another process at work");
    WriteFile(State() / "tmpdocs" / "mine.txt", "not a scratch folder");
    WriteFile(State() / "log" / "RIVIzEriz.log", "not a scratch folder");
    // Another process holds the lock of its folder (a descriptor of its own is as good).
    const int held = ::open((State() / "tmpd-999997.lock").c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    std::vector<std::string> log;
    RecordingPara para(log);
    para.m_strSourcePath = FixturePdf("hello.pdf");
    {
        CConvertDoc job(para, nullptr, ProductionJobStages());
        EXPECT_FALSE(fs::exists(State() / "tmpd"));
        EXPECT_FALSE(fs::exists(State() / "tmpd-999999"));
        EXPECT_FALSE(fs::exists(State() / "tmpd-999998"));
        EXPECT_FALSE(fs::exists(State() / "tmpd-999998.lock"));
        EXPECT_TRUE(fs::exists(State() / "tmpd-999997" / "busy.ps"));
        EXPECT_TRUE(fs::exists(State() / "tmpdocs" / "mine.txt"));
        EXPECT_TRUE(fs::exists(State() / "log" / "RIVIzEriz.log"));
    }
    ::close(held);
    // Once its process is gone, the next job removes it.
    {
        CConvertDoc job(para, nullptr, ProductionJobStages());
        EXPECT_FALSE(fs::exists(State() / "tmpd-999997"));
    }
}

// Links planted at the names of the lock files and of the scratch folder itself are not
// followed: nothing outside the state folder changes, and the job still gets a folder of its own.
TEST_F(ScratchFolder, LinksPlantedInTheStateFolderAreNotFollowed)
{
    const fs::path outside = m_root.Root() / "outside";
    fs::create_directories(outside / "folder");
    const std::string own = "tmpd-" + std::to_string(::getpid());
    fs::create_symlink(outside / "own-lock", State() / (own + ".lock"));
    fs::create_symlink(outside / "folder", State() / own);
    WriteFile(State() / "tmpd-999999" / "secret.xml", "a killed process's text");
    fs::create_symlink(outside / "leftover-lock", State() / "tmpd-999999.lock");

    std::vector<std::string> log;
    RecordingPara para(log);
    para.m_strSourcePath = FixturePdf("hello.pdf");
    {
        CConvertDoc job(para, nullptr, ProductionJobStages());
        EXPECT_TRUE(fs::is_directory(fs::symlink_status(job.m_strWorkFolder)));
        EXPECT_TRUE(fs::exists(job.m_strWorkFolder + "/hello.pdf"));
        EXPECT_FALSE(fs::exists(State() / "tmpd-999999"));
    }
    EXPECT_TRUE(fs::is_empty(outside / "folder"));
    EXPECT_FALSE(fs::exists(outside / "own-lock"));
    EXPECT_FALSE(fs::exists(outside / "leftover-lock"));
    EXPECT_TRUE(fs::is_empty(State()));
}

} // namespace
