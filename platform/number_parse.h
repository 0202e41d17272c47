#pragma once
#include <cstdint>
#include <string_view>

// Decimal prefix of text as a 32-bit number: leading blanks, an optional sign, then digits up to
// the first other character; values beyond the int32 range clamp to its ends; no digits give 0.
int32_t ParseInt32(std::string_view text);

// The leading number of text as atof reads it, in the "C" locale whatever the process's:
// leading blanks, an optional sign, then a decimal (or "inf", "nan") number; none gives 0.
double ParseDouble(std::string_view text);
