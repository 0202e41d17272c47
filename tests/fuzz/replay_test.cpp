// Every input the fuzzers were seeded with or ever failed on, replayed through the fuzz
// targets' own entry points: a fault once fixed stays fixed. The sanitizer build tells
// whether memory is handled safely; any build, that no input crashes or hangs.
#include "fuzz/fuzz_targets.h"
#include "tests/support/file_bytes.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct SStoredInput {
    std::string target; // "pdf2xml" or "pdf"
    fs::path path;
};

void PrintTo(const SStoredInput& input, std::ostream* out)
{
    *out << input.path.string();
}

// The inputs of a target: its seeds (the made ones in folders of their own) and its findings.
std::vector<SStoredInput> StoredInputs(const std::string& target)
{
    std::vector<SStoredInput> inputs;
    for (const char* kind : {"seeds", "findings"}) {
        std::error_code ec;
        for (const auto& entry :
             fs::recursive_directory_iterator(fs::path(RIV_SOURCE_DIR) / "fuzz" / kind / target, ec))
            if (entry.is_regular_file())
                inputs.push_back({target, entry.path()});
    }
    std::sort(inputs.begin(), inputs.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    return inputs;
}

std::string TestName(const ::testing::TestParamInfo<SStoredInput>& info)
{
    std::string name = info.param.path.parent_path().filename().string() + "_" + info.param.path.filename().string();
    std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

class StoredFuzzInput : public ::testing::TestWithParam<SStoredInput> {
protected:
    TempFolder m_folder{"replay"};
    TempFolder m_state{"replay-state"};
    ScopedEnv m_stateEnv{"RIVIZERIZ_STATE_DIR", m_state.Path().c_str()};
};

TEST_P(StoredFuzzInput, RunsThroughItsTarget)
{
    const SStoredInput& input = GetParam();
    const std::string bytes = ReadBytes(input.path);
    ASSERT_FALSE(m_folder.Path().empty());
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    if (input.target == "pdf2xml")
        RunPdf2XmlInput(m_folder.Path(), data, bytes.size());
    else
        RunPdfInput(m_folder.Path(), data, bytes.size());
}

INSTANTIATE_TEST_SUITE_P(Pdf2Xml, StoredFuzzInput, ::testing::ValuesIn(StoredInputs("pdf2xml")), TestName);
INSTANTIATE_TEST_SUITE_P(Pdf, StoredFuzzInput, ::testing::ValuesIn(StoredInputs("pdf")), TestName);

} // namespace
