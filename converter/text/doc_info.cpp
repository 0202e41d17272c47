/*
 * Reads string entries of the PDF document information dictionary and turns a PDF date string into
 * a "%Y-%m-%dT%H:%M:%S+00:00" text. LookupInfoDate chains LookupInfoText into ConvertPdfDate, and
 * an entry that is missing or not a string gives no value.
 */
#include "converter/text/doc_info.h"

#include <Object.h>

#include <cstdio>
#include <ctime>

std::optional<std::string> LookupInfoText(Dict* info, const char* key)
{
    Object entry = info->lookup(key);
    if (!entry.isString())
        return std::nullopt;
    return entry.getString()->toStr();
}

std::optional<std::string> LookupInfoDate(Dict* info, const char* key)
{
    std::optional<std::string> text = LookupInfoText(info, key);
    if (!text)
        return std::nullopt;
    return ConvertPdfDate(*text);
}

std::string ConvertPdfDate(std::string_view text)
{
    if (text.substr(0, 2) == "D:")
        text.remove_prefix(2);
    std::string date(text);
    int year, month, day, hour, minute, second;
    // All six fields must scan. With fewer numbers at the start the text comes back as stored,
    // minus any "D:". Whatever follows the seconds, such as a time zone, is never read.
    if (std::sscanf(date.c_str(), "%4d%2d%2d%2d%2d%2d", &year, &month, &day, &hour, &minute, &second) != 6)
        return date;
    std::tm tm = {};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_wday = -1;
    tm.tm_yday = -1;
    tm.tm_isdst = -1;
    // mktime normalises out-of-range fields as local time (a month of 13 rolls into the next
    // year). The zone written is always +00:00, whatever offset the PDF gave.
    std::mktime(&tm);
    char buffer[256];
    size_t n = std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%S+00:00", &tm);
    if (n == 0)
        return date;
    return std::string(buffer, n);
}
