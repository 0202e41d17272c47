// An installation as "cmake --install" makes it: the programs find the files they read in
// share/rivizeriz from their bin/ folder, with nothing of the build tree to fall back on.
#include "tests/support/built_fixture.h"
#include "tests/support/file_bytes.h"
#include "tests/support/run_program.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

TEST(InstalledLayout, ProgramsFindTheirFilesBesideBin)
{
    TempFolder prefix("install");
    ASSERT_EQ(RunProgram({RIV_CMAKE_COMMAND, "--install", RIV_BINARY_DIR, "--prefix", prefix.Path()},
                         prefix / "install.log", prefix / "install.err").exitCode,
              0)
        << ReadBytes(prefix / "install.err");
    for (const char* path : {"bin/rivizeriz", "bin/rivizeriz-convert", "share/rivizeriz/starttext.ps",
                             "share/rivizeriz/xml2rtffont.map", "share/rivizeriz/Ozrel RIV Iz Eriz - Help.html",
                             "share/applications/rivizeriz.desktop", "share/icons/hicolor/64x64/apps/rivizeriz.png",
                             "share/man/man1/rivizeriz.1.gz", "share/man/man1/rivizeriz-convert.1.gz"})
        EXPECT_TRUE(fs::exists(prefix / path)) << path;
    // "Open with" from a file manager hands the PDF files to the window.
    EXPECT_THAT(ReadBytes(prefix / "share/applications/rivizeriz.desktop"), HasSubstr("\nExec=rivizeriz %F\n"));
    EXPECT_THAT(ReadBytes(prefix / "share/applications/rivizeriz.desktop"), HasSubstr("\nMimeType=application/pdf;\n"));

    // A picture needs the template read from share/rivizeriz: without it the picture is left out.
    ScopedEnv state("RIVIZERIZ_STATE_DIR", (prefix / "state").c_str());
    ScopedEnv program("RIVIZERIZ_PROGRAM_DIR", nullptr);
    const std::string pdf = prefix / "pictures.pdf";
    fs::copy_file(FixturePdf("pictures.pdf"), pdf);
    ASSERT_EQ(RunProgram({prefix / "bin/rivizeriz-convert", pdf}, prefix / "out.txt", prefix / "err.txt").exitCode, 0)
        << ReadBytes(prefix / "err.txt");
    EXPECT_EQ(ReadBytes(prefix / "err.txt"), "");
    EXPECT_THAT(ReadBytes(prefix / "pictures.rtf"), HasSubstr("\\jpegblip"));
}

} // namespace
