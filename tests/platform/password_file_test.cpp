/*
 * Tests reading passwords one per line: from a stream with ReadPasswords, or from a path with
 * ReadPasswordFile. ReadPasswordFile returns no value and sets why when the path cannot be read.
 * Lines keep their spaces and lose a trailing "\r", and empty lines are dropped.
 */
#include "platform/password_file.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(PasswordFile, OneALineAsItStands)
{
    std::istringstream in("first\r\n\n with blanks \nlast");
    EXPECT_EQ(ReadPasswords(in), (std::vector<std::string>{"first", " with blanks ", "last"}));

    TempFolder folder("passwords");
    std::string why;
    EXPECT_FALSE(ReadPasswordFile(folder.Path(), why).has_value());
    // A folder fails with a reason of its own.
    EXPECT_EQ(why, "it is a folder");
    const auto read = ReadPasswordFile(folder.Write("pw.txt", "a\nb\n"), why);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, (std::vector<std::string>{"a", "b"}));
}

TEST(PasswordFile, LineEndsAndEmptyFiles)
{
    TempFolder folder{"password"};
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"secret\n", {"secret"}},
        {"secret\r\n", {"secret"}},
        {"secret", {"secret"}},
        {" spaced \n", {" spaced "}},
        {"\n", {}},
        {"", {}},
    };
    std::string why;
    for (const auto& [bytes, passwords] : cases)
        EXPECT_EQ(ReadPasswordFile(folder.Write("password", bytes), why), passwords) << bytes;
    // A missing file gives nullopt together with a reason.
    EXPECT_EQ(ReadPasswordFile(folder / "missing", why), std::nullopt);
    EXPECT_FALSE(why.empty());
}

} // namespace
