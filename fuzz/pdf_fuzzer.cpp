// libFuzzer target: PDF files opened through the error policy and converted.
#include "fuzz/fuzz_process.h"
#include "fuzz/fuzz_targets.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    RunPdfInput(FuzzFolder(), data, size);
    return 0;
}
