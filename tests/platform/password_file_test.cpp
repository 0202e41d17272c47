#include "platform/password_file.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

TEST(PasswordFile, TheFirstLineWithoutItsLineEnd)
{
    TempFolder folder{"password"};
    const std::pair<const char*, const char*> cases[] = {
        {"secret\n", "secret"},
        {"secret\r\n", "secret"},
        {"secret", "secret"},
        {"two words\nsecond line\n", "two words"},
        {" spaced \n", " spaced "},
        {"\n", ""},
        {"", ""},
    };
    for (const auto& [bytes, password] : cases)
        EXPECT_EQ(ReadPasswordFile(folder.Write("password", bytes)), std::optional<std::string>(password)) << bytes;
    EXPECT_EQ(ReadPasswordFile(folder / "missing"), std::nullopt);
    EXPECT_EQ(ReadPasswordFile(folder.Path()), std::nullopt) << "a folder holds no password";
}

} // namespace
