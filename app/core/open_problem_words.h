#pragma once
#include "converter/job/open_failure.h"

#include <string>

// Why a PDF does not open, as the person is told after "does not open: ": "it is damaged", "it
// is empty", "it does not exist", "it is a folder", "it cannot be read", "it needs a password",
// "the password is wrong". A file that opens is "it is damaged" too: the caller found it does not.
std::string WhyItDoesNotOpen(PdfOpenProblem problem);
