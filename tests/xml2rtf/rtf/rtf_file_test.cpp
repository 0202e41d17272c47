/*
 * Tests of CRtfFile, which writes one CRtfDocument as an RTF file at a path. The constructor opens
 * and truncates the file and builds the header from the document's font table, colour table and
 * information. The header stays in memory, and the file's bytes appear only once the stream writes
 * them, at the latest when the file closes and adds the closing brace. The formatting pieces are
 * also checked one at a time, as are the failure cases: a path that cannot be opened, a null
 * document, and a full device. Expected file contents go through WithCrLf before they are
 * compared.
 */
#include "tests/support/temp_folder.h"
#include "tests/xml2rtf/font_environment.h"
#include "tests/xml2rtf/rtf/rtf_job.h"
#include "xml2rtf/rtf/document.h"
#include "xml2rtf/rtf/rtf_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {


// The header of a document with nothing added: the Times New Roman entry at \f0 and black as the
// first colour are there even when the document's tables are empty.
constexpr const char* kMinimalHeader = "{\\rtf\\ansi\\deff0\\ansicpg1252\n"
                                       "{\\fonttbl\n"
                                       "{\\f0\\froman Times New Roman;}}\n"
                                       "{\\colortbl\\red0\\green0\\blue0;}\n"
                                       "\\jexpand\\viewkind1\\viewscale100\n";

class RtfFileTest : public ::testing::Test {
protected:
    FontEnvironment m_fonts{"Times New Roman", "Arial"};
    TempFolder m_folder{"rtf-file"};
    CRtfDocument m_document{nullptr};

    // Font table entries as they would come from resolved fontspecs.
    void AddFaces(const std::vector<std::string>& faces)
    {
        // Each face is numbered with the table's count just before it is added, so consecutive
        // faces get consecutive numbers; the formatted table shows them after the \f0 Times New
        // Roman entry.
        for (const std::string& face : faces) {
            auto* entry = new TRtfFontData<void>;
            entry->m_strName = face;
            entry->m_nNumber = m_document.m_fontTable.GetCount();
            m_document.m_fontTable.AddTail(entry);
        }
    }
};

// While the file is open nothing is on disk yet; the header and the closing brace appear only
// after the destructor has run.
TEST_F(RtfFileTest, MinimalDocumentIsFiveHeaderLinesAndTheClosingBrace)
{
    const std::string path = m_folder / "a.rtf";
    {
        CRtfFile file(&m_document, path);
        EXPECT_TRUE(file.m_bOpen);
        EXPECT_TRUE(file.m_bHeaderWritten);
        EXPECT_EQ(ReadBytes(path), "") << "the header stays in memory until the stream writes it";
    }
    EXPECT_EQ(ReadBytes(path), WithCrLf(std::string(kMinimalHeader) + "}"));
}

// A face name is matched whole, lower-cased: "ARIAL" and "trebuchetms" get \fswiss, but "Arial
// Narrow" and "Arial Bold" get no family keyword at all, and neither does any face the map does
// not know.
TEST_F(RtfFileTest, FontTableFamiliesByLowerCaseFaceName)
{
    AddFaces({"Arial Narrow", "ARIAL", "Arial Bold", "Wingdings 3", "Courier", "Miriam", "trebuchetms"});
    CRtfFile file(&m_document, m_folder / "a.rtf");
    EXPECT_EQ(file.FormatFontTable(), "{\\fonttbl\n"
                                      "{\\f0\\froman Times New Roman;}{\\f1 Arial Narrow;}{\\f2\\fswiss ARIAL;}"
                                      "{\\f3 Arial Bold;}{\\f4\\ftech Wingdings 3;}{\\f5\\fmodern Courier;}"
                                      "{\\f6\\fbidi Miriam;}{\\f7\\fswiss trebuchetms;}}\n");
    // The size pins the number of face names the family map knows.
    EXPECT_EQ(file.m_familyMap.size(), 17u);
}

// Black is entry 0 and the added colours follow it in order, with no leading empty ";" entry, so
// colour index n is the n-th added colour for n of 1 and above.
TEST_F(RtfFileTest, ColorTableStartsWithBlackAndHasNoEmptyEntry)
{
    m_document.m_colorTable.AddColor(255, 0, 0);
    m_document.m_colorTable.AddColor(1, 128, 255);
    CRtfFile file(&m_document, m_folder / "a.rtf");
    EXPECT_EQ(file.FormatColorTable(), "{\\colortbl\\red0\\green0\\blue0;\\red255\\green0\\blue0;"
                                       "\\red1\\green128\\blue255;}\n");
}

// The third field never appears. The second is written as \operator, after \author and \subject.
// When author, keywords and subject are all empty there is no \info group, and braces and
// backslashes are escaped.
TEST_F(RtfFileTest, InformationGroup)
{
    struct Case {
        CRtfDocInfo info;
        const char* expected;
    } cases[] = {
        {{"", "", "2024-01-01T00:00:00+00:00", ""}, ""},
        {{"", "pdf,rtf", "", ""}, "{\\info{\\operator pdf,rtf}}\n"},
        {{"a{b}", "", "", ""}, "{\\info{\\author a\\{b\\}}}\n"},
        {{"me", "k", "d", "s\\t"}, "{\\info{\\author me}{\\subject s\\\\t}{\\operator k}}\n"},
    };
    for (const Case& c : cases) {
        m_document.m_docInfo = c.info;
        CRtfFile file(&m_document, m_folder / "a.rtf");
        EXPECT_EQ(file.FormatInfo(), c.expected) << c.info.m_strAuthor << "|" << c.info.m_strKeywords;
    }
}

// Order of the header: \rtf line, font table, colour table, \info, view settings. The text written
// follows as it is, and then the closing brace.
TEST_F(RtfFileTest, HeaderInOrderWithTablesAndInformation)
{
    AddFaces({"Arial"});
    m_document.m_colorTable.AddColor(0, 0, 255);
    m_document.m_docInfo.m_strAuthor = "Ann";
    const std::string path = m_folder / "a.rtf";
    {
        CRtfFile file(&m_document, path);
        EXPECT_TRUE(file.WriteString("x\ny"));
    }
    EXPECT_EQ(ReadBytes(path), WithCrLf("{\\rtf\\ansi\\deff0\\ansicpg1252\n"
                                    "{\\fonttbl\n"
                                    "{\\f0\\froman Times New Roman;}{\\f1\\fswiss Arial;}}\n"
                                    "{\\colortbl\\red0\\green0\\blue0;\\red0\\green0\\blue255;}\n"
                                    "{\\info{\\author Ann}}\n"
                                    "\\jexpand\\viewkind1\\viewscale100\n"
                                    "x\ny}"));
}

// The 5000 bytes already in the file are gone; only the new document remains.
TEST_F(RtfFileTest, ExistingFileIsTruncated)
{
    const std::string path = m_folder.Write("a.rtf", std::string(5000, 'z'));
    { CRtfFile file(&m_document, path); }
    EXPECT_EQ(ReadBytes(path), WithCrLf(std::string(kMinimalHeader) + "}"));
}

// The missing directory keeps the file from opening. Every write fails, but Close reports success
// because nothing was lost.
TEST_F(RtfFileTest, FileThatCannotBeOpenedRefusesEveryWrite)
{
    CRtfFile file(&m_document, m_folder / "missing/a.rtf");
    EXPECT_FALSE(file.m_bOpen);
    EXPECT_FALSE(file.m_bHeaderWritten);
    EXPECT_FALSE(file.WriteString("x"));
    EXPECT_TRUE(file.Close()) << "nothing was lost: nothing was written";
}

// With a null document the file is not even created.
TEST_F(RtfFileTest, WithoutDocumentNothingIsOpened)
{
    const std::string path = m_folder / "a.rtf";
    {
        CRtfFile file(nullptr, path);
        EXPECT_FALSE(file.m_bOpen);
        EXPECT_FALSE(file.WriteHeader());
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

// A full disk: the writes that reach the device fail, and so does the close.
TEST_F(RtfFileTest, FullDiskIsReportedByTheWritesAndTheClose)
{
    // Opening /dev/full succeeds. The buffered header fails only when Close flushes it, so Close
    // is what reports the loss.
    CRtfFile small(&m_document, "/dev/full");
    ASSERT_TRUE(small.m_bOpen);
    EXPECT_FALSE(small.Close()) << "the buffered header never reached the disk";

    // A megabyte is written at once, so it reaches the device during WriteString and fails there.
    // HasError then stays set, and every later write and the close fail as well.
    CRtfFile large(&m_document, "/dev/full");
    EXPECT_FALSE(large.WriteString(std::string(1 << 20, 'x')));
    EXPECT_TRUE(large.HasError());
    EXPECT_FALSE(large.WriteString("more"));
    EXPECT_FALSE(large.Close());
}

} // namespace
