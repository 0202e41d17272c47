#include "app/core/office_profile.h"
#include "app/core/rtf2doc.h"
#include "platform/process.h"
#include "tests/app/core/fake_soffice.h"
#include "tests/support/process_alive.h"
#include "tests/support/run_program.h"
#include "tests/support/scoped_env.h"
#include "tests/support/small_disk.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>

namespace {

using namespace apptest;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The compound-file signature of .doc files.
const std::string kWordSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

// The processes whose command line names the text: LibreOffice started on a profile below a
// folder names it there.
std::vector<pid_t> ProcessesNaming(const std::string& text)
{
    std::vector<pid_t> found;
    DIR* processes = ::opendir("/proc");
    while (const dirent* entry = processes ? ::readdir(processes) : nullptr) {
        const pid_t pid = static_cast<pid_t>(std::atol(entry->d_name));
        if (pid <= 0 || pid == ::getpid())
            continue;
        std::string cmdline = ReadBytes("/proc/" + std::string(entry->d_name) + "/cmdline");
        if (cmdline.find(text) != std::string::npos && ProcessRuns(pid))
            found.push_back(pid);
    }
    if (processes)
        ::closedir(processes);
    return found;
}

class Rtf2Doc : public ::testing::Test {
protected:
    std::function<void(const BoxRequest&)> Boxes()
    {
        return [this](const BoxRequest& request) { m_boxes.push_back(request); };
    }
    std::string ProfilePath() const { return m_dir / "state/office-profile"; }

    TempFolder m_dir{"rtf2doc"};
    ScopedEnv m_state{"RIVIZERIZ_STATE_DIR", (m_dir / "state").c_str()};
    std::vector<BoxRequest> m_boxes;
    CRtf2Doc m_word{Boxes()};
};

TEST_F(Rtf2Doc, SavesTheDocumentWhereAsked)
{
    FakeSoffice soffice;
    const std::string rtf = m_dir.Write("report.rtf", "{\\rtf1 x}");
    const std::string doc = m_dir.Write("saved.doc", "old");
    std::vector<std::string> args;
    {
        CRtf2Doc word(Boxes());
        EXPECT_EQ(word.Convert(rtf, doc), 1);
        args = soffice.Args();
    }
    EXPECT_EQ(ReadBytes(doc), "DOC:{\\rtf1 x}");
    EXPECT_TRUE(m_boxes.empty());

    ASSERT_EQ(args.size(), 8u);
    EXPECT_EQ(args[0], "--headless");
    EXPECT_EQ(args[1], "--norestore");
    EXPECT_EQ(args[2], "-env:UserInstallation=" + FileUrl(ProfilePath()));
    EXPECT_EQ(args[3], "--convert-to");
    EXPECT_EQ(args[4], "doc:MS Word 97");
    EXPECT_EQ(args[5], "--outdir");
    EXPECT_EQ(args[7], rtf);
    // Once the run is over its work folder is gone; the profile stays for the next run.
    EXPECT_FALSE(fs::exists(fs::path(args[6]).parent_path()));
    EXPECT_TRUE(fs::is_directory(ProfilePath()));
    // Nothing but the document was left beside it.
    EXPECT_EQ(FilesIn(m_dir.Path()), (std::vector<std::string>{"report.rtf", "saved.doc", "state"}));
}

TEST_F(Rtf2Doc, RelativeAndOddNamesReachItWhole)
{
    FakeSoffice soffice;
    TempFolder tmp("tmp a%b");
    TempFolder state("state a%b");
    ScopedEnv tmpdir("TMPDIR", tmp.Path().c_str());
    ScopedEnv stateDir("RIVIZERIZ_STATE_DIR", state.Path().c_str());
    m_dir.Write("-x $(y) 'z'.rtf", "{\\rtf1 odd}");
    const fs::path cwd = fs::current_path();
    fs::current_path(m_dir.Path());
    const int32_t result = m_word.Convert("-x $(y) 'z'.rtf", "out.doc");
    fs::current_path(cwd);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(ReadBytes(m_dir / "out.doc"), "DOC:{\\rtf1 odd}");
    const std::vector<std::string> args = soffice.Args();
    ASSERT_EQ(args.size(), 8u);
    EXPECT_EQ(args[7], m_dir / "-x $(y) 'z'.rtf");
    // The profile folder as a file URL: blanks and "%" escaped.
    EXPECT_EQ(args[2], "-env:UserInstallation=" + FileUrl(state / "office-profile"));
    EXPECT_NE(args[2].find("/riv-state%20a%25b-"), std::string::npos) << args[2];
    // The kept word processor's document lies in the odd temporary folder, whole.
    const std::vector<std::string> kept = soffice.KeptArgs();
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.back().rfind(tmp.Path() + "/", 0), 0u) << kept.back();
}

TEST_F(Rtf2Doc, FailedRunWritesNothing)
{
    FakeSoffice soffice(1);
    const std::string rtf = m_dir.Write("a.rtf", "{\\rtf1 x}");
    EXPECT_EQ(m_word.Convert(rtf, m_dir / "a.doc"), 0);
    EXPECT_FALSE(fs::exists(m_dir / "a.doc"));
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_EQ(FilesIn(m_dir.Path()), (std::vector<std::string>{"a.rtf", "state"}));
}

TEST_F(Rtf2Doc, MissingWordProcessorSaysSo)
{
    NoSoffice none;
    const std::string rtf = m_dir.Write("a.rtf", "{\\rtf1 x}");
    EXPECT_EQ(m_word.Convert(rtf, m_dir / "a.doc"), 0);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].owner, BoxOwner::None);
    EXPECT_EQ(m_boxes[0].text, "Please install Microsoft Word first!");
    EXPECT_EQ(m_boxes[0].caption, "Error");
    EXPECT_EQ(m_boxes[0].buttons, BoxButtons::Ok);
    EXPECT_FALSE(fs::exists(m_dir / "a.doc"));
}

// A DOC step that fails says why, in the words the run tells the user.
struct WhyCase {
    const char* name;
    bool installed;
    int exitCode;
    int convertSeconds;
    bool writes;
    std::chrono::milliseconds limit;
    DocFailure::Kind kind;
    const char* text;
};

void PrintTo(const WhyCase& c, std::ostream* os)
{
    *os << c.name;
}

class FailedStep : public Rtf2Doc, public ::testing::WithParamInterface<WhyCase> {};

TEST_P(FailedStep, SaysWhy)
{
    const WhyCase& c = GetParam();
    std::optional<FakeSoffice> soffice;
    std::optional<NoSoffice> none;
    if (c.installed)
        soffice.emplace(c.exitCode, c.convertSeconds, c.writes);
    else
        none.emplace();
    CRtf2Doc word(Boxes(), c.limit);
    fs::create_directory(m_dir / "in");
    const std::string rtf = m_dir.Write("in/a.rtf", "{\\rtf1 x}");
    EXPECT_EQ(word.Convert(rtf, m_dir / "in/a.doc"), 0);
    EXPECT_EQ(word.Failure().kind, c.kind);
    EXPECT_EQ(word.FailureText(), c.text);
    EXPECT_EQ(FilesIn(m_dir / "in"), std::vector<std::string>{"a.rtf"});
}

const WhyCase kWhyCases[] = {
    {"NotInstalled", false, 0, 0, true, 180s, DocFailure::Kind::NotInstalled, "LibreOffice is not installed"},
    {"EndedWithStatus", true, 3, 0, true, 180s, DocFailure::Kind::ExitStatus, "LibreOffice ended with status 3"},
    {"PastTheLimit", true, 0, 30, true, 500ms, DocFailure::Kind::TimedOut,
     "LibreOffice did not finish within 0.5 s"},
    {"WroteNothing", true, 0, 0, false, 180s, DocFailure::Kind::NoDocument, "LibreOffice wrote no Word document"},
};

INSTANTIATE_TEST_SUITE_P(Causes, FailedStep, ::testing::ValuesIn(kWhyCases),
                         [](const ::testing::TestParamInfo<WhyCase>& info) { return info.param.name; });

TEST(DocFailureText, TellsTheStepsOwnLimit)
{
    EXPECT_EQ(DocFailure{DocFailure::Kind::TimedOut}.Text(CRtf2Doc::kTimeLimit),
              "LibreOffice did not finish within 180 s");
}

// Stop ends the word processor's work on the file at once: the conversion call and the kept
// LibreOffice, where the work is done, are gone by the time Convert returns, and so is what it
// had half written. The next file starts a word processor again.
TEST_F(Rtf2Doc, StopEndsTheWordProcessorsWorkAtOnce)
{
    FakeSoffice soffice(0, /*convertSeconds=*/600);
    bool stopping = true;
    m_word.StopWhen([&] { return stopping && !soffice.ConvertPids().empty(); });
    const std::string rtf = m_dir.Write("big.rtf", "{\\rtf1 x}");
    EXPECT_EQ(m_word.Convert(rtf, m_dir / "big.doc"), 0);
    EXPECT_EQ(m_word.Failure().kind, DocFailure::Kind::Stopped);
    EXPECT_EQ(m_word.FailureText(), "the conversion was stopped");
    ASSERT_EQ(soffice.ConvertPids().size(), 1u);
    ASSERT_EQ(soffice.KeptPids().size(), 1u);
    EXPECT_FALSE(ProcessRuns(soffice.ConvertPids()[0]));
    EXPECT_FALSE(ProcessRuns(soffice.KeptPids()[0]));
    // Its output folder, which held the half-written document.
    const std::vector<std::string> args = soffice.Args();
    ASSERT_EQ(args.size(), 8u);
    EXPECT_FALSE(fs::exists(args[6]));
    EXPECT_EQ(FilesIn(m_dir.Path()), (std::vector<std::string>{"big.rtf", "state"}));

    stopping = false;
    soffice.SetConvertSeconds(0);
    EXPECT_EQ(m_word.Convert(rtf, m_dir / "big.doc"), 1);
    EXPECT_EQ(m_word.Failure().kind, DocFailure::Kind::None);
    EXPECT_EQ(ReadBytes(m_dir / "big.doc"), "DOC:{\\rtf1 x}");
    EXPECT_EQ(soffice.KeptPids().size(), 2u);
}

// Asked to stop before it starts, the step starts nothing.
TEST_F(Rtf2Doc, StoppedBeforeItStartsRunsNothing)
{
    FakeSoffice soffice;
    m_word.StopWhen([] { return true; });
    const std::string rtf = m_dir.Write("a.rtf", "{\\rtf1 x}");
    EXPECT_EQ(m_word.Convert(rtf, m_dir / "a.doc"), 0);
    EXPECT_EQ(m_word.Failure().kind, DocFailure::Kind::Stopped);
    EXPECT_TRUE(soffice.ConvertPids().empty());
    EXPECT_TRUE(soffice.KeptPids().empty());
}

// One word processor is started for the run and kept; every file's conversion names its
// profile, so that LibreOffice hands the work to it. It ends with the run.
TEST_F(Rtf2Doc, OneWordProcessorServesTheWholeRun)
{
    FakeSoffice soffice;
    std::vector<pid_t> kept;
    {
        CRtf2Doc word(Boxes());
        for (const char* name : {"a", "b", "c"}) {
            const std::string rtf = m_dir.Write(std::string(name) + ".rtf", std::string("{\\rtf1 ") + name + "}");
            ASSERT_EQ(word.Convert(rtf, m_dir / (std::string(name) + ".doc")), 1) << name;
            EXPECT_EQ(ReadBytes(m_dir / (std::string(name) + ".doc")), std::string("DOC:{\\rtf1 ") + name + "}");
            const std::vector<std::string> keptArgs = soffice.KeptArgs();
            EXPECT_NE(std::find(keptArgs.begin(), keptArgs.end(), soffice.Args()[2]), keptArgs.end());
        }
        kept = soffice.KeptPids();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_TRUE(ProcessRuns(kept[0]));
    }
    EXPECT_FALSE(ProcessRuns(kept[0]));
}

// A conversion past the time limit is a failure, and the word processor that was working on it
// is ended: the next file gets a fresh one.
TEST_F(Rtf2Doc, AConversionPastTheLimitFailsAndItsWordProcessorIsReplaced)
{
    FakeSoffice soffice(0, /*convertSeconds=*/30);
    CRtf2Doc word(Boxes(), 500ms);
    const std::string rtf = m_dir.Write("slow.rtf", "{\\rtf1 x}");
    EXPECT_EQ(word.Convert(rtf, m_dir / "slow.doc"), 0);
    EXPECT_FALSE(fs::exists(m_dir / "slow.doc"));
    std::vector<pid_t> kept = soffice.KeptPids();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_FALSE(ProcessRuns(kept[0]));
    EXPECT_EQ(word.Convert(rtf, m_dir / "slow.doc"), 0);
    EXPECT_EQ(soffice.KeptPids().size(), 2u);
}

// The program killed in the middle of a run leaves no word processor running.
TEST_F(Rtf2Doc, AKilledProgramLeavesNoWordProcessorRunning)
{
    FakeSoffice soffice;
    const std::string rtf = m_dir.Write("a.rtf", "{\\rtf1 x}");
    const pid_t program = ::fork();
    ASSERT_GE(program, 0);
    if (program == 0) {
        auto* word = new CRtf2Doc({});
        if (word->Convert(rtf, m_dir / "a.doc") != 1)
            ::_exit(1);
        ::raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(program, &status, 0), program);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the conversion failed";
    const std::vector<pid_t> kept = soffice.KeptPids();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(ProcessEnds(kept[0], 600s));
    // The killed program's work folder, which holds the kept one's document.
    fs::remove_all(fs::path(soffice.KeptArgs().back()).parent_path());
}

// The kept profile is made once and reused; one that is damaged, or was made for another
// version, is made afresh.
struct ProfileCase {
    const char* name;
    // What happens to the profile between two runs; null leaves it alone.
    void (*damage)(const std::string& profile);
    bool reused;
};

void PrintTo(const ProfileCase& c, std::ostream* os)
{
    *os << c.name;
}

class KeptProfile : public Rtf2Doc, public ::testing::WithParamInterface<ProfileCase> {};

TEST_P(KeptProfile, IsReusedUnlessDamaged)
{
    FakeSoffice soffice;
    soffice.SetVersion("7.4");
    const std::string rtf = m_dir.Write("a.rtf", "{\\rtf1 x}");
    const std::string settings = ProfilePath() + "/user/registrymodifications.xcu";
    const std::string seed = "<prop oor:name=\"ooSetupLastVersion\" oor:op=\"fuse\"><value>7.4</value></prop>";
    {
        CRtf2Doc word(Boxes());
        ASSERT_EQ(word.Convert(rtf, m_dir / "a.doc"), 1);
    }
    ASSERT_NE(ReadBytes(settings).find(seed), std::string::npos) << ReadBytes(settings);
    std::ofstream(ProfilePath() + "/user/mark") << "kept";
    if (GetParam().damage)
        GetParam().damage(ProfilePath());
    {
        CRtf2Doc word(Boxes());
        ASSERT_EQ(word.Convert(rtf, m_dir / "a.doc"), 1);
    }
    EXPECT_EQ(fs::exists(ProfilePath() + "/user/mark"), GetParam().reused);
    EXPECT_NE(ReadBytes(settings).find(seed), std::string::npos) << ReadBytes(settings);
}

const ProfileCase kProfileCases[] = {
    {"Sound", nullptr, true},
    {"SettingsGarbled",
     [](const std::string& profile) {
         std::ofstream(profile + "/user/registrymodifications.xcu") << "<?xml version=\"1.0\"?><oor:it";
     },
     false},
    {"SettingsMissing",
     [](const std::string& profile) { fs::remove(profile + "/user/registrymodifications.xcu"); },
     false},
    {"MadeForAnotherVersion",
     [](const std::string& profile) {
         std::string settings = ReadBytes(profile + "/user/registrymodifications.xcu");
         settings.replace(settings.find("<value>7.4<"), 11, "<value>7.3<");
         std::ofstream(profile + "/user/registrymodifications.xcu") << settings;
     },
     false},
    {"AFileInItsPlace",
     [](const std::string& profile) {
         fs::remove_all(profile);
         std::ofstream(profile) << "not a folder";
     },
     false},
};

INSTANTIATE_TEST_SUITE_P(Cases, KeptProfile, ::testing::ValuesIn(kProfileCases),
                         [](const ::testing::TestParamInfo<ProfileCase>& info) { return info.param.name; });

// Two runs at once (two programs, or two objects here; the lock does not tell them apart):
// the second gets a throw-away profile of its own, so neither hands work to the other's word
// processor, and the kept profile stays whole.
TEST_F(Rtf2Doc, ASecondRunAtOnceGetsAProfileOfItsOwn)
{
    FakeSoffice soffice;
    const std::string rtf = m_dir.Write("a.rtf", "{\\rtf1 x}");
    std::string second;
    {
        CRtf2Doc word(Boxes());
        ASSERT_EQ(m_word.Convert(rtf, m_dir / "a.doc"), 1);
        const std::string first = soffice.Args()[2];
        ASSERT_EQ(word.Convert(rtf, m_dir / "b.doc"), 1);
        second = soffice.Args()[2];
        EXPECT_EQ(first, "-env:UserInstallation=" + FileUrl(ProfilePath()));
        EXPECT_NE(second, first);
        ASSERT_EQ(m_word.Convert(rtf, m_dir / "c.doc"), 1);
        EXPECT_EQ(soffice.Args()[2], first);
        EXPECT_EQ(soffice.KeptPids().size(), 2u);
    }
    EXPECT_EQ(ReadBytes(m_dir / "b.doc"), "DOC:{\\rtf1 x}");
    // The throw-away profile went with its run.
    EXPECT_FALSE(fs::exists(second.substr(second.find("file://") + 7)));
    EXPECT_TRUE(fs::is_directory(ProfilePath()));
}

// The DOC file takes its name only once it is whole: a move that fails, or a full disk on the
// way to another file system, leaves nothing under that name and nothing hidden beside it.
struct PlaceCase {
    const char* name;
    // The size of a small file system to write into; null: the build tree's.
    const char* disk;
    bool folderExists;
    size_t bytes;
    bool written;
};

void PrintTo(const PlaceCase& c, std::ostream* os)
{
    *os << c.name;
}

class DocPlacement : public Rtf2Doc, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(DocPlacement, OnlyAWholeFileTakesTheName)
{
    const PlaceCase& c = GetParam();
    FakeSoffice soffice;
    const std::string rtf = m_dir.Write("big.rtf", "{\\rtf1 " + std::string(c.bytes, 'x') + "}");
    std::optional<SmallDisk> disk;
    std::string folder = m_dir / "dest";
    if (c.disk) {
        disk.emplace(folder, c.disk);
        if (!disk->Mounted())
            GTEST_SKIP() << "no small file system can be mounted here";
    } else if (c.folderExists) {
        fs::create_directory(folder);
    }
    const std::string doc = folder + "/big.doc";
    EXPECT_EQ(m_word.Convert(rtf, doc), c.written ? 1 : 0);
    if (c.written) {
        EXPECT_EQ(ReadBytes(doc), "DOC:" + ReadBytes(rtf));
        EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"big.doc"});
    } else {
        EXPECT_TRUE(FilesIn(folder).empty());
    }
}

const PlaceCase kPlaceCases[] = {
    {"SameFileSystem", nullptr, true, 1000, true},
    {"FolderGone", nullptr, false, 1000, false},
    {"OtherFileSystem", "4m", true, 1 << 20, true},
    {"OtherFileSystemFull", "64k", true, 1 << 20, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, DocPlacement, ::testing::ValuesIn(kPlaceCases),
                         [](const ::testing::TestParamInfo<PlaceCase>& info) { return info.param.name; });

class Rtf2DocInLibreOffice : public Rtf2Doc {};

// The real word processor, where it is installed: every file of a run is a Word 97 document,
// two runs at once both work, the kept profile is seeded so that LibreOffice skips its
// first-start self-tests, and nothing of LibreOffice runs once the runs are over.
TEST_F(Rtf2DocInLibreOffice, RealWordProcessorWritesWordDocuments)
{
    // Only a LibreOffice that hangs is to fail: on a busy machine it may take minutes.
    constexpr std::chrono::minutes kPatience{30};
    if (!OnPath("soffice"))
        GTEST_SKIP() << "no soffice on PATH";
    // Both runs' profiles, the kept one and the throw-away one, below the test's folder.
    fs::create_directory(m_dir / "tmp");
    ScopedEnv tmpdir("TMPDIR", (m_dir / "tmp").c_str());
    {
        CRtf2Doc first(Boxes(), kPatience);
        CRtf2Doc second(Boxes(), kPatience);
        for (int i = 0; i < 4; ++i) {
            const std::string name = "real" + std::to_string(i);
            const std::string rtf = m_dir.Write(name + ".rtf", "{\\rtf1\\ansi Hello from RTF " + name + "\\par}");
            CRtf2Doc& word = i % 2 == 0 ? first : second;
            ASSERT_EQ(word.Convert(rtf, m_dir / (name + ".doc")), 1) << name;
            EXPECT_EQ(ReadBytes(m_dir / (name + ".doc")).substr(0, 8), kWordSignature) << name;
        }
        EXPECT_FALSE(ProcessesNaming(m_dir.Path()).empty());
    }
    EXPECT_TRUE(ProcessesNaming(m_dir.Path()).empty());
    EXPECT_FALSE(fs::exists(ProfilePath() + "/user/GraphicsRenderTests.log"));
    const std::string version = COfficeProfile::VersionOf(FindProgram("soffice"));
    if (!version.empty()) {
        EXPECT_NE(ReadBytes(ProfilePath() + "/user/registrymodifications.xcu").find("<value>" + version + "</value>"),
                  std::string::npos);
    }
}

} // namespace
