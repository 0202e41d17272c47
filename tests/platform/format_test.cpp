#include "platform/format.h"

#include <gtest/gtest.h>

TEST(Format, ShortAndLongTexts)
{
    EXPECT_EQ(StrFormat("Conversion of <%u> page started.", 7u), "Conversion of <7> page started.");
    std::string longText(1000, 'x');
    EXPECT_EQ(StrFormat("[%s]", longText.c_str()), "[" + longText + "]");
    std::string out = "a";
    StrAppendFormat(out, "%d-%s", 5, longText.c_str());
    EXPECT_EQ(out, "a5-" + longText);
}
