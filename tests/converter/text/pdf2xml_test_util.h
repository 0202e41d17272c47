/*
 * Parse turns written bytes into a File. SplitLines cuts the bytes at LF and records whether every
 * line end was CR LF. Each page then collects its fontspec lines, its margin line, and every text
 * line paired with the data line after it. CheckForms walks the same lines in order, matching each
 * against a fixed form with MatchForm while a small state machine tracks which line may come next.
 * Extract prepares the globals, renders the PDF into a scratch folder and passes the bytes to
 * Parse.
 */
#pragma once
// Helpers for the text extraction tests: run the extraction in-process, read the file back,
// check its line forms.
#include <GlobalParams.h>
#include <PDFDoc.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <sstream>
#include <string>
#include <vector>

#include "converter/text/pdf2xml_writer.h"
#include "tests/support/built_fixture.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"

namespace pdf2xml_test {

inline void EnsureGlobalParams()
{
    // An existing globalParams is kept; the preparation call runs every time.
    if (!globalParams)
        globalParams = std::make_unique<GlobalParams>();
    PrepareTextExtraction("jpeg");
}

// The file split at CR LF; crlf is false when any line end is not CR LF.
struct Lines {
    std::vector<std::string> lines;
    bool crlf = true;
};

inline Lines SplitLines(const std::string& bytes)
{
    Lines out;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t nl = bytes.find('\n', start);
        // Bytes after the last LF still form a line, but the file then counts as not CR LF:
        // "a\r\nb" gives a and b with crlf false. A file ending in CR LF gets no empty last line,
        // because the loop stops at the end.
        if (nl == std::string::npos) {
            out.crlf = false;
            out.lines.push_back(bytes.substr(start));
            break;
        }
        if (nl == start || bytes[nl - 1] != '\r')
            out.crlf = false;
        // For an empty line nl - 1 is never read, so a file that starts with LF does not index
        // before the buffer.
        size_t end = nl > start && bytes[nl - 1] == '\r' ? nl - 1 : nl;
        out.lines.push_back(bytes.substr(start, end - start));
        start = nl + 1;
    }
    return out;
}

// The value of name="..." in a line (up to the next quotation mark), or none.
inline std::optional<std::string> Attr(const std::string& line, const std::string& name)
{
    // The leading blank stops a name from matching the end of a longer one: top does not find
    // ptop=" in a page line. The value stops at the next quotation mark, so author="A "q"" yields
    // A and a blank. With no closing mark the value runs to the end of the line.
    std::string key = " " + name + "=\"";
    size_t at = line.find(key);
    if (at == std::string::npos)
        return std::nullopt;
    at += key.size();
    return line.substr(at, line.find('"', at) - at);
}

inline int IntAttr(const std::string& line, const std::string& name)
{
    auto value = Attr(line, name);
    // A missing attribute gives -999999; a value with no leading digits gives 0.
    return value ? std::atoi(value->c_str()) : -999999;
}

struct Element {
    // first holds the text line and data the line after it.
    std::string first;
    std::string data;
    // The data line's text: everything after its first ">".
    std::string text;
    int Top() const { return IntAttr(first, "top"); }
    int Left() const { return IntAttr(first, "left"); }
    int Width() const { return IntAttr(first, "width"); }
    int Height() const { return IntAttr(first, "height"); }
    int Font() const { return IntAttr(first, "font"); }
    int Direction() const { return IntAttr(first, "direction"); }
};

struct Page {
    std::string line;
    std::vector<std::string> fontspecs;
    std::optional<std::string> margin;
    std::vector<Element> elements;
};

struct File {
    std::string bytes;
    Lines split;
    std::vector<Page> pages;
    const std::vector<std::string>& lines() const { return split.lines; }
    // at throws when the file has fewer than two lines.
    const std::string& Root() const { return split.lines.at(1); }

    // The texts of all elements of the file, in order.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const Page& page : pages)
            for (const Element& e : page.elements)
                texts.push_back(e.text);
        return texts;
    }
    // The element of page (1-based) whose text is text, or null.
    const Element* Find(int page, const std::string& text) const
    {
        // Pages count from 1, and at throws for a page that was not parsed. The pointer returned
        // points into pages and is valid only while this File lives.
        for (const Element& e : pages.at(static_cast<size_t>(page - 1)).elements)
            if (e.text == text)
                return &e;
        return nullptr;
    }
};

inline File Parse(std::string bytes)
{
    File file;
    file.bytes = std::move(bytes);
    file.split = SplitLines(file.bytes);
    const auto& lines = file.split.lines;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // Lines before the first page line are skipped. Fontspecs are stored without their leading
        // tab.
        if (line.rfind("<page ", 0) == 0) {
            file.pages.push_back({line, {}, {}, {}});
        } else if (file.pages.empty()) {
            continue;
        } else if (line.rfind("\t<fontspec ", 0) == 0) {
            file.pages.back().fontspecs.push_back(line.substr(1));
        } else if (line.rfind("<margin ", 0) == 0) {
            file.pages.back().margin = line;
        } else if (line.rfind("<text ", 0) == 0 && i + 1 < lines.size()) {
            const std::string& data = lines[i + 1];
            size_t gt = data.find('>');
            file.pages.back().elements.push_back(
                {line, data, gt == std::string::npos ? std::string() : data.substr(gt + 1)});
            ++i;
        }
    }
    return file;
}

// Runs the extraction over the PDF into a scratch file and reads the result. pageCount gets
// what the extraction returned.
inline File Extract(const std::string& pdfPath, const std::optional<std::string>& password = std::nullopt,
                    int* pageCount = nullptr)
{
    EnsureGlobalParams();
    TempFolder folder("pdf2xml");
    std::optional<GooString> pw;
    if (password)
        pw.emplace(*password);
    PDFDoc doc(std::make_unique<GooString>(pdfPath), pw, pw);
    // A PDF that does not open gives an empty File, which CheckForms reports as having fewer than
    // three lines.
    if (!doc.isOk())
        return {};
    std::string base = folder.Path() + "/out";
    int pages = RenderPdf2Xml(doc, base);
    if (pageCount)
        *pageCount = pages;
    // The output is read while the scratch folder object is still in scope.
    return Parse(ReadBytes(base + ".xml"));
}

// Matches a line against a form: literal text with the fields {d} (digits), {d3}/{d4} (at
// least 3/4 digits), {i} (an optional minus and digits), {f3}/{f4} (sign, at least 3/4 digits,
// a point and two digits), {x6} (six lower-case hexadecimal digits) and {*} (any text).
inline bool MatchForm(std::string_view s, std::string_view p)
{
    if (p.empty())
        return s.empty();
    if (p[0] != '{')
        return !s.empty() && s[0] == p[0] && MatchForm(s.substr(1), p.substr(1));
    size_t close = p.find('}');
    std::string_view field = p.substr(1, close - 1);
    std::string_view rest = p.substr(close + 1);
    auto digits = [](std::string_view t) {
        size_t n = 0;
        while (n < t.size() && t[n] >= '0' && t[n] <= '9')
            ++n;
        return n;
    };
    if (field == "*") {
        // {*} tries every length from zero up and takes the first that lets the rest match. That
        // is how author can hold a value containing quotation marks.
        for (size_t k = 0; k <= s.size(); ++k)
            if (MatchForm(s.substr(k), rest))
                return true;
        return false;
    }
    if (field == "x6") {
        if (s.size() < 6)
            return false;
        for (size_t k = 0; k < 6; ++k)
            if (!((s[k] >= '0' && s[k] <= '9') || (s[k] >= 'a' && s[k] <= 'f')))
                return false;
        return MatchForm(s.substr(6), rest);
    }
    // Digits are taken greedily and never given back, so every form puts a non-digit right after
    // each field.
    size_t at = 0;
    if (field == "i" && !s.empty() && s[0] == '-')
        at = 1;
    if (field[0] == 'f') {
        if (s.empty() || (s[0] != '+' && s[0] != '-'))
            return false;
        at = 1;
    }
    size_t n = digits(s.substr(at));
    // The field's second character sets the fewest digits: f3 needs 3, d4 needs 4, and a bare d or
    // i needs 1.
    size_t least = field.size() > 1 ? static_cast<size_t>(field[1] - '0') : 1;
    if (n < least)
        return false;
    at += n;
    if (field[0] == 'f') {
        // After the digits an f field needs a point and exactly two digits. So +000.00 matches f3,
        // while +0.00 fails with one digit before the point.
        if (s.size() < at + 3 || s[at] != '.' || digits(s.substr(at + 1, 2)) != 2)
            return false;
        at += 3;
    }
    return MatchForm(s.substr(at), rest);
}

// Every line against the forms of the pdf2xml file, in their order. Returns the problems found.
inline std::vector<std::string> CheckForms(const File& file)
{
    const char* kDecl = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";
    const char* kRoot = "<pdf2xml author=\"{*}\" keywords=\"{*}\" date=\"{*}\" subject=\"{*}\">";
    const char* kPage = "<page pnumber=\"{d}\" pposition=\"absolute\" ptop=\"0\" pleft=\"0\" pheight=\"{d}\" "
                        "pwidth=\"{d}\" protation=\"{d}\">";
    const char* kFontSpec = "\t<fontspec id=\"{d}\" size=\"{i}\" family=\"{*}\" alternate=\"\" color=\"#{x6}\">";
    const char* kMargin = "<margin mleft=\"{d4}\" mtop=\"{d4}\" mbottom=\"{d4}\" mright=\"{d4}\">";
    const char* kText = "<text top=\"{i}\" left=\"{i}\" width=\"{i}\" height=\"{i}\" font=\"{d}\" direction=\"{d}\" "
                        "toc=\"0\" Angle=\"0\">";
    const char* kData = "<data cSpace=\"{f3}\" wSpace=\"{f4}\" hScal=\"{d3}\" style=\"{d}\" cRise=\"{f4}\" "
                        "cLeading=\"{f4}\">";

    std::vector<std::string> problems;
    const auto& lines = file.lines();
    // Each problem names the line by its 1-based number and quotes at most 160 bytes of it.
    auto fail = [&](size_t i, const char* what) {
        problems.push_back("line " + std::to_string(i + 1) + " (" + what + "): " + lines[i].substr(0, 160));
    };
    auto oneOf = [](const std::string& line, const char* name, std::initializer_list<int> values) {
        int v = IntAttr(line, name);
        return std::find(values.begin(), values.end(), v) != values.end();
    };
    if (!file.split.crlf)
        problems.push_back("a line does not end with CR LF");
    // The declaration, root and end checks need three separate lines, so a shorter file stops
    // here.
    if (lines.size() < 3) {
        problems.push_back("fewer than three lines");
        return problems;
    }
    if (lines[0] != kDecl)
        fail(0, "declaration");
    if (!MatchForm(lines[1], kRoot))
        fail(1, "root");
    if (lines.back() != "</pdf2xml>")
        fail(lines.size() - 1, "end");

    enum { sBetween, sFonts, sElements, sData, sTextEnd } state = sBetween;
    // nextFontId runs over the whole file. Fontspec ids therefore continue from page to page, and
    // a text line may use any font defined so far.
    int expectedPage = 1, nextFontId = 0;
    // The first two lines and the last were checked above; the loop covers only the lines between
    // them.
    for (size_t i = 2; i + 1 < lines.size(); ++i) {
        const std::string& line = lines[i];
        switch (state) {
        case sBetween:
            if (!MatchForm(line, kPage) || IntAttr(line, "pnumber") != expectedPage
                || !oneOf(line, "protation", {0, 90, 180, 270}))
                fail(i, "page");
            // The page count and state advance even after a bad page line, so one bad line does
            // not throw off the lines after it.
            ++expectedPage;
            state = sFonts;
            break;
        case sFonts:
            // Fontspecs come first, then the margin that opens the elements. A page with no margin
            // may end at once.
            if (MatchForm(line, kFontSpec)) {
                if (IntAttr(line, "id") != nextFontId++)
                    fail(i, "font id out of order");
            } else if (MatchForm(line, kMargin)) {
                state = sElements;
            } else if (line == "</page>") {
                state = sBetween;
            } else {
                fail(i, "fontspec, margin or page end");
            }
            break;
        case sElements:
            if (MatchForm(line, kText) && oneOf(line, "direction", {1, 2, 3, 4})) {
                if (IntAttr(line, "font") >= nextFontId)
                    fail(i, "undefined font");
                state = sData;
            } else if (line == "</page>") {
                state = sBetween;
            } else {
                fail(i, "text or page end");
            }
            break;
        case sData:
            // Only the attributes: the text holds any byte but a line end.
            if (!MatchForm(line.substr(0, line.find('>') + 1), kData) || !oneOf(line, "style", {0, 1, 2}))
                fail(i, "data");
            state = sTextEnd;
            break;
        case sTextEnd:
            if (line != "</text>")
                fail(i, "text end");
            state = sElements;
            break;
        }
        // The scan stops once more than 20 problems are recorded.
        if (problems.size() > 20)
            break;
    }
    // Any state other than between pages means a page or an element was left open.
    if (state != sBetween)
        problems.push_back("the last page is not closed");
    return problems;
}

} // namespace pdf2xml_test
