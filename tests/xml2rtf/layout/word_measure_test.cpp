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
        {"\\uc1\\u10003X\\uc1\\uX", 11, "ss"}, // five digits (a narrow sign), and none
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

TEST(WordMeasure, WideCharactersAreMeasuredApart)
{
    struct Case {
        const char* text;
        const char* measurable;
        std::u32string wide;
    } cases[] = {
        {"a\\uc1\\u20013Xb", "ab", U"\u4E2D"},                  // an ideograph
        {"\\uc1\\u12354X\\uc1\\u54620X", "", U"\u3042\uD55C"}, // kana, hangul
        {"\\uc1\\u65288X1\\uc1\\u65289X", "1", U"\uFF08\uFF09"}, // full-width forms
        {"\\uc1\\u8226X\\uc1\\u12351X", "ss", U""},             // a bullet; U+303F is narrow
        // Only the visible text of a link counts.
        {"<#dsAnchor#\\uc1\\u20013X~dsAnchor#>\\uc1\\u25991X</~dsAnchor#>", "", U"\u6587"},
    };
    for (const Case& c : cases) {
        TRtfWord<void> word(nullptr);
        word.SetText(c.text);
        EXPECT_EQ(word.GetMeasurableText(11), c.measurable) << c.text;
        EXPECT_EQ(word.m_strMeasurableWide, c.wide) << c.text;
    }

    // A word of wide characters only is worked out once too.
    TRtfWord<void> wide(nullptr);
    wide.SetText("\\uc1\\u20013X");
    EXPECT_EQ(wide.GetMeasurableText(10), "");
    wide.SetText("changed");
    EXPECT_EQ(wide.GetMeasurableText(10), "");
    EXPECT_EQ(wide.m_strMeasurableWide, U"\u4E2D");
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

    // Two ideographs and a letter: two ems and half of one, not three halves.
    TRtfWord<void> wide(nullptr);
    wide.SetText("\\uc1\\u20013Xa\\uc1\\u25991X");
    EXPECT_EQ(wide.MeasureWordExtent(10, "Face"), (TextExtent{32, 13}));
    EXPECT_EQ(measurer.lastBytes, "a");
    EXPECT_EQ(measurer.lastFurther, U"\u4E2D\u6587");
}

TEST(WordMeasure, ShownTextLeavesTheMeasuringTextAlone)
{
    ScopedFakeMeasurer measurer;
    TRtfWord<void> word(nullptr);
    word.SetText("a\\uc1\\u8226X  b   c");
    EXPECT_EQ(word.GetMeasurableText(10), "a   b   c");
    // Escapes as "s" at any size; each blank of a run of blanks one six-per-em space wider.
    EXPECT_EQ(word.MeasureShown("Face", 20).cx, 9 * 10 + 5 * 20);
    EXPECT_EQ(measurer.lastBytes, "as  b   c");
    EXPECT_EQ(measurer.lastFurther, std::u32string(5, kSixPerEmSpace));
    EXPECT_EQ(word.m_strMeasurable, "a   b   c");
    // Courier keeps its blanks as they are.
    word.MeasureShown("Courier New", 20);
    EXPECT_EQ(measurer.lastFurther, U"");
    // A part of the text, in the word's style.
    word.m_nStyle = TRtfWord<void>::kBold;
    EXPECT_EQ(word.MeasureShown("Face", 20, "\\uc1\\u20013Xab").cx, 20 + 2 * 10 + 2);
    EXPECT_TRUE(measurer.lastBold);
}

} // namespace
