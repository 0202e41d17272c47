/*
 * Maps the job's result codes to the reasons listed in the header, and any other code to its
 * number.
 */
#include "converter/job/job_result.h"

#include "converter/job/convert_doc.h"

std::string JobResultReason(int32_t code)
{
    switch (code) {
    case kJobOk: return "converted";
    case kJobNoDocument: return "does not open";
    case kJobNoRtfFile: return "cannot write the RTF file";
    case kJobPageFailed: return "a page failed";
    case kJobNoPageInRange: return "no page of the range is in the file";
    case kJobScratchNotWritten: return "cannot write to the scratch folder";
    // For example, code 9 gives "job code 9".
    default: return "job code " + std::to_string(code);
    }
}
