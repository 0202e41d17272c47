// libFuzzer target: pdf2xml files through the reader, the layout and the RTF writer.
#include "fuzz/fuzz_process.h"
#include "fuzz/fuzz_targets.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    RunPdf2XmlInput(FuzzFolder(), data, size);
    return 0;
}
