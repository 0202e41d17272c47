// Opening a file, a folder or a web address through the desktop's opener, xdg-open: a stand-in
// on PATH exits with the status the test gives, as xdg-open does where it finds no program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "app/ui/qt_user_dialogs.h"
#include "tests/app_ui/ui_test_support.h"
#include "tests/support/file_bytes.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

class DesktopOpener : public ::testing::Test {
protected:
    // The stand-in writes what it was given to args.txt, then exits with status.
    void OpenerExits(int status)
    {
        const std::string script = bin / "xdg-open";
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args.txt\"\nexit " << status
                              << "\n";
        fs::permissions(script, fs::perms::owner_all);
    }
    // Opens the path and waits until the stand-in has ended and its end was heard.
    std::optional<std::string> Open(const std::string& path)
    {
        std::optional<std::string> why;
        fs::remove(bin / "args.txt");
        dialogs.OpenPath(path, [&](const std::string& reason) { why = reason; });
        EXPECT_TRUE(WaitUntil([&] { return fs::exists(bin / "args.txt"); }));
        // The end of the process reaches the event loop a little later.
        QElapsedTimer clock;
        clock.start();
        WaitUntil([&] { return why.has_value() || clock.elapsed() > 1500; });
        return why;
    }

    QApplication& app = TestApp();
    TempFolder bin{"opener"};
    ScopedEnv path{"PATH", (bin.Path() + ":/usr/bin:/bin").c_str()};
    CQtUserDialogs dialogs;
};

TEST_F(DesktopOpener, FailureIsToldByTheOpenersStatus)
{
    const struct {
        int status;
        const char* why;
    } cases[] = {
        {3, "the desktop has no program to open it"},
        {2, "it does not exist"},
        {4, "the desktop's program for it failed"},
    };
    for (const auto& c : cases) {
        OpenerExits(c.status);
        EXPECT_EQ(Open("/srv/out/"), c.why) << c.status;
    }
    OpenerExits(0);
    EXPECT_EQ(Open("/srv/out/report.rtf"), std::nullopt);
    EXPECT_EQ(ReadBytes(bin / "args.txt"), "/srv/out/report.rtf\n");
}

// A relative name is opened by its absolute path: no name passes for an option of the opener.
TEST_F(DesktopOpener, NamesGoAsAbsolutePaths)
{
    OpenerExits(0);
    Open("--help.rtf");
    EXPECT_EQ(ReadBytes(bin / "args.txt"), fs::current_path().string() + "/--help.rtf\n");
}

TEST_F(DesktopOpener, NoOpenerInstalledIsTold)
{
    ScopedEnv bare("PATH", bin.Path().c_str());
    std::optional<std::string> why;
    dialogs.OpenUrl("https://example.org/", [&](const std::string& reason) { why = reason; });
    EXPECT_TRUE(WaitUntil([&] { return why.has_value(); }));
    EXPECT_EQ(why, "the desktop has no program to open it");
}

}  // namespace
