#include "tests/support/fake_text_measurer.h"
#include "xml2rtf/model/word.h"

#include <gtest/gtest.h>

namespace {

TEST(WordMeasure, MeasurableText)
{
    struct Case {
        const char* text;
        int32_t size;
        const char* measurable;
    } cases[] = {
        {"plain", 10, "plain"},
        {"a\\uc1\\u8226Xb", 10, "a b"},        // four digits, small size: a blank
        {"a\\uc1\\u8226Xb", 11, "asb"},        // above size 10: "s"
        {"\\uc1\\u12345X\\uc1\\uX", 11, "ss"}, // five digits, and none
        {"\\uc1\\u123456X", 11, "\\uc1\\u123456X"}, // too far to the "X": as written
        {"\\uc1\\u1234567X", 10, "\\uc1\\u1234567X"},
        {"\\uc1\\u8226 and no X", 10, "\\uc1\\u8226 and no X"},
        {"x\\uc1\\u8226Xy\\uc1\\u65", 10, "x y\\uc1\\u65"}, // the last one has no "X"
        {"see <#dsAnchor#http://a~dsAnchor#>here</~dsAnchor#> now", 10, "see here now"},
        {"<#dsAnchor#t1~dsAnchor#>one</~dsAnchor#><#dsAnchor#t2~dsAnchor#>two</~dsAnchor#>", 10, "onetwo"},
        {"stray</~dsAnchor#> end</~dsAnchor#>", 10, "stray end"},
        {"open <#dsAnchor#target only", 10, "open <#dsAnchor#target only"},
        {"<#dsAnchor#t~dsAnchor#>x</~dsAnchor#> <#dsAnchor#rest", 10, "x <#dsAnchor#rest"},
        {"<#dsAnchor#\\uc1\\u8226X~dsAnchor#>\\uc1\\u8226X", 11, "s"},
    };
    for (const Case& c : cases) {
        TRtfWord<void> word(nullptr);
        word.SetText(c.text);
        EXPECT_EQ(word.GetMeasurableText(c.size), c.measurable) << c.text;
    }
}

TEST(WordMeasure, MeasurableTextIsKeptFromTheFirstSize)
{
    TRtfWord<void> small(nullptr);
    small.SetText("\\uc1\\u8226X");
    EXPECT_EQ(small.GetMeasurableText(10), " ");
    EXPECT_EQ(small.GetMeasurableText(20), " ");
    small.SetText("changed");
    EXPECT_EQ(small.GetMeasurableText(20), " ");

    TRtfWord<void> large(nullptr);
    large.SetText("\\uc1\\u8226X");
    EXPECT_EQ(large.GetMeasurableText(11), "s");
    EXPECT_EQ(large.GetMeasurableText(8), "s");

    // Nothing to measure is not kept: the text is worked out again.
    TRtfWord<void> empty(nullptr);
    empty.SetText("<#dsAnchor#t~dsAnchor#></~dsAnchor#>");
    EXPECT_EQ(empty.GetMeasurableText(10), "");
    empty.SetText("now");
    EXPECT_EQ(empty.GetMeasurableText(10), "now");
}

TEST(WordMeasure, ExtentAsksForTheEmHeightOfTheSize)
{
    ScopedFakeMeasurer measurer;
    struct Case {
        uint16_t size;
        uint8_t style;
        int32_t pixels;
        bool bold, italic;
        TextExtent extent;
    } cases[] = {
        {10, 0, 13, false, false, {19, 13}},                    // 3 bytes × 13 / 2
        {11, TRtfWord<void>::kBold, 15, true, false, {25, 15}},  // one more per byte when bold
        {12, TRtfWord<void>::kItalic, 17, false, true, {25, 17}}, // 12 and more measure one size up
        {72, TRtfWord<void>::kBold | TRtfWord<void>::kItalic, 97, true, true, {148, 97}},
    };
    for (const Case& c : cases) {
        TRtfWord<void> word(nullptr);
        word.SetText("abc");
        word.m_nStyle = c.style;
        EXPECT_EQ(word.MeasureWordExtent(c.size, "Face"), c.extent) << c.size;
        EXPECT_EQ(measurer.lastPixelHeight, c.pixels) << c.size;
        EXPECT_EQ(measurer.lastBold, c.bold) << c.size;
        EXPECT_EQ(measurer.lastItalic, c.italic) << c.size;
        EXPECT_EQ(measurer.lastFace, "Face");
    }

    measurer.missing.insert("Gone");
    TRtfWord<void> word(nullptr);
    word.SetText("abc");
    EXPECT_EQ(word.MeasureWordExtent(10, "Gone"), TextExtent());
}

} // namespace
