/*
 * Tests string helpers that split a path at its last '/' into folder and file name, and split the
 * file name at its last '.' into base name and extension.
 */
#include "platform/paths.h"

#include <gtest/gtest.h>

TEST(Paths, PartsOfAPath)
{
    // A dot in the folder is no extension. A path ending in '/' has an empty file name. A path
    // with no '/' has an empty folder. Extension case is kept.
    const struct { const char* path; const char* folder; const char* file; const char* base; const char* ext; } cases[] = {
        {"/a/b/report.pdf", "/a/b", "report.pdf", "report", "pdf"},
        {"/a/b/report.PDF", "/a/b", "report.PDF", "report", "PDF"},
        {"/a/b/archive.tar.gz", "/a/b", "archive.tar.gz", "archive.tar", "gz"},
        {"/a/b/noext", "/a/b", "noext", "noext", ""},
        {"/a.dir/noext", "/a.dir", "noext", "noext", ""},
        {"plain.pdf", "", "plain.pdf", "plain", "pdf"},
        {"/a/b/", "/a/b", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FolderOf(c.path), c.folder) << c.path;
        EXPECT_EQ(FileNameOf(c.path), c.file) << c.path;
        EXPECT_EQ(BaseNameOf(c.path), c.base) << c.path;
        EXPECT_EQ(ExtensionOf(c.path), c.ext) << c.path;
    }
}

TEST(Paths, JoinAndTrim)
{
    // JoinPath puts a single separator between the folder and the file.
    EXPECT_EQ(JoinPath("/out", "x.rtf"), "/out/x.rtf");
    EXPECT_EQ(TrimTrailingSeparator("/out/"), "/out");
    EXPECT_EQ(TrimTrailingSeparator("/out//"), "/out/"); // one separator only
    EXPECT_EQ(TrimTrailingSeparator("/out"), "/out");
    EXPECT_EQ(TrimTrailingSeparator(""), "");
}
