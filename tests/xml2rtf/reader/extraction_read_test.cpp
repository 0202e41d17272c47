// The reader over files the text extraction writes (the pdf2xml tool): every page, fontspec,
// element and run of the file arrives. Skips while the tool is not built; corpus files are
// read only where the shared corpus exists.
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"
#include "tests/xml2rtf/font_environment.h"
#include "tests/xml2rtf/reader/recording_sink.h"
#include "xml2rtf/reader/xml_parse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>


namespace {

namespace fs = std::filesystem;

const std::string kTool = RIV_BINARY_DIR "/bin/pdf2xml";
const std::string kCorpus = RIV_SOURCE_DIR "/../shared/corpus";

// What the file holds, counted line by line without the reader.
struct FileCounts {
    int pages = 0;
    int fontspecs = 0;
    int elements = 0; // with at least one visible character
    int runs = 0;     // data lines of those elements
};

FileCounts Count(const std::string& path)
{
    FileCounts counts;
    CTextFile file;
    file.Open(path, CTextFile::Mode::Read);
    std::string line;
    bool inText = false;
    bool visible = false;
    int runs = 0;
    while (file.ReadString(line)) {
        if (line.starts_with("<page "))
            ++counts.pages;
        else if (line.starts_with("\t<fontspec "))
            ++counts.fontspecs;
        else if (line.starts_with("<text ")) {
            inText = true;
            visible = false;
            runs = 0;
        } else if (inText && line.starts_with("<data ")) {
            ++runs;
            std::string_view text = std::string_view(line).substr(line.find('>') + 1);
            visible = visible || text.find_first_not_of(" \t") != std::string_view::npos;
        } else if (inText && line == "</text>") {
            inText = false;
            if (visible) {
                ++counts.elements;
                counts.runs += runs;
            }
        }
    }
    return counts;
}

void ExpectReadWhole(const std::string& pdf, const std::string& xml)
{
    FileCounts expected = Count(xml);
    FontEnvironment env({"Times New Roman", "Arial"});
    RecordingSink sink;
    CRtfXmlParse parse(xml);
    ASSERT_TRUE(parse.ReadFonts(&sink)) << pdf;
    EXPECT_EQ(sink.GetFontTable().m_fonts.GetCount(), expected.fontspecs) << pdf;

    int elements = 0;
    int runs = 0;
    for (int n = 1; n <= expected.pages; ++n) {
        sink.NewPage();
        ASSERT_TRUE(parse.ReadPage(&sink, n)) << pdf << " page " << n;
        EXPECT_EQ(parse.GetCurrentPageNumber(), n) << pdf;
        for (const CRtfXmlText* text : sink.Filed()) {
            ++elements;
            runs += text->m_sentence.GetCount();
        }
    }
    EXPECT_EQ(elements, expected.elements) << pdf;
    EXPECT_EQ(runs, expected.runs) << pdf;
    sink.NewPage();
    EXPECT_FALSE(parse.ReadPage(&sink, expected.pages + 1)) << pdf;
}

void ReadAll(const std::vector<std::string>& pdfs)
{
    TempFolder folder("extract");
    int read = 0;
    for (const std::string& pdf : pdfs) {
        std::string xml = folder / (fs::path(pdf).stem().string() + ".xml");
        if (RunProgram({kTool, pdf, xml}).exitCode != 0)
            continue; // a PDF that does not open (no password given, not a PDF)
        ExpectReadWhole(pdf, xml);
        ++read;
    }
    EXPECT_GT(read, 0);
}

std::vector<std::string> PdfsIn(const std::string& folder)
{
    std::vector<std::string> pdfs;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".pdf")
            pdfs.push_back(entry.path().string());
    std::sort(pdfs.begin(), pdfs.end());
    return pdfs;
}

TEST(ExtractionRead, FixturePdfs)
{
    if (!fs::exists(kTool))
        GTEST_SKIP() << "no pdf2xml tool in this build";
    ReadAll(PdfsIn(RIV_BINARY_DIR "/fixtures"));
}

TEST(ExtractionRead, Corpus)
{
    if (!fs::exists(kTool))
        GTEST_SKIP() << "no pdf2xml tool in this build";
    if (!fs::is_directory(kCorpus))
        GTEST_SKIP() << "no corpus at " << kCorpus;
    ReadAll(PdfsIn(kCorpus));
}

} // namespace
