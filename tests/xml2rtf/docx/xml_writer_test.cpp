/*
 * Checks CDocxXmlWriter, which builds XML through Start, Attribute, Text, Markup and End, and
 * Finish, whose result tells whether everything was written; Text() then gives the built string. A
 * default writer opens with an XML declaration, a Fragment writer does not, and a writer given a
 * FILE sends its output there.
 */
#include "tests/support/docx_reader.h"
#include "xml2rtf/docx/xml_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

TEST(DocxXmlWriter, NamesValuesAndTextAreEscapedByTheLibrary)
{
    CDocxXmlWriter xml;
    xml.Start("t");
    xml.Attribute("v", "a\"b<c>&'d");
    xml.Attribute("n", int64_t{-42});
    xml.Text("x < y & z > \"w\"");
    xml.End();
    ASSERT_TRUE(xml.Finish());
    const std::string text = xml.Text();
    // rfind from position 0 looks only at the start, so this is a prefix test.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>", 0), 0u) << text;
    XmlPart part(text);
    ASSERT_TRUE(part.WellFormed()) << text;
    EXPECT_EQ(part.Value("/t/@v"), "a\"b<c>&'d");
    EXPECT_EQ(part.Value("/t/@n"), "-42");
    EXPECT_EQ(part.Value("/t"), "x < y & z > \"w\"");
}

// Text from a PDF may hold anything; XML allows neither control characters nor broken UTF-8.
TEST(DocxXmlWriter, WhatXmlDoesNotAllowIsLeftOut)
{
    // Control bytes are dropped, but tab, newline and carriage return are kept. Broken UTF-8 is
    // dropped whole, whether cut short, lone, overlong, a surrogate, a noncharacter or beyond the
    // Unicode range. A valid four-byte sequence passes.
    const struct {
        std::string in;
        std::string out;
    } kCases[] = {
        {"plain", "plain"},
        {"a\x01" "b\x1f" "c", "abc"},
        {"tab\tline\nreturn\r", "tab\tline\nreturn\r"},
        {"caf\xc3\xa9", "caf\xc3\xa9"},
        {"cut \xc3", "cut "},
        {"lone \x80 byte", "lone  byte"},
        {"overlong \xc0\xaf", "overlong "},
        {"surrogate \xed\xa0\x80!", "surrogate !"},
        {"not a character \xef\xbf\xbe", "not a character "},
        {"astral \xf0\x9f\x98\x80", "astral \xf0\x9f\x98\x80"},
        {"beyond \xf4\x90\x80\x80", "beyond "},
    };
    for (const auto& c : kCases) {
        std::string scratch;
        EXPECT_EQ(std::string(CDocxXmlWriter::Allowed(c.in, scratch)), c.out) << c.in;

        // The same inputs given to Attribute and Text must still yield a well-formed document, so
        // the writer filters them on its own.
        CDocxXmlWriter xml;
        xml.Start("t");
        xml.Attribute("a", c.in);
        xml.Text(c.in);
        xml.End();
        ASSERT_TRUE(xml.Finish());
        XmlPart part(xml.Text());
        ASSERT_TRUE(part.WellFormed()) << c.in;
    }
}

TEST(DocxXmlWriter, MarkupAndFragmentsAreWrittenAsTheyStand)
{
    // A fragment has no declaration, and an element with no content is closed as a self-closing
    // tag.
    CDocxXmlWriter piece{CDocxXmlWriter::Fragment{}};
    piece.Start("b");
    piece.Attribute("v", "1 & 2");
    piece.End();
    ASSERT_TRUE(piece.Finish());
    EXPECT_EQ(piece.Text(), "<b v=\"1 &amp; 2\"/>");

    CDocxXmlWriter xml;
    xml.Start("a");
    xml.Attribute("x", "y");
    // Markup goes in unescaped, so the fragment's already escaped ampersand stays single-escaped
    // and parses back to "1 & 2".
    xml.Markup(piece.Text());
    xml.Markup("<c n=\"3\"/>");
    xml.End();
    ASSERT_TRUE(xml.Finish());
    XmlPart part(xml.Text());
    ASSERT_TRUE(part.WellFormed()) << xml.Text();
    EXPECT_EQ(part.Value("/a/@x"), "y");
    EXPECT_EQ(part.Value("/a/b/@v"), "1 & 2");
    EXPECT_EQ(part.Value("/a/c/@n"), "3");
}

TEST(DocxXmlWriter, FinishTellsAFileThatCouldNotBeWritten)
{
    // On Linux, /dev/full opens but every write to it fails for lack of space.
    FILE* full = std::fopen("/dev/full", "wb");
    if (!full)
        GTEST_SKIP() << "no /dev/full";
    {
        CDocxXmlWriter xml(full);
        xml.Start("a");
        // Far more text than a stdio buffer holds, so writes reach the device and Finish must
        // report the failure; the writer is destroyed in its scope before the file is closed.
        for (int i = 0; i < 100000; ++i)
            xml.Text("more text than a buffer holds ");
        EXPECT_FALSE(xml.Finish());
    }
    std::fclose(full);
}

} // namespace
