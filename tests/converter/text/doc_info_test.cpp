/*
 * Checks ConvertPdfDate. Six numbers, with or without D:, become an ISO 8601 local time; the
 * written zone is not applied, and an overflowing day or second rolls forward. Shorter or non-date
 * text comes back without its D: prefix.
 */
#include "converter/text/doc_info.h"

#include <gtest/gtest.h>

#include <ctime>

#include "tests/support/scoped_env.h"

namespace {

TEST(ConvertPdfDate, ReadsSixNumbersAndNormalisesThem)
{
    // TZ=UTC with tzset fixes the written offset at +00:00.
    ScopedEnv tz("TZ", "UTC");
    tzset();
    const std::pair<const char*, const char*> cases[] = {
        {"D:20070102030405+01'00'", "2007-01-02T03:04:05+00:00"},
        {"20070102030405Z", "2007-01-02T03:04:05+00:00"},
        {"D:20070230120000", "2007-03-02T12:00:00+00:00"},
        {"D:20071231235960", "2008-01-01T00:00:00+00:00"},
        {"D:2007", "2007"},
        {"D:200701020304", "200701020304"},
        {"Tuesday", "Tuesday"},
        {"D:", ""},
        {"", ""},
    };
    for (const auto& [text, date] : cases)
        EXPECT_EQ(ConvertPdfDate(text), date) << text;
}

} // namespace
