#pragma once
#include <optional>
#include <string>
#include <string_view>

class Dict;

// The bytes of a string entry of the document information, or none.
std::optional<std::string> LookupInfoText(Dict* info, const char* key);
// A string entry of the document information as a date text (ConvertPdfDate), or none.
std::optional<std::string> LookupInfoDate(Dict* info, const char* key);

// "D:YYYYMMDDHHmmSS..." as "%Y-%m-%dT%H:%M:%S+00:00", normalised as a local time; a text that
// does not start with six numbers comes back as stored, without "D:".
std::string ConvertPdfDate(std::string_view text);
