// Every PDF of the shared corpus: the file's line forms, one page line per page, and the words
// that pdftotext finds. Skips where the corpus is not there.
#include <GfxState.h>
#include <OutputDev.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "tests/converter/text/pdf2xml_test_util.h"
#include "tests/support/run_program.h"

namespace {

namespace fs = std::filesystem;

// Resolved from RIV_SOURCE_DIR to a shared/corpus folder one level above it. When that folder is
// absent, CorpusFiles returns nothing and both tests skip.
const fs::path kCorpus = fs::path(RIV_SOURCE_DIR) / ".." / "shared" / "corpus";

std::vector<std::string> CorpusFiles()
{
    std::vector<std::string> files;
    // The error_code overload makes a missing or unreadable folder end the loop instead of
    // throwing.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(kCorpus, ec))
        if (entry.path().extension() == ".pdf")
            files.push_back(entry.path().string());
    // Sorted so that files are checked and reported in a stable order.
    std::sort(files.begin(), files.end());
    return files;
}

// Encodes one code point as UTF-8 in one to four bytes; for example 0xE9 becomes 0xC3 0xA9, and
// 0x2022 becomes 0xE2 0x80 0xA2.
void AppendUtf8(std::string& out, uint32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// Element text as UTF-8: Latin-1 bytes, the four entities and the Unicode escapes decoded.
std::string DecodeElementText(const std::string& text)
{
    static const std::pair<const char*, char> kEntities[] = {{"&quot;", '"'}, {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}};
    std::string out;
    for (size_t i = 0; i < text.size();) {
        bool done = false;
        for (const auto& [entity, c] : kEntities) {
            if (text.compare(i, std::strlen(entity), entity) == 0) {
                out += c;
                i += std::strlen(entity);
                done = true;
                break;
            }
        }
        if (done)
            continue;
        if (text.compare(i, 6, "\\uc1\\u") == 0) {
            size_t end = text.find('X', i + 6);
            if (end != std::string::npos) {
                AppendUtf8(out, static_cast<uint32_t>(std::stoul(text.substr(i + 6, end - i - 6))));
                i = end + 1;
                continue;
            }
        }
        // Any other byte is read as a Latin-1 code point, so 0xE9 in the XML compares equal to the
        // two UTF-8 bytes that pdftotext writes for it.
        AppendUtf8(out, static_cast<unsigned char>(text[i]));
        ++i;
    }
    return out;
}

// Counts visible and invisible glyphs: pdftotext also finds text that is drawn invisibly.
class GlyphCounter : public OutputDev {
public:
    bool upsideDown() override { return true; }
    // useDrawChar makes Poppler report each glyph through drawChar. Because interpretType3Chars
    // and needNonText are false, Type 3 glyph procedures and non-text drawing are skipped, leaving
    // only the drawChar calls to count.
    bool useDrawChar() override { return true; }
    bool interpretType3Chars() override { return false; }
    bool needNonText() override { return false; }
    // Render modes 3 and 7 both give mode % 4 == 3, and neither fills nor strokes the glyph, so
    // both count as invisible.
    void drawChar(GfxState* state, double, double, double, double, double, double, CharCode, int, const Unicode*,
                  int) override
    {
        (state->getRender() % 4 == 3 ? invisible : visible)++;
    }
    long visible = 0;
    long invisible = 0;
};

TEST(Pdf2XmlCorpus, EveryFileFollowsTheFormat)
{
    std::vector<std::string> files = CorpusFiles();
    if (files.empty())
        GTEST_SKIP() << "no corpus at " << kCorpus;
    pdf2xml_test::EnsureGlobalParams();
    int opened = 0;
    for (const std::string& path : files) {
        int pageCount = -1;
        {
            // Opened in its own scope so the document is closed before Extract reads the same
            // file. Files that Poppler cannot open are skipped and not counted.
            PDFDoc doc(std::make_unique<GooString>(path));
            if (!doc.isOk())
                continue;
            pageCount = doc.getNumPages();
        }
        ++opened;
        int written = -1;
        pdf2xml_test::File file = pdf2xml_test::Extract(path, std::nullopt, &written);
        // Extract reports how many pages it wrote. That number must equal Poppler's page count,
        // and the parsed file must hold one page line per page.
        EXPECT_EQ(written, pageCount) << path;
        EXPECT_EQ(file.pages.size(), static_cast<size_t>(pageCount)) << path;
        for (const std::string& problem : pdf2xml_test::CheckForms(file))
            ADD_FAILURE() << path << ": " << problem;
    }
    // At least one corpus file must have opened, so a corpus made only of unreadable files fails
    // instead of passing empty.
    EXPECT_GT(opened, 0);
}

TEST(Pdf2XmlCorpus, ElementsHoldTheWordsOfTheText)
{
    std::vector<std::string> files = CorpusFiles();
    if (files.empty())
        GTEST_SKIP() << "no corpus at " << kCorpus;
    if (!OnPath("pdftotext"))
        GTEST_SKIP() << "pdftotext is not installed";
    pdf2xml_test::EnsureGlobalParams();
    TempFolder folder("pdf2xml");
    long allWords = 0, allHeld = 0;
    for (const std::string& path : files) {
        GlyphCounter glyphs;
        {
            PDFDoc doc(std::make_unique<GooString>(path));
            if (!doc.isOk())
                continue;
            // Renders every page into GlyphCounter to learn whether the file's text is mostly
            // visible or mostly invisible.
            doc.displayPages(&glyphs, 1, doc.getNumPages(), 108, 108, 0, true, true, true);
        }
        std::string textPath = folder.Path() + "/words.txt";
        // -q silences pdftotext's messages. The same words.txt is overwritten for each file.
        ASSERT_EQ(RunProgram({"pdftotext", "-q", "-enc", "UTF-8", path, textPath}).exitCode, 0) << path;
        std::istringstream words(ReadBytes(textPath));

        // Elements are often pieces of words: look for each word in the texts as drawn.
        std::string texts;
        for (const std::string& text : pdf2xml_test::Extract(path).Texts())
            texts += DecodeElementText(text);
        long count = 0, held = 0;
        for (std::string word; words >> word;) {
            ++count;
            // A word counts as held when it occurs anywhere in the concatenated texts, so a word
            // split across two elements is still found.
            held += texts.find(word) != std::string::npos;
        }
        allWords += count;
        allHeld += held;
        // A file without words counts as fully held. For 45 held words out of 50, the share is
        // 0.9.
        double share = count ? double(held) / count : 1;
        std::printf("%-50s %6ld words, %5.1f%% held\n", fs::path(path).filename().c_str(), count, 100 * share);
        // Text drawn invisibly (a scan's text layer) is left out on purpose.
        if (glyphs.visible > glyphs.invisible && count >= 20) {
            // This 0.8 bound applies only to files with at least 20 words and more visible than
            // invisible glyphs.
            EXPECT_GE(share, 0.8) << path;
        }
    }
    // The pooled 0.95 bound counts the words of every opened file, including those the per-file
    // check passed over.
    ASSERT_GT(allWords, 0);
    EXPECT_GE(double(allHeld) / allWords, 0.95) << allHeld << " of " << allWords;
}

} // namespace
