#pragma once
// A current job whose parameters name the RTF path, for tests that build RTF documents.
#include "tests/support/crlf.h"
#include "tests/support/scoped_rtf_job.h"

#include <fstream>
#include <sstream>
#include <string>

namespace rtftest {

using ::ScopedRtfJob;

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace rtftest
