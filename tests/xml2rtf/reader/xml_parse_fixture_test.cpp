// Hand-written pdf2xml files, each showing one thing, read back and compared with the expected
// dump of what the reader made of them. Every file is read as written (LF) and as the extraction
// writes it (CR LF). RIV_UPDATE_EXPECTED=1 rewrites the expected dumps.
#include "tests/support/crlf.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"
#include "tests/xml2rtf/font_environment.h"
#include "tests/xml2rtf/reader/recording_sink.h"
#include "xml2rtf/reader/xml_parse.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <vector>

namespace {

const std::string kFixtures = RIV_FIXTURE_DIR "/pdf2xml/";

// Dumps the three tables in their own list order, so an expected file also fixes that order. First
// come the fonts, each with the number of the entry it points to (-1 without one) and its colour
// index ("none" without one), then the table's entries, then the colours as hex.
std::string DumpFonts(RecordingSink& sink)
{
    std::string out;
    const CRtfFontTable& table = sink.GetFontTable();
    for (CRtfFontTable::FontList::Position p = table.m_fonts.GetHeadPosition(); p;) {
        const CRtfFont* font = table.m_fonts.GetNext(p);
        StrAppendFormat(out, "fontspec id=%d name=%s alternate=%s size=%d entry=%d color=%s\n", font->m_nNumber,
                        RecordingSink::Quoted(font->m_strName).c_str(),
                        RecordingSink::Quoted(font->m_strAlternate).c_str(), font->m_nSize,
                        font->m_entry ? font->m_entry.Get()->data->m_nNumber : -1,
                        font->m_color ? std::to_string(GetColorIndex(font->m_color)).c_str() : "none");
    }
    for (CRtfFontTable::Position p = table.GetHeadPosition(); p;) {
        const TRtfFontData<void>* entry = table.GetNext(p);
        StrAppendFormat(out, "entry %d %s\n", entry->m_nNumber, RecordingSink::Quoted(entry->m_strName).c_str());
    }
    for (CRtfColorTable::Position p = sink.GetColorTable().GetHeadPosition(); p;) {
        const RtfColorData* c = sink.GetColorTable().GetNext(p);
        StrAppendFormat(out, "color %d #%02x%02x%02x\n", c->m_nNumber, c->m_red, c->m_green, c->m_blue);
    }
    return out;
}

// Everything the reader does with the file: header, fonts, then the pages asked for in order.
std::string DumpRead(const std::string& path, const std::vector<int>& pages)
{
    // Every read gets the same five families and the one map line, so the LF read, the CR LF read
    // and the expected dump all see the same font set.
    FontEnvironment env({"Times New Roman", "Arial", "Courier New", "Symbol", "Wingdings"});
    env.SetMapLines("Helvetica=Arial\n");
    RecordingSink sink;
    CRtfXmlParse parse(path);
    // Fonts are read even when the file did not open; MissingFileGivesNoDocument relies on this to
    // get "fonts failed" after "open no".
    std::string out = StrFormat("open %s\n", parse.IsOpen() ? "yes" : "no");
    bool fonts = parse.ReadFonts(&sink);
    out += StrFormat("fonts %s\n", fonts ? "read" : "failed");
    // After a failed font read, no information, fonts or pages are dumped.
    if (!fonts)
        return out;
    parse.CopyDocInfo(&sink);
    const CRtfDocInfo& info = sink.GetDocInfo();
    out += StrFormat("info author=%s keywords=%s date=%s subject=%s\n", RecordingSink::Quoted(info.m_strAuthor).c_str(),
                     RecordingSink::Quoted(info.m_strKeywords).c_str(), RecordingSink::Quoted(info.m_strDate).c_str(),
                     RecordingSink::Quoted(info.m_strSubject).c_str());
    out += DumpFonts(sink);
    for (int n : pages) {
        // The sink is cleared before each page, so each page's dump holds only that page. Lists
        // may repeat a page (the "pages" fixture reads 6 three times) to show a page read again.
        sink.NewPage();
        bool result = parse.ReadPage(&sink, n);
        // The reader's current page number, taken after each request, shows where the reader
        // stands even when the request fails.
        out += StrFormat("page %d %s, pnumber %d\n", n, result ? "true" : "false", parse.GetCurrentPageNumber());
        out += sink.DumpPage();
    }
    return out;
}

// name is the file name without extension; pages lists the pages read, in that order, with repeats
// allowed.
struct Fixture {
    const char* name;
    std::vector<int> pages;
};

class Pdf2XmlFixture : public ::testing::TestWithParam<Fixture> {};

TEST_P(Pdf2XmlFixture, ReadsAsExpected)
{
    const Fixture& fixture = GetParam();
    std::string source = kFixtures + fixture.name + ".xml";
    std::string expectedPath = kFixtures + fixture.name + ".expected";
    std::string lf = ReadBytes(source);
    ASSERT_FALSE(lf.empty()) << source;
    // The CR LF copy is made from these bytes, so they must start with plain LF line ends.
    ASSERT_EQ(lf.find('\r'), std::string::npos) << "fixtures are written with LF line ends";

    TempFolder folder("pdf2xml");
    std::string fromLf = DumpRead(folder.Write("lf.xml", lf), fixture.pages);
    std::string fromCrLf = DumpRead(folder.Write("crlf.xml", WithCrLf(lf)), fixture.pages);

    // Only a value beginning with '1' rewrites the expected file, and it is rewritten with the LF
    // dump. The comparison that follows then reads back the file just written.
    if (const char* update = std::getenv("RIV_UPDATE_EXPECTED"); update && *update == '1')
        std::ofstream(expectedPath, std::ios::binary) << fromLf;
    EXPECT_EQ(fromLf, ReadBytes(expectedPath)) << fixture.name;
    // The CR LF read is compared with the LF read rather than with the expected file: line ends
    // must change nothing the reader reports.
    EXPECT_EQ(fromCrLf, fromLf) << fixture.name;
}

// The lambda names each instance after its fixture, e.g.
// Files/Pdf2XmlFixture.ReadsAsExpected/header_fonts.
INSTANTIATE_TEST_SUITE_P(Files, Pdf2XmlFixture,
                         ::testing::Values(Fixture{"header_fonts", {1, 2}}, Fixture{"pages", {1, 2, 2, 3, 4, 5, 6, 6, 6, 7, 8}},
                                           Fixture{"text", {1}}, Fixture{"truncated", {1}},
                                           Fixture{"unclosed_text", {1, 2, 3}}, Fixture{"hostile_numbers", {1, 2}}),
                         [](const ::testing::TestParamInfo<Fixture>& info) { return std::string(info.param.name); });

TEST(Pdf2XmlReader, MissingFileGivesNoDocument)
{
    // A path that does not exist and an empty path both fail the same way.
    EXPECT_EQ(DumpRead("/no/such/file.xml", {1}), "open no\nfonts failed\n");
    EXPECT_EQ(DumpRead("", {1}), "open no\nfonts failed\n");
}

} // namespace
