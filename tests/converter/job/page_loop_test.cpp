/*
 * Drives the job's page loop through RunPdf2Word and CConvertDoc with FakeStages, which write
 * every stage call into the same log as RecordingPara's callbacks. A test can therefore assert the
 * exact order of stages and callbacks. The tests cover a full conversion's order, page selection
 * by flag, list and range, progress, the stop flag, failure codes, job modes and DOC naming.
 * Production runs through Pdf2Word check the real RTF, that failures leave no output, and full
 * disks on a small mounted file system. After every run the settings, the current job and the
 * scratch folder must be gone.
 */
#include "converter/job/convert_doc.h"
#include "converter/job/entry_points.h"
#include "converter/job/job_result.h"
#include "tests/converter/job/fake_stages.h"
#include "tests/converter/job/job_test_support.h"
#include "tests/support/small_disk.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <GlobalParams.h>

#include <algorithm>

namespace {

using namespace jobtest;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// m_log is declared before m_para and m_stages because both keep a reference to it; m_root comes
// first so the constructor body can place the output folder inside it.
class PageLoop : public ::testing::Test {
protected:
    PageLoop()
    {
        m_para.m_strDestFolder = (m_root.Root() / "out").string();
        m_para.m_strImageDevice = "jpeg";
        m_para.m_nFlags = CConvertPara::kAllPages;
    }
    void Source(const char* fixture) { m_para.m_strSourcePath = FixturePdf(fixture); }
    // Builds the path as a plain string so it compares equal to the paths in log lines.
    std::string Dest(const std::string& name) const { return m_para.m_strDestFolder + "/" + name; }
    // The log lines that start with prefix.
    std::vector<std::string> Lines(const std::string& prefix) const
    {
        std::vector<std::string> lines;
        // rfind with position 0 only matches at the start, so it is a starts-with test.
        for (const std::string& line : m_log)
            if (line.rfind(prefix, 0) == 0)
                lines.push_back(line);
        return lines;
    }
    bool Logged(const std::string& line) const
    {
        return std::find(m_log.begin(), m_log.end(), line) != m_log.end();
    }

    TempRoot m_root;
    std::vector<std::string> m_log;
    RecordingPara m_para{m_log};
    FakeStages m_stages{m_log};
};

TEST_F(PageLoop, OrderOfAFullConversion)
{
    Source("minimal.pdf"); // two pages, the second turned by 90 degrees
    // The fake stages are given the file's page count, two here.
    m_stages.m_pageCount = 2;
    EXPECT_EQ(RunPdf2Word(m_para, nullptr, m_stages), 0);
    // Progress is page times 100 over the page count in whole numbers: 1*100/2 = 50, then 2*100/2
    // = 100. Shapes are freed before the document is built, after each page, and once more at the
    // end.
    EXPECT_THAT(m_log, ElementsAre(
        "text 1..-1 jpeg",
        "status Reading text content from pdf started.",
        "free shapes",
        "document minimal.xml",
        "open file",
        "layout 0",
        "spread 0",
        "start " + FixturePdf("minimal.pdf") + " -> " + Dest("minimal.rtf"),
        "status Conversion of <1> page started.",
        "progress 50",
        "device 1 612x792",
        "filter 1 minimal.ps jpeg",
        "read 1",
        "add shapes",
        "write flags 1",
        "free shapes",
        "status Conversion of <2> page started.",
        "progress 100",
        "device 2 612x792",
        "filter 2 minimal.ps jpeg",
        "read 2",
        "add shapes",
        "write flags 2",
        "free shapes",
        "free shapes",
        "destroy document"));
    // The page counter ends one past the last page converted.
    EXPECT_EQ(m_para.m_nCurPage, 3);
    EXPECT_EQ(globalParams, nullptr);
    EXPECT_EQ(g_currentJob, nullptr);
    EXPECT_FALSE(fs::exists(m_root.Scratch()));
}

// A leftover globalParams with errQuiet set must be replaced by fresh settings for the run. While
// the text step runs, the scratch folder must already hold a copy of the PDF.
TEST_F(PageLoop, TheRunSeesItsJobAndFreshSettings)
{
    Source("hello.pdf");
    m_para.m_strFontMapKey = "SOFTWARE\\Fonts";
    globalParams = std::make_unique<GlobalParams>();
    globalParams->setErrQuiet(true); // a leftover with a setting of its own
    bool checked = false;
    m_stages.m_onText = [&](CConvertDoc& job) {
        EXPECT_EQ(g_currentJob, &job);
        EXPECT_EQ(CurrentJobPara(), &m_para);
        EXPECT_EQ(g_fontMapRegKey, "SOFTWARE\\Fonts");
        ASSERT_NE(globalParams, nullptr);
        EXPECT_FALSE(globalParams->getErrQuiet());
        EXPECT_TRUE(fs::exists(m_root.Scratch() / "hello.pdf"));
        checked = true;
    };
    RunPdf2Word(m_para, nullptr, m_stages);
    EXPECT_TRUE(checked);
    EXPECT_EQ(globalParams, nullptr);
}

TEST_F(PageLoop, OneSelectedPageIsFirstAndLast)
{
    Source("hello.pdf");
    m_stages.m_pageCount = 1;
    RunPdf2Word(m_para, nullptr, m_stages);
    // Write flag 1 marks the first page and 2 the last, so a single page carries 3.
    EXPECT_THAT(Lines("write"), ElementsAre("write flags 3"));
    EXPECT_THAT(Lines("progress"), ElementsAre("progress 100"));
}

// list is copied into m_nPageList and selects pages when flags lack kAllPages; first and last
// bound the selection either way.
struct SelectionCase {
    const char* name;
    const char* source;
    int32_t flags;
    std::vector<int32_t> list;
    int32_t first, last;
    std::vector<std::string> reads;
    std::vector<std::string> writes;
    int32_t result = kJobOk;
};

// gtest prints a failing case by its name instead of its bytes.
void PrintTo(const SelectionCase& c, std::ostream* os)
{
    *os << c.name;
}

class PageSelection : public PageLoop, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(PageSelection, ConvertsTheChosenPages)
{
    const SelectionCase& c = GetParam();
    Source(c.source);
    m_para.m_nFlags = c.flags;
    std::copy(c.list.begin(), c.list.end(), m_para.m_nPageList);
    m_para.m_nFirstPage = c.first;
    m_para.m_nLastPage = c.last;
    // ConvertPages runs without an entry point, so the PDF core's settings are set up here.
    ScopedGlobalParams settings;
    {
        // The job lives in its own scope so its destructor's "destroy document" is in the log
        // before the checks.
        CConvertDoc job(m_para, nullptr, m_stages);
        // ConvertPages skips the text step, so first and last stand exactly as the case sets them.
        EXPECT_EQ(job.ConvertPages(), c.result);
    }
    EXPECT_THAT(Lines("read"), ElementsAreArray(c.reads));
    EXPECT_THAT(Lines("write"), ElementsAreArray(c.writes));
    if (c.result == kJobOk) {
        // The RTF file is made and closed even when the pages written are only some.
        EXPECT_TRUE(Logged("open file"));
        EXPECT_EQ(m_log.back(), "destroy document");
        EXPECT_EQ(Lines("start").size(), 1u);
    } else {
        // A selection without a page of the file makes no RTF document, so no RTF file.
        EXPECT_THAT(m_log, ElementsAre("free shapes"));
    }
}

// Flags follow the range ends, not the selection. In ListWithoutEnds pages 2 and 4 of 1-5 each get
// 0, the repeated 4 is read once and 9 is outside the range. In ListWithEnds page 1 gets 1 and
// page 5 gets 2. With kAllPages the list {9} is ignored. A selection with no page, or first after
// last, gives kJobNoPageInRange.
INSTANTIATE_TEST_SUITE_P(Cases, PageSelection, ::testing::Values(
    SelectionCase{"AllPages", "pages200.pdf", CConvertPara::kAllPages, {9}, 1, 3,
                  {"read 1", "read 2", "read 3"}, {"write flags 1", "write flags 0", "write flags 2"}},
    SelectionCase{"ListWithoutEnds", "pages200.pdf", 0, {4, 2, 4, 9, 0}, 1, 5,
                  {"read 2", "read 4"}, {"write flags 0", "write flags 0"}},
    SelectionCase{"ListWithEnds", "pages200.pdf", 0, {5, 1}, 1, 5,
                  {"read 1", "read 5"}, {"write flags 1", "write flags 2"}},
    SelectionCase{"OneInnerRange", "pages200.pdf", 0, {3}, 3, 3, {"read 3"}, {"write flags 3"}},
    SelectionCase{"ListPartlyBeyondTheFile", "hello.pdf", 0, {1, 5}, 1, 1, {"read 1"}, {"write flags 3"}},
    SelectionCase{"EmptyList", "pages200.pdf", 0, {}, 1, 5, {}, {}, kJobNoPageInRange},
    SelectionCase{"FirstAfterLast", "pages200.pdf", CConvertPara::kAllPages, {}, 4, 3, {}, {},
                  kJobNoPageInRange},
    // The range 5-9 on a file of one page: the text step has set the last page to 1.
    SelectionCase{"ListBeyondTheFile", "hello.pdf", 0, {5, 6, 7, 8, 9}, 1, 1, {}, {}, kJobNoPageInRange},
    SelectionCase{"RangeBeyondTheFile", "hello.pdf", CConvertPara::kAllPages, {}, 5, 9, {}, {},
                  kJobNoPageInRange}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageLoop, ProgressOverTwoHundredPages)
{
    Source("pages200.pdf");
    m_stages.m_pageCount = 200;
    RunPdf2Word(m_para, nullptr, m_stages);
    const std::vector<std::string> progress = Lines("progress");
    // Example: page 1 of 200 gives 100/200 = 0, page 100 gives 50, page 200 gives 100, and the
    // values never decrease.
    ASSERT_EQ(progress.size(), 200u);
    EXPECT_EQ(progress[0], "progress 0");
    EXPECT_EQ(progress[99], "progress 50");
    EXPECT_EQ(progress[199], "progress 100");
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end(), [](const auto& a, const auto& b) {
        return std::stoi(a.substr(9)) < std::stoi(b.substr(9));
    }));
}

TEST_F(PageLoop, StopBeforeTheFirstPage)
{
    Source("minimal.pdf");
    m_para.m_nLastPage = 2;
    // The stop flag is set before the run: the document and RTF file are still made and closed, no
    // page is converted, and the result is kJobOk.
    m_para.m_bStop = 1;
    ScopedGlobalParams settings;
    CConvertDoc job(m_para, nullptr, m_stages);
    EXPECT_EQ(job.ConvertPages(), kJobOk);
    EXPECT_THAT(m_log, ElementsAre("free shapes", "document minimal.xml", "open file", "layout 0",
                                   "spread 0",
                                   "start " + FixturePdf("minimal.pdf") + " -> " + Dest("minimal.rtf"),
                                   "free shapes", "destroy document"));
}

// The flag is looked at before each page only: the page under way is finished.
TEST_F(PageLoop, StopDuringAPageFinishesIt)
{
    Source("pages200.pdf");
    m_para.m_nLastPage = 5;
    // The read hook raises the stop flag during page 2, so page 2 is still written before the loop
    // ends.
    m_stages.m_onRead = [&](int32_t page) {
        if (page == 2)
            m_para.m_bStop = 1;
    };
    ScopedGlobalParams settings;
    CConvertDoc job(m_para, nullptr, m_stages);
    EXPECT_EQ(job.ConvertPages(), kJobOk);
    EXPECT_THAT(Lines("read"), ElementsAre("read 1", "read 2"));
    EXPECT_THAT(Lines("write"), ElementsAre("write flags 1", "write flags 0"));
    EXPECT_EQ(m_log.back(), "destroy document");
}

TEST_F(PageLoop, FailuresAndTheirCodes)
{
    struct Case {
        const char* name;
        const char* source;
        bool buildDocument, openFile;
        int32_t failRead, failWrite;
        int32_t result;
        std::vector<std::string> tail; // the log from the document's creation on
        bool closes = true;
    };
    const std::string start = "start " + FixturePdf("pages200.pdf") + " -> " + Dest("pages200.rtf");
    const Case cases[] = {
        {"pdf does not open", "no-such.pdf", true, true, 0, 0, kJobNoDocument, {}},
        {"no document", "pages200.pdf", false, true, 0, 0, kJobNoDocument, {"document pages200.xml"}},
        {"no rtf file", "pages200.pdf", true, false, 0, 0, kJobNoRtfFile,
         {"document pages200.xml", "open file", "destroy document"}},
        {"page not read", "pages200.pdf", true, true, 2, 0, kJobPageFailed,
         {"document pages200.xml", "open file", "layout 0", "spread 0", start, "read 1",
          "write flags 1", "read 2", "destroy document"}},
        {"page not written", "pages200.pdf", true, true, 0, 2, kJobPageFailed,
         {"document pages200.xml", "open file", "layout 0", "spread 0", start, "read 1",
          "write flags 1", "read 2", "write flags 0", "destroy document"}},
        {"rtf file not complete", "pages200.pdf", true, true, 0, 0, kJobNoRtfFile,
         {"document pages200.xml", "open file", "layout 0", "spread 0", start, "read 1",
          "write flags 1", "read 2", "write flags 0", "read 3", "write flags 2", "destroy document"},
         false},
    };
    // One settings object serves all cases. Each case sets every stage switch it uses, so nothing
    // carries over from the case before.
    ScopedGlobalParams settings;
    for (const Case& c : cases) {
        m_log.clear();
        Source(c.source);
        m_para.m_nFirstPage = 1;
        m_para.m_nLastPage = 3;
        m_stages.m_buildDocument = c.buildDocument;
        m_stages.m_openFile = c.openFile;
        m_stages.m_failReadAt = c.failRead;
        m_stages.m_failWriteAt = c.failWrite;
        m_stages.m_closeFile = c.closes;
        {
            // Text only, so the log holds the document's calls alone.
            CConvertDoc job(m_para, nullptr, m_stages);
            // Example: with m_failReadAt at 2, page 1 is read and written, page 2's read fails,
            // nothing more is written, and the result is kJobPageFailed. With m_closeFile false
            // all three pages are written, but the result is still kJobNoRtfFile.
            EXPECT_EQ(job.ConvertTextOnly(), c.result) << c.name;
        }
        std::vector<std::string> tail;
        // Status and progress lines are dropped so only the document's calls are compared.
        for (const std::string& line : m_log)
            if (line.rfind("status", 0) != 0 && line.rfind("progress", 0) != 0)
                tail.push_back(line);
        EXPECT_EQ(tail, c.tail) << c.name;
    }
}

// What the loop returns is the entry point's result, whatever the mode's loop.
TEST_F(PageLoop, Pdf2WordReturnsTheLoopsResult)
{
    struct Case {
        const char* name;
        const char* source;
        int32_t pageCount;
        bool buildDocument, openFile;
        int32_t failWrite;
        bool stop;
        int32_t result;
    };
    const Case cases[] = {
        {"converted", "minimal.pdf", 2, true, true, 0, false, kJobOk},
        {"stopped", "minimal.pdf", 2, true, true, 0, true, kJobOk},
        {"pdf does not open", "no-such.pdf", 2, true, true, 0, false, kJobNoDocument},
        {"no document", "minimal.pdf", 2, false, true, 0, false, kJobNoDocument},
        {"no rtf file", "minimal.pdf", 2, true, false, 0, false, kJobNoRtfFile},
        {"page not written", "minimal.pdf", 2, true, true, 2, false, kJobPageFailed},
        {"no page in the file", "text-no-pages.pdf", 0, true, true, 0, false, kJobNoPageInRange},
    };
    for (const Case& c : cases) {
        // Modes 0 and 2 take different loops, and both must pass the same result through.
        for (int32_t mode : {0, 2}) {
            m_log.clear();
            Source(c.source);
            m_para.m_nJobMode = mode;
            m_para.m_nFirstPage = 1;
            m_para.m_nLastPage = -1;
            // A stopped run still counts as converted, kJobOk.
            m_para.m_bStop = c.stop ? 1 : 0;
            m_stages.m_pageCount = c.pageCount;
            m_stages.m_buildDocument = c.buildDocument;
            m_stages.m_openFile = c.openFile;
            m_stages.m_failWriteAt = c.failWrite;
            EXPECT_EQ(RunPdf2Word(m_para, nullptr, m_stages), c.result) << c.name << " mode " << mode;
            EXPECT_EQ(globalParams, nullptr) << c.name;
            EXPECT_EQ(g_currentJob, nullptr) << c.name;
        }
    }
    m_para.m_bStop = 0;
}

// A range that holds no page of the file leaves no RTF file under the output name, not even
// an empty one.
TEST_F(PageLoop, ProductionRunOfARangeBeyondTheFileWritesNoRtf)
{
    // The real stages run here, so the page count comes from the PDF itself.
    Source("hello.pdf"); // one page
    fs::create_directories(m_para.m_strDestFolder);
    m_para.m_nFlags = 0;
    const int32_t range[] = {5, 6, 7, 8, 9};
    std::copy(std::begin(range), std::end(range), m_para.m_nPageList);
    // On a one-page file the list 5-9 leaves no page, so the file is never started and nothing is
    // named as output.
    EXPECT_EQ(Pdf2Word(m_para, nullptr), kJobNoPageInRange);
    EXPECT_FALSE(fs::exists(Dest("hello.rtf")));
    EXPECT_THAT(Lines("start"), IsEmpty());
    EXPECT_FALSE(fs::exists(m_root.Scratch()));
}

TEST_F(PageLoop, DocOutputOnlyRenamesTheReportedFile)
{
    Source("hello.pdf");
    m_stages.m_pageCount = 1;
    // Output format 1 changes only the name reported to OnFileStart to .doc; the RTF path the job
    // keeps still ends in .rtf.
    m_para.m_nOutputFormat = 1;
    RunPdf2Word(m_para, nullptr, m_stages);
    EXPECT_TRUE(Logged("start " + FixturePdf("hello.pdf") + " -> " + Dest("hello.doc")));
    EXPECT_EQ(m_para.m_strRtfPath, Dest("hello.rtf"));
}

TEST_F(PageLoop, ModesChooseTheLoop)
{
    struct Case {
        int32_t mode;
        bool text, document, graphics;
        const char* layout;
    };
    // Modes 0 to 3 run the text step and build the document; only 0 and 1 also run graphics. Mode
    // 4 runs graphics alone. Mode 5 and 260 run no loop. The layout line carries the mode.
    const Case cases[] = {
        {0, true, true, true, "layout 0"},
        {1, true, true, true, "layout 1"},
        {2, true, true, false, "layout 2"},
        {3, true, true, false, "layout 3"},
        {4, false, false, true, nullptr},
        {5, false, false, false, nullptr},
        {260, false, false, false, nullptr},
    };
    Source("minimal.pdf");
    for (const Case& c : cases) {
        m_log.clear();
        m_para.m_nJobMode = c.mode;
        m_para.m_nLastPage = 2;
        EXPECT_EQ(RunPdf2Word(m_para, nullptr, m_stages), 0);
        EXPECT_EQ(!Lines("text").empty(), c.text) << c.mode;
        EXPECT_EQ(!Lines("document").empty(), c.document) << c.mode;
        EXPECT_EQ(!Lines("device").empty(), c.graphics) << c.mode;
        EXPECT_EQ(!Lines("free shapes").empty(), c.graphics) << c.mode;
        // Shapes are only added to the document when both graphics and document run, once per page
        // of the two.
        EXPECT_EQ(Lines("add shapes").size(), c.graphics && c.document ? 2u : 0u) << c.mode;
        if (c.layout) {
            EXPECT_TRUE(Logged(c.layout)) << c.mode;
        }
        EXPECT_FALSE(fs::exists(m_root.Scratch())) << c.mode;
    }
}

TEST_F(PageLoop, PicturesOnly)
{
    Source("minimal.pdf");
    m_para.m_nJobMode = 4;
    // In this mode the last page is replaced by the document's own count of 2.
    m_para.m_nLastPage = 7; // replaced by the page count
    RunPdf2Word(m_para, nullptr, m_stages);
    EXPECT_EQ(m_para.m_nLastPage, 2);
    // Without a document, OnFileStart reports the output folder instead of an RTF file.
    EXPECT_THAT(m_log, ElementsAre(
        "free shapes",
        "start " + FixturePdf("minimal.pdf") + " -> " + m_para.m_strDestFolder,
        "status Conversion of <1> page started.", "progress 50",
        "device 1 612x792", "filter 1 minimal.ps jpeg", "free shapes",
        "status Conversion of <2> page started.", "progress 100",
        "device 2 612x792", "filter 2 minimal.ps jpeg", "free shapes",
        "free shapes"));
    EXPECT_FALSE(fs::exists(Dest("minimal.rtf")));
}

// Mode 5 selects no loop: only the scratch folder is made and removed again.
TEST_F(PageLoop, ModeWithoutALoopTouchesNothingElse)
{
    Source("hello.pdf");
    m_para.m_nJobMode = 5;
    // A stale file in the scratch folder must be removed together with the folder.
    WriteFile(m_root.Scratch() / "stale.txt", "left by an earlier run");
    fs::create_directories(m_para.m_strDestFolder);
    EXPECT_EQ(RunPdf2Word(m_para, nullptr, m_stages), 0);
    EXPECT_THAT(m_log, IsEmpty());
    EXPECT_FALSE(fs::exists(m_root.Scratch()));
    EXPECT_TRUE(fs::is_empty(m_para.m_strDestFolder));
    EXPECT_EQ(globalParams, nullptr);
    EXPECT_EQ(g_currentJob, nullptr);
}

// A real conversion writes the RTF file: the header, the pages, the closing brace.
TEST_F(PageLoop, ProductionRunWritesTheRtf)
{
    Source("minimal.pdf");
    fs::create_directories(m_para.m_strDestFolder);
    EXPECT_EQ(Pdf2Word(m_para, nullptr), 0);
    EXPECT_EQ(Lines("start").size(), 1u);
    const std::string rtf = ReadBytes(Dest("minimal.rtf"));
    // The header bytes are compared exactly, including the CRLF line ends.
    EXPECT_TRUE(rtf.starts_with("{\\rtf\\ansi\\deff0\\ansicpg1252\r\n{\\fonttbl\r\n")) << rtf;
    EXPECT_TRUE(rtf.ends_with("}"));
    EXPECT_FALSE(fs::exists(m_root.Scratch()));
}

// A destination that fills up gets no RTF at all, and the run says so.
TEST_F(PageLoop, AFullDiskLeavesNoRtf)
{
    // The destination is an 8 kB file system, too small for the 36 kB RTF; the test is skipped
    // where it cannot be mounted.
    SmallDisk disk(m_para.m_strDestFolder, "8k");
    if (!disk.Mounted())
        GTEST_SKIP() << "no small file system can be mounted here";
    Source("capture.pdf"); // an RTF of 36 kB
    EXPECT_EQ(Pdf2Word(m_para, nullptr), kJobNoRtfFile);
    // The partly written RTF must not stay behind.
    EXPECT_TRUE(fs::is_empty(m_para.m_strDestFolder));
}

// A scratch folder that fills up is told as such, whether it is the copy of the PDF or its text
// that does not fit.
TEST_F(PageLoop, AFullScratchDiskIsToldAsSuch)
{
    fs::create_directories(m_para.m_strDestFolder);
    const struct {
        const char* fixture;
        const char* size;
    } cases[] = {
        {"pages200.pdf", "32k"}, // a copy of 62 kB
        {"text-styles.pdf", "8k"}, // a copy of 3 kB, its text 6 kB
    };
    for (const auto& c : cases) {
        // The small disk is mounted over the state folder, so the scratch folder is made on it. In
        // the first case the PDF copy does not fit; in the second the copy fits but its text does
        // not.
        SmallDisk disk((m_root.Root() / "state").string(), c.size);
        if (!disk.Mounted())
            GTEST_SKIP() << "no small file system can be mounted here";
        Source(c.fixture);
        m_para.m_nFirstPage = 1;
        // The range is reset per case because a run may have set the last page to the file's
        // count.
        m_para.m_nLastPage = -1;
        const int32_t result = Pdf2Word(m_para, nullptr);
        EXPECT_EQ(result, kJobScratchNotWritten) << c.fixture;
        EXPECT_EQ(JobResultReason(result), "cannot write to the scratch folder") << c.fixture;
        EXPECT_TRUE(fs::is_empty(m_para.m_strDestFolder)) << c.fixture;
    }
}

} // namespace
