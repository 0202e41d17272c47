// The command-line converter's parts: the inputs a folder stands for, and the
// PDF reader's messages without the program's own paths.
#include "app/cli/core_messages.h"
#include "app/cli/input_files.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

TEST(CoreMessages, ScratchPathsAreTakenOut)
{
    // The quoted path to a file inside a scratch folder comes down to the file's name. A message
    // that quotes no such path passes through unchanged.
    EXPECT_EQ(WithoutScratchPaths("I/O Error: Couldn't open file '/home/u/.local/state/rivizeriz/tmpd-21836/nope.pdf': "
                                  "No such file or directory."),
              "I/O Error: Couldn't open file 'nope.pdf': No such file or directory.");
    EXPECT_EQ(WithoutScratchPaths("Syntax Error (40): Illegal character '>'"), "Syntax Error (40): Illegal character '>'");

    CCoreMessages messages;
    // An empty collection gives an empty summary. A single message is quoted after "the PDF reader
    // reported:".
    EXPECT_EQ(messages.Summary(), "");
    messages.Add("Syntax Error: Couldn't find trailer dictionary");
    EXPECT_EQ(messages.Summary(), "the PDF reader reported: Syntax Error: Couldn't find trailer dictionary");
    // Each opening of the file repeats them: counted once.
    messages.Add("Syntax Error: Couldn't find trailer dictionary");
    messages.Add("Internal Error: xref num 1 not found but needed, try to reconstruct");
    messages.Add("Syntax Error: Couldn't find trailer dictionary");
    // Four adds of two distinct texts count as 2 problems, and the first text added leads the
    // summary.
    EXPECT_EQ(messages.Summary(),
              "the PDF reader reported 2 problems, the first: Syntax Error: Couldn't find trailer dictionary");
    // Clear without a name empties the collection, so the summary is empty again.
    messages.Clear();
    EXPECT_EQ(messages.Summary(), "");
}

// The PDF core's dumps of bytes tell the person nothing; the scratch folder's copy of a file
// is named as the file was given.
TEST(CoreMessages, NoByteDumpsAndTheFileAsGiven)
{
    const struct {
        const char* core;
        const char* shown;
    } cases[] = {
        {"Syntax Error (12): Illegal character '<0a>'", "Syntax Error (12): Illegal character"},
        {"Syntax Error (40): Unknown operator '<8f><a3>'", "Syntax Error (40): Unknown operator"},
        {"Syntax Error (7): Illegal character <0b> in hex string", "Syntax Error (7): Illegal character in hex string"},
        {"Syntax Error (40): Illegal character '>'", "Syntax Error (40): Illegal character '>'"},
        {"Syntax Warning: <<>> in a name", "Syntax Warning: <<>> in a name"},
    };
    // A hex byte dump such as <0a>, quoted or bare, goes together with the space before it. A lone
    // '>' or "<<>>" is not a dump and stays.
    for (const auto& c : cases)
        EXPECT_EQ(WithoutByteDumps(c.core), c.shown) << c.core;

    CCoreMessages messages;
    // The name given to Clear replaces the scratch copy's path in later messages, so standard
    // input shows as /dev/stdin instead of the scratch stdin.pdf.
    messages.Clear("/dev/stdin");
    messages.Add("I/O Error: Couldn't open file '/home/u/.local/state/rivizeriz/tmpd-218/stdin.pdf': No such file");
    messages.Add("Syntax Error (3): Illegal character '<0a>'");
    EXPECT_EQ(messages.Summary(), "the PDF reader reported 2 problems, the first: I/O Error: Couldn't open file "
                                  "'/dev/stdin': No such file");
    // A given name with spaces and parentheses still replaces the scratch path.
    messages.Clear("odd (1).pdf");
    messages.Add("I/O Error: Couldn't open file '/s/tmpd-9/odd (1).pdf': gone");
    EXPECT_EQ(messages.First(), "I/O Error: Couldn't open file 'odd (1).pdf': gone");
}

TEST(InputFiles, FilesAsGivenFoldersForTheirPdfs)
{
    TempFolder root("inputs");
    fs::create_directories(root / "docs/sub");
    root.Write("docs/b.pdf", "x");
    root.Write("docs/A.PDF", "x");
    root.Write("docs/notes.txt", "x");
    root.Write("docs/sub/c.pdf", "x");
    fs::create_directories(root / "empty");

    // The folder expands to its PDFs with any case of extension, notes.txt is skipped and
    // sub-folders come after. A plain file's output folder is ".", and the empty folder is
    // reported apart instead of failing.
    InputList list = CollectInputs({root / "docs/", "loose.pdf", root / "empty"}, "");
    ASSERT_EQ(list.files.size(), 4u);
    EXPECT_EQ(list.files[0].pdf, root / "docs/A.PDF");
    EXPECT_EQ(list.files[0].outFolder, root / "docs");
    EXPECT_EQ(list.files[2].pdf, root / "docs/sub/c.pdf");
    EXPECT_EQ(list.files[2].outFolder, root / "docs/sub");
    EXPECT_EQ(list.files[3].pdf, "loose.pdf");
    EXPECT_EQ(list.files[3].outFolder, ".");
    EXPECT_EQ(list.emptyFolders, std::vector<std::string>{root / "empty"});

    // With an output folder, the input folder's tree is rebuilt below it whether or not its path
    // ends in a slash. The loose file's output goes straight into /out.
    for (const char* folder : {"docs", "docs/"}) {
        list = CollectInputs({root / folder, "x/loose.pdf"}, "/out");
        ASSERT_EQ(list.files.size(), 4u) << folder;
        EXPECT_EQ(list.files[0].outFolder, "/out") << folder;
        EXPECT_EQ(list.files[2].outFolder, "/out/sub") << folder;
        EXPECT_EQ(list.files[3].outFolder, "/out") << folder;
    }
}

} // namespace
