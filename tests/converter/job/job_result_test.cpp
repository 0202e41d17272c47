/*
 * Checks that JobResultReason gives each named job code its own reason text, and that any other
 * code, such as 81 or -1, reads as "job code" followed by its number.
 */
#include "converter/job/convert_doc.h"
#include "converter/job/job_result.h"

#include <gtest/gtest.h>

namespace {

TEST(JobResult, EveryCodeHasItsReason)
{
    const std::pair<int32_t, const char*> cases[] = {
        {kJobOk, "converted"},
        {kJobNoDocument, "does not open"},
        {kJobNoRtfFile, "cannot write the RTF file"},
        {kJobPageFailed, "a page failed"},
        {kJobNoPageInRange, "no page of the range is in the file"},
        {kJobScratchNotWritten, "cannot write to the scratch folder"},
        {81, "job code 81"},
        {-1, "job code -1"},
    };
    for (const auto& [code, reason] : cases)
        EXPECT_EQ(JobResultReason(code), reason) << code;
}

} // namespace
