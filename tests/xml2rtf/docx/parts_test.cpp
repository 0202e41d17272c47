/*
 * Builds the fixed XML parts of a document and checks each one through XmlPart and XPath queries:
 * core properties with their optional entries, style defaults, the font table, settings and
 * extended properties.
 */
#include "tests/support/docx_reader.h"
#include "xml2rtf/docx/parts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DocxParts, CorePropertiesLeaveOutWhatIsEmptyAndADateOfAnotherForm)
{
    // Each case gives author, keywords, subject and creation date, then the expected created value
    // and creator count. An empty author writes no creator element, and the markup in "A <b> & c"
    // must be escaped. Of the dates, only the ISO forms, with or without a time, are kept.
    const struct {
        DocxProperties properties;
        const char* created;
        size_t creators;
    } kCases[] = {
        {{"A <b> & c", "one, two", "Subject", "2012-01-31T10:00:00+00:00"}, "2012-01-31T10:00:00+00:00", 1},
        {{"", "", "", "D:20120131"}, "", 0},
        {{"x", "", "", "2012-01-31"}, "2012-01-31", 1},
        {{"x", "", "", "31 January 2012"}, "", 1},
    };
    for (const auto& c : kCases) {
        XmlPart core(CorePropertiesXml(c.properties));
        ASSERT_TRUE(core.WellFormed());
        EXPECT_EQ(core.Count("/cp:coreProperties/dc:creator"), c.creators);
        EXPECT_EQ(core.Value("//dc:creator"), c.properties.author);
        EXPECT_EQ(core.Value("//cp:keywords"), c.properties.keywords);
        EXPECT_EQ(core.Value("//dc:subject"), c.properties.subject);
        EXPECT_EQ(core.Value("//dcterms:created"), c.created);
    }
}

TEST(DocxParts, DefaultsFontsAndSettings)
{
    XmlPart styles(StylesXml("Times New Roman"));
    ASSERT_TRUE(styles.WellFormed());
    EXPECT_EQ(styles.Value("//w:docDefaults/w:rPrDefault/w:rPr/w:rFonts/@w:ascii"), "Times New Roman");
    // w:sz is counted in half-points, so 24 means 12 pt.
    EXPECT_EQ(styles.Value("//w:docDefaults/w:rPrDefault/w:rPr/w:sz/@w:val"), "24");
    EXPECT_EQ(styles.Value("//w:docDefaults/w:pPrDefault/w:pPr/w:spacing/@w:after"), "0");

    XmlPart fonts(FontTableXml({{"Times New Roman", "roman"}, {"Liberation Sans", ""}}));
    ASSERT_TRUE(fonts.WellFormed());
    EXPECT_EQ(fonts.Value("//w:font[@w:name='Times New Roman']/w:family/@w:val"), "roman");
    // An empty family name is written as "auto".
    EXPECT_EQ(fonts.Value("//w:font[@w:name='Liberation Sans']/w:family/@w:val"), "auto");

    XmlPart settings(SettingsXml());
    // 720 twips is half an inch.
    EXPECT_EQ(settings.Value("//w:defaultTabStop/@w:val"), "720");
    XmlPart app(ExtendedPropertiesXml());
    EXPECT_TRUE(app.WellFormed());
}

} // namespace
