#pragma once
// A current job whose parameters name the RTF path, for tests that build RTF documents.
#include "tests/support/crlf.h"
#include "tests/support/file_bytes.h"
#include "tests/support/scoped_rtf_job.h"

#include <fstream>
#include <sstream>
#include <string>

namespace rtftest {

using ::ScopedRtfJob;

} // namespace rtftest
