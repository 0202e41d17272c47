#include "xml2rtf/docx/stored_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DocxStoredText, StoredTextBecomesUtf8)
{
    const struct {
        std::string stored;
        std::string utf8;
    } kCases[] = {
        {"plain", "plain"},
        {"caf\xe9", "caf\xc3\xa9"},
        {"\x93quoted\x94 \x80", "\xe2\x80\x9cquoted\xe2\x80\x9d \xe2\x82\xac"},
        {"\x81", "\xc2\x81"},
        {"bullet \\uc1\\u8226X!", "bullet \xe2\x80\xa2!"},
        {"emoji \\uc1\\u128512X", "emoji \xf0\x9f\x98\x80"},
        {"beyond \\uc1\\u99999999X", "beyond \xef\xbf\xbd"},
        {"no stand-in \\uc1\\u8226", "no stand-in \\uc1\\u8226"},
        {"\\{braces\\}", "{braces}"},
        {"back\\slash", "back\\slash"},
        {"end\\", "end\\"},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(StoredTextToUtf8(c.stored), c.utf8) << c.stored;
}

} // namespace
