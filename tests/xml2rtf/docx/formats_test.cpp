/*
 * Checks the writers for run, section and paragraph properties in the DOCX output: which children
 * they write, their values, and their order. Order matters because the schema checks children as a
 * sequence, so ChildSequence reads it from the raw text. Each test writes through WrittenInBody
 * and checks values on the parsed part.
 */
#include "tests/xml2rtf/docx/docx_markup.h"
#include "xml2rtf/docx/run_format.h"
#include "xml2rtf/docx/section_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The names of the element's children in order, as the schema's sequence checks them.
std::string ChildSequence(const std::string& text, const std::string& element)
{
    // Finds the first attribute-free <element> and names every start tag up to its first closing
    // tag, nested ones included. A w:pPr holding a w:sectPr therefore lists w:sectPr followed by
    // w:sectPr's own children.
    const size_t start = text.find("<" + element + ">");
    const size_t end = text.find("</" + element + ">", start);
    std::string names;
    for (size_t at = text.find('<', start + 1); at != std::string::npos && at < end; at = text.find('<', at + 1)) {
        // Closing tags are skipped; only start and self-closing tags name children.
        if (text[at + 1] == '/')
            continue;
        // A name ends at a space, a slash or a >. So both <w:b/> and <w:sz w:val="21"/> yield
        // their bare names.
        const size_t stop = text.find_first_of(" />", at + 1);
        if (!names.empty())
            names += ' ';
        names += text.substr(at + 1, stop - at - 1);
    }
    return names;
}

TEST(DocxRunFormat, PropertiesStandInTheSchemasOrder)
{
    DocxRunFormat format;
    format.face = "Liberation Serif";
    // 21 half points is 10.5 points. It is written unchanged to both w:sz and w:szCs.
    format.halfPoints = 21;
    format.color = 0x1a2b3c;
    format.bold = format.italic = format.underline = format.strike = format.shadow = true;
    format.scale = 80;
    format.raise = -3;
    format.spacing = 12;
    format.baseline = DocxRunFormat::Baseline::kSuperscript;
    std::string text;
    const auto part = WrittenInBody([&](CDocxXmlWriter& xml) { WriteRunProperties(xml, format); }, &text);
    ASSERT_TRUE(part->WellFormed());
    // The order of the sequence matters, not just the presence of each element. The face goes into
    // both the w:ascii and w:eastAsia attributes.
    EXPECT_EQ(ChildSequence(text, "w:rPr"),
              "w:rFonts w:b w:i w:strike w:shadow w:color w:spacing w:w w:position w:sz w:szCs w:u w:vertAlign");
    EXPECT_EQ(part->Value("//w:rFonts/@w:ascii"), "Liberation Serif");
    EXPECT_EQ(part->Value("//w:rFonts/@w:eastAsia"), "Liberation Serif");
    // HexColor writes six uppercase hex digits, with leading zeros kept.
    EXPECT_EQ(part->Value("//w:color/@w:val"), "1A2B3C");
    EXPECT_EQ(part->Value("//w:sz/@w:val"), "21");
    EXPECT_EQ(part->Value("//w:w/@w:val"), "80");
    EXPECT_EQ(part->Value("//w:position/@w:val"), "-3");
    EXPECT_EQ(part->Value("//w:vertAlign/@w:val"), "superscript");
    EXPECT_EQ(part->Value("//w:u/@w:val"), "single");
}

TEST(DocxRunFormat, WhatIsNotSetIsNotWritten)
{
    const struct {
        DocxRunFormat format;
        std::string sequence;
    } kCases[] = {
        {DocxRunFormat{}, "w:color w:sz w:szCs"},
        {DocxRunFormat{.scale = 0}, "w:color w:sz w:szCs"},
        {DocxRunFormat{.halfPoints = 0}, "w:color w:sz w:szCs"},
        {DocxRunFormat{.baseline = DocxRunFormat::Baseline::kSubscript}, "w:color w:sz w:szCs w:vertAlign"},
    };
    for (const auto& c : kCases) {
        std::string text;
        const auto part = WrittenInBody([&](CDocxXmlWriter& xml) { WriteRunProperties(xml, c.format); }, &text);
        EXPECT_EQ(ChildSequence(text, "w:rPr"), c.sequence) << text;
        // A size Word refuses (0) is written as the smallest it takes.
        EXPECT_NE(part->Value("//w:sz/@w:val"), "0");
    }
    EXPECT_EQ(HexColor(0xff), "0000FF");
    // The RTF value keeps red in its low byte, so the bytes swap: 0x123456 becomes 0x563412.
    EXPECT_EQ(RgbOfRtfColor(0xff), 0xff0000u) << "the RTF's colours are red + 256 green + 65536 blue";
    EXPECT_EQ(RgbOfRtfColor(0x123456), 0x563412u);
}

TEST(DocxSectionFormat, PaperMarginsAndColumns)
{
    // A width above the height gives landscape. Three column widths give num 3 and unequal widths,
    // and the zero width is written as 1. newPage false gives continuous.
    DocxSectionFormat section{.width = 16235, .height = 12545, .marginLeft = 683, .marginRight = 500,
                              .marginTop = 100, .marginBottom = 200, .newPage = false, .columns = {4000, 5000, 0}};
    const auto part = WrittenInBody([&](CDocxXmlWriter& xml) { WriteSectionProperties(xml, section); });
    ASSERT_TRUE(part->WellFormed());
    EXPECT_EQ(part->Value("//w:type/@w:val"), "continuous");
    EXPECT_EQ(part->Value("//w:pgSz/@w:w"), "16235");
    EXPECT_EQ(part->Value("//w:pgSz/@w:h"), "12545");
    EXPECT_EQ(part->Value("//w:pgSz/@w:orient"), "landscape");
    EXPECT_EQ(part->Value("//w:pgMar/@w:left"), "683");
    EXPECT_EQ(part->Value("//w:pgMar/@w:top"), "100");
    // The header distance is 0 here, not the top margin of 100.
    EXPECT_EQ(part->Value("//w:pgMar/@w:header"), "0");
    EXPECT_EQ(part->Value("//w:cols/@w:num"), "3");
    EXPECT_EQ(part->Value("//w:cols/@w:equalWidth"), "0");
    EXPECT_EQ(part->Values("//w:col/@w:w"), (std::vector<std::string>{"4000", "5000", "1"}));

    section.newPage = true;
    // A width of 100 is below the height, so no orient is written. One column writes no w:col
    // list.
    section.width = 100;
    section.columns = {4000};
    const auto portrait = WrittenInBody([&](CDocxXmlWriter& xml) { WriteSectionProperties(xml, section); });
    EXPECT_EQ(portrait->Value("//w:type/@w:val"), "nextPage");
    EXPECT_EQ(portrait->Count("//w:pgSz/@w:orient"), 0u);
    EXPECT_EQ(portrait->Count("//w:col"), 0u) << "one column is no column list";
}

TEST(DocxParagraphFormat, ExactLineHeightAndTheSectionItEnds)
{
    DocxSectionFormat section{.width = 12000, .height = 15000};
    std::string text;
    const auto part = WrittenInBody(
        [&](CDocxXmlWriter& xml) {
            xml.Start("w:p");
            // Passing the section puts its w:sectPr inside this paragraph's w:pPr. The exact line
            // height is written with w:after of 0.
            WriteParagraphProperties(xml, {.indent = 150, .lineHeight = 270}, &section);
            xml.End();
            xml.Start("w:p");
            // A line height of 0 writes no w:line. Only this paragraph has tab stops, so only it
            // gets w:tabs.
            WriteParagraphProperties(xml, {.indent = 0, .lineHeight = 0, .tabStops = {300, 1200}});
            xml.End();
        },
        &text);
    ASSERT_TRUE(part->WellFormed());
    EXPECT_EQ(part->Value("//w:p[1]/w:pPr/w:spacing/@w:line"), "270");
    EXPECT_EQ(part->Value("//w:p[1]/w:pPr/w:spacing/@w:lineRule"), "exact");
    EXPECT_EQ(part->Value("//w:p[1]/w:pPr/w:spacing/@w:after"), "0");
    EXPECT_EQ(part->Value("//w:p[1]/w:pPr/w:ind/@w:left"), "150");
    EXPECT_EQ(part->Count("//w:p[1]/w:pPr/w:sectPr"), 1u);
    EXPECT_EQ(part->Count("//w:p[2]/w:pPr/w:spacing/@w:line"), 0u) << "a single line has no height of its own";
    EXPECT_EQ(part->Count("//w:p[2]/w:pPr/w:sectPr"), 0u);
    EXPECT_EQ(part->Values("//w:p[2]/w:pPr/w:tabs/w:tab/@w:pos"), (std::vector<std::string>{"300", "1200"}));
    EXPECT_EQ(part->Count("//w:p[1]/w:pPr/w:tabs"), 0u);
    // The w:sectPr stands after w:spacing and w:ind, and its children follow it in schema order.
    EXPECT_EQ(ChildSequence(text, "w:pPr"), "w:spacing w:ind w:sectPr w:type w:pgSz w:pgMar w:cols");
}

} // namespace
