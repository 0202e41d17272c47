// What both fuzzers share: the process's folder, made before the first input.
#include "fuzz/fuzz_process.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace {

// A function-local static, so both functions below share it from first use; it stays empty until
// FuzzFolder has made the folder.
std::string& FolderName()
{
    static std::string folder;
    return folder;
}

void RemoveFolder()
{
    std::error_code ec;
    std::filesystem::remove_all(FolderName(), ec);
}

} // namespace

const std::string& FuzzFolder()
{
    std::string& folder = FolderName();
    if (folder.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "riv-fuzz-XXXXXX").string();
        // mkdtemp fills in the trailing XXXXXX in place, hence the writable copy; without a folder
        // the process aborts.
        if (!mkdtemp(pattern.data()))
            std::abort();
        folder = pattern;
        const std::string state = folder + "/state";
        std::error_code ec;
        std::filesystem::create_directories(state, ec);
        setenv("RIVIZERIZ_STATE_DIR", state.c_str(), 1);
        // Registered only once, because folder is no longer empty after the first call.
        std::atexit(RemoveFolder);
    }
    return folder;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzFolder();
    return 0;
}
