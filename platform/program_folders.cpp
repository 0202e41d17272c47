#include "platform/program_folders.h"

#include "platform/paths.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

#ifndef RIV_SHIPPED_FILES_FROM_PROGRAMS
#define RIV_SHIPPED_FILES_FROM_PROGRAMS "../share/rivizeriz"
#endif
// Where an installation puts the shipped files, from the folder of its programs.
constexpr const char* kShippedFilesFromPrograms = RIV_SHIPPED_FILES_FROM_PROGRAMS;

std::string EnvOr(const char* name, const std::string& fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? std::string(value) : fallback;
}

std::string HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
        return pw->pw_dir;
    return "/tmp";
}

// $XDG_<kind>, else ~/<fallback>, then the program's own sub-folder.
std::string UserFolder(const char* override, const char* xdgName, const char* homeRelative)
{
    if (const char* value = std::getenv(override); value && *value)
        return value;
    std::string base = EnvOr(xdgName, JoinPath(HomeFolder(), homeRelative));
    return JoinPath(base, kProgramId);
}

} // namespace

void MakeOwnFolders(const std::string& path)
{
    std::filesystem::path made;
    for (const std::filesystem::path& part : std::filesystem::path(path)) {
        made /= part;
        if (!part.empty() && part != "/")
            ::mkdir(made.c_str(), 0700);
    }
}

std::string ProgramFolder()
{
    if (const char* value = std::getenv("RIVIZERIZ_PROGRAM_DIR"); value && *value)
        return value;
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return ".";
    // Installed, the programs are in bin/ and their files in share/rivizeriz beside it; in the
    // build tree the files lie beside the programs.
    const std::filesystem::path installed = (exe.parent_path() / kShippedFilesFromPrograms).lexically_normal();
    if (std::filesystem::is_directory(installed, ec))
        return installed.string();
    return exe.parent_path().string();
}

std::string StateFolder()
{
    std::string folder = UserFolder("RIVIZERIZ_STATE_DIR", "XDG_STATE_HOME", ".local/state");
    MakeOwnFolders(folder);
    return folder;
}

std::string ConfigFolder()
{
    return UserFolder("RIVIZERIZ_CONFIG_DIR", "XDG_CONFIG_HOME", ".config");
}
