/*
 * Reads a pdf2xml file into document content by matching tags and attribute names as text, line by
 * line, without building an XML tree. The constructor opens the file and takes document info from
 * the root line; ReadFonts then scans the whole file for fontspec lines and rewinds, and ReadPage
 * goes forward from the current position, sending page geometry and margins to the sink and
 * building one text element per text line, with one word per data line. Each line is split into
 * blank-separated tokens, and each token is identified by the attribute name it begins with.
 * ReadLine records where each line began, so a reader that went one line too far can push that
 * line back.
 */
#include "xml2rtf/reader/xml_parse.h"

#include "platform/number_parse.h"
#include "platform/paths.h"
#include "platform/wrap_int.h"
#include "xml2rtf/base/safe_handle.h"
#include "xml2rtf/model/color_table.h"
#include "xml2rtf/model/font.h"
#include "xml2rtf/model/font_table.h"
#include "xml2rtf/model/xml_text.h"
#include "xml2rtf/reader/font_family_table.h"
#include "xml2rtf/reader/xml_sink.h"

#include <array>
#include <new>
#include <vector>

namespace {

// Names end in "=", so a token matches only when the whole name comes right before its "=": "top="
// does not match "topx=5".
struct AttributeName {
    std::string_view name;
    int id;
};

// In the order they are tried; the first name a token begins with wins.
constexpr AttributeName kAttributeNames[] = {
    {"version=", CRtfXmlParse::kVersion},          {"encoding=", CRtfXmlParse::kEncoding},
    {"author=", CRtfXmlParse::kAuthor},            {"keywords=", CRtfXmlParse::kKeywords},
    {"date=", CRtfXmlParse::kDate},                {"subject=", CRtfXmlParse::kSubject},
    {"pnumber=", CRtfXmlParse::kPageNumber},       {"pposition=", CRtfXmlParse::kPagePosition},
    {"ptop=", CRtfXmlParse::kPageTop},             {"pleft=", CRtfXmlParse::kPageLeft},
    {"pheight=", CRtfXmlParse::kPageHeight},       {"pwidth=", CRtfXmlParse::kPageWidth},
    {"protation=", CRtfXmlParse::kPageRotation},   {"id=", CRtfXmlParse::kFontId},
    {"size=", CRtfXmlParse::kFontSize},            {"family=", CRtfXmlParse::kFontFamily},
    {"alternate=", CRtfXmlParse::kFontAlternate},  {"color=", CRtfXmlParse::kFontColor},
    {"mleft=", CRtfXmlParse::kMarginLeft},         {"mtop=", CRtfXmlParse::kMarginTop},
    {"mbottom=", CRtfXmlParse::kMarginBottom},     {"mright=", CRtfXmlParse::kMarginRight},
    {"top=", CRtfXmlParse::kTop},                  {"left=", CRtfXmlParse::kLeft},
    {"width=", CRtfXmlParse::kWidth},              {"height=", CRtfXmlParse::kHeight},
    {"font=", CRtfXmlParse::kFont},                {"direction=", CRtfXmlParse::kDirection},
    {"toc=", CRtfXmlParse::kToc},                  {"Angle=", CRtfXmlParse::kAngle},
    {"cSpace=", CRtfXmlParse::kCharSpacing},       {"wSpace=", CRtfXmlParse::kWordSpacing},
    {"hScal=", CRtfXmlParse::kHorzScale},          {"style=", CRtfXmlParse::kStyle},
    {"cRise=", CRtfXmlParse::kRise},               {"cLeading=", CRtfXmlParse::kLeading},
};

using NamesOfLetter = std::vector<const AttributeName*>;

// Built once at start-up: for each possible first byte, the names beginning with it, in list
// order. For example the 'p' entry holds the seven page names, "pnumber=" to "protation="; a byte
// no name starts with has an empty list, so such a token is rejected without any comparison.
const std::array<NamesOfLetter, 256> kNamesByFirstLetter = [] {
    std::array<NamesOfLetter, 256> index;
    for (const AttributeName& attribute : kAttributeNames)
        index[static_cast<unsigned char>(attribute.name[0])].push_back(&attribute);
    return index;
}();

bool IsWhite(char c)
{
    // The blank plus the control characters 9 to 13: tab, line feed, vertical tab, form feed and
    // carriage return.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view Trim(std::string_view text)
{
    // Narrows the view without copying; an all-white text becomes empty.
    while (!text.empty() && IsWhite(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsWhite(text.back()))
        text.remove_suffix(1);
    return text;
}

// A recognised element line: its tag at the very start and a ">" after its first character.
bool IsElement(std::string_view line, std::string_view tag)
{
    return line.starts_with(tag) && line.find('>', 1) != std::string_view::npos;
}

// Calls f for every token of the line; runs of blanks count as one separator.
template <class F>
void ForEachToken(std::string_view line, F f)
{
    // Only the blank separates tokens, so a tab stays inside a token. Tokens are views into the
    // line and are valid only while the line is unchanged.
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ')
            ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ')
            ++i;
        if (i > start)
            f(line.substr(start, i - start));
    }
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to)
{
    // Returns at once when there is no match, so the common case copies nothing. Otherwise one
    // pass builds the result, which is then swapped in. Matches are searched only in the original
    // text, so text inserted by this call is never replaced again within it.
    size_t at = text.find(from);
    if (at == std::string::npos)
        return;
    std::string out;
    out.reserve(text.size());
    size_t start = 0;
    for (; at != std::string::npos; at = text.find(from, start)) {
        out.append(text, start, at - start);
        out.append(to);
        start = at + from.size();
    }
    out.append(text, start);
    text.swap(out);
}

// Entities back into their characters and braces escaped for the RTF, one pass each in this
// order ("&amp;lt;" thus gives "&lt;").
void DecodeText(std::string& text)
{
    // Every entity ends in ";" and braces are the only other change, so a text with none of ";{}"
    // is left untouched without running the seven passes.
    if (text.find_first_of(";{}") == std::string::npos)
        return;
    ReplaceAll(text, "&quot;", "\"");
    // Runs after the full form, so it only meets "quot;" without a leading "&", which also becomes
    // a quotation mark.
    ReplaceAll(text, "quot;", "\"");
    ReplaceAll(text, "&lt;", "<");
    ReplaceAll(text, "&gt;", ">");
    ReplaceAll(text, "&amp;", "&");
    // Braces delimit RTF groups, so literal braces in the text become \{ and \}.
    ReplaceAll(text, "{", "\\{");
    ReplaceAll(text, "}", "\\}");
}

} // namespace

CRtfXmlParse::CRtfXmlParse(const std::string& path) : m_strPath(path)
{
    TClassIdentity<CRtfXmlParse>::Record();
    // A failed open leaves m_bOpen false and skips the header, so IsOpen reports it and
    // CopyDocInfo copies nothing.
    m_bOpen = Open(path);
    if (m_bOpen)
        ReadHeader();
}

CRtfXmlParse::~CRtfXmlParse() = default;

bool CRtfXmlParse::Open(const std::string& path)
{
    return !path.empty() && m_file.Open(path, CTextFile::Mode::Read);
}

bool CRtfXmlParse::ReadLine(std::string& line)
{
    // The position is taken before the read so that SeekToLastLine returns to the start of this
    // line.
    m_nLastLinePos = m_file.GetPosition();
    return m_file.ReadString(line);
}

void CRtfXmlParse::SeekToLastLine()
{
    m_file.Seek(m_nLastLinePos);
}

std::string CRtfXmlParse::GetFileName() const
{
    return FileNameOf(m_strPath);
}

// Blank lines are skipped. The stop line is pushed back, so the next reader sees it again. A file
// with neither a page line nor the end line is read to its end.
void CRtfXmlParse::ReadHeader()
{
    while (ReadLine(m_line)) {
        if (m_line.empty())
            continue;
        if (IsElement(m_line, "<pdf2xml")) {
            // If allocation fails, m_pDocInfo stays null and the header read stops here.
            m_pDocInfo.reset(new (std::nothrow) CRtfDocInfo);
            if (!m_pDocInfo)
                return;
            // Only author, keywords, date and subject are kept; version, encoding and any other
            // token on the root line are passed over.
            ForEachToken(m_line, [&](std::string_view token) {
                std::string* field = nullptr;
                switch (GetAttributeId(token)) {
                case kAuthor: field = &m_pDocInfo->m_strAuthor; break;
                case kKeywords: field = &m_pDocInfo->m_strKeywords; break;
                case kDate: field = &m_pDocInfo->m_strDate; break;
                case kSubject: field = &m_pDocInfo->m_strSubject; break;
                default: return;
                }
                GetAttributeValue(token, *field);
            });
        }
        // This is checked on every line, the root line included.
        if (m_line.starts_with("<page") || m_line.starts_with("</pdf2xml>")) {
            SeekToLastLine();
            return;
        }
    }
}

bool CRtfXmlParse::ReadFonts(CRtfXmlSink* document)
{
    // Starts from the top whatever ReadHeader left, so fontspec lines anywhere in the file are
    // found, including those between pages.
    m_file.Seek(0);
    for (;;) {
        if (!ReadLine(m_line)) {
            // Both normal ends rewind, but a refused fontspec returns false without rewinding,
            // leaving the position just after that fontspec line.
            m_file.Seek(0);
            return false;
        }
        if (m_line.empty())
            continue;
        if (m_line.starts_with("</pdf2xml>")) {
            m_file.Seek(0);
            return true;
        }
        std::string_view trimmed = Trim(m_line);
        // The tag may be indented, so the trimmed text is tested for it, while the ">" is looked
        // for in the untrimmed line.
        if (!trimmed.empty() && trimmed.starts_with("<fontspec") && m_line.find('>', 1) != std::string::npos &&
            !ReadFontSpec(document, trimmed))
            return false;
    }
}

bool CRtfXmlParse::ReadFontSpec(CRtfXmlSink* document, std::string_view line)
{
    if (line.empty() || !document)
        return false;
    auto* font = new (std::nothrow) CRtfFont;
    if (!font)
        return false;
    ForEachToken(line, [&](std::string_view token) {
        switch (GetAttributeId(token)) {
        case kFontId: font->m_nNumber = NumberValue(token); break;
        case kFontSize: font->SetSize(NumberValue(token)); break;
        case kFontFamily:
            GetAttributeValue(token, m_value);
            font->SetName(MapFontFamily(m_value));
            break;
        case kFontAlternate:
            GetAttributeValue(token, m_value);
            font->SetAlternate(m_value);
            break;
        case kFontColor:
            GetAttributeValue(token, m_value);
            // The colour value, without quotes and ">", is looked up in the document's colour
            // table; ReadText later turns the stored colour into the colour index of the font's
            // text.
            font->m_color = document->GetColorTable().FindColor(m_value);
            break;
        default: break;
        }
    });
    // Ownership passes to the table only when AddFont accepts the font; otherwise it is deleted
    // here.
    if (document->GetFontTable().AddFont(font))
        return true;
    delete font;
    return false;
}

void CRtfXmlParse::CopyDocInfo(CRtfXmlSink* document) const
{
    // Copies the info into the sink by assignment; nothing is copied when the root line was never
    // seen or its allocation failed.
    if (document && m_pDocInfo)
        document->GetDocInfo() = *m_pDocInfo;
}

bool CRtfXmlParse::ReadPage(CRtfXmlSink* document, int32_t n)
{
    // started: a page line numbered n or above has been seen; found: the page attributes read last
    // were those of page n, and only then are margin and text lines taken.
    bool started = false;
    bool found = false;
    while (ReadLine(m_line)) {
        if (m_line.empty())
            continue;
        bool endOfFile = m_line.starts_with("</pdf2xml>");
        if (endOfFile || m_line.starts_with("</page>")) {
            // An end line before any page line belongs to a page before the one asked for.
            if (!started && m_nPageNumber < n)
                continue;
            // The end line of the file is pushed back, so every later request stops on it as well;
            // a "</page>" line is consumed.
            if (endOfFile)
                SeekToLastLine();
            return true;
        }
        if (IsElement(m_line, "<page")) {
            int32_t number = GetPageNumber(m_line);
            // Pages below n are skipped line by line; their margin and text lines are dropped
            // because found is still false.
            if (number < n)
                continue;
            started = true;
            if (number > n) {
                // Page n is not in the file; the next request starts at this page.
                SeekToLastLine();
                return true;
            }
            // A page line for n whose attributes cannot be applied, for example because the sink
            // has no current page, ends the read with false.
            if (!ReadPageAttributes(document, m_line))
                return false;
            found = m_nPageNumber == n;
        } else if (found && IsElement(m_line, "<margin")) {
            if (!ReadMargins(document, m_line))
                return false;
        } else if (found && IsElement(m_line, "<text")) {
            // A text element that fails to read does not stop the page; the result is not checked.
            ReadText(document, m_line);
        }
    }
    // Running out of lines before any end line gives false.
    return false;
}

int32_t CRtfXmlParse::GetPageNumber(std::string_view pageLine)
{
    // Only the first pnumber token counts, and without one the page is numbered 0. For example,
    // <page pnumber="3" ...> gives 3.
    int32_t number = 0;
    bool seen = false;
    std::string value;
    ForEachToken(pageLine, [&](std::string_view token) {
        if (!seen && GetAttributeId(token) == kPageNumber) {
            seen = true;
            GetAttributeValue(token, value);
            number = ParseInt32(value);
        }
    });
    return number;
}

bool CRtfXmlParse::ReadPageAttributes(CRtfXmlSink* document, std::string_view line)
{
    // Requires a current page in the sink. The pnumber is kept here for GetCurrentPageNumber and
    // ReadPage; the other geometry attributes go straight to the sink.
    if (line.empty() || !document || !document->GetCurrentPage())
        return false;
    ForEachToken(line, [&](std::string_view token) {
        switch (GetAttributeId(token)) {
        case kPageNumber: m_nPageNumber = NumberValue(token); break;
        case kPageTop: document->SetPageTop(NumberValue(token)); break;
        case kPageLeft: document->SetPageLeft(NumberValue(token)); break;
        case kPageHeight: document->SetPageHeight(NumberValue(token)); break;
        case kPageWidth: document->SetPageWidth(NumberValue(token)); break;
        case kPageRotation: document->SetPageRotation(NumberValue(token)); break;
        default: break;
        }
    });
    return true;
}

bool CRtfXmlParse::ReadMargins(CRtfXmlSink* document, std::string_view line)
{
    if (line.empty() || !document || !document->GetCurrentPage())
        return false;
    ForEachToken(line, [&](std::string_view token) {
        switch (GetAttributeId(token)) {
        case kMarginLeft: document->SetMarginLeft(NumberValue(token)); break;
        case kMarginTop: document->SetMarginTop(NumberValue(token)); break;
        case kMarginBottom: document->SetMarginBottom(NumberValue(token)); break;
        case kMarginRight: document->SetMarginRight(NumberValue(token)); break;
        default: break;
        }
    });
    return true;
}

bool CRtfXmlParse::ReadText(CRtfXmlSink* document, std::string_view line)
{
    if (line.empty() || !document)
        return false;
    auto* text = new (std::nothrow) CRtfXmlText;
    if (!text)
        return false;
    // The element keeps pointers to the document's tables, so the document must outlive it.
    text->m_pColorTable = &document->GetColorTable();
    text->m_pFontTable = &document->GetFontTable();
    const CRtfFontTable& fonts = document->GetFontTable();
    CRect& rect = text->TextRect();
    ForEachToken(line, [&](std::string_view token) {
        switch (GetAttributeId(token)) {
        case kTop: rect.top = NumberValue(token); break;
        case kLeft: rect.left = NumberValue(token); break;
        // Right and bottom are derived from the left and top read so far, so those tokens must
        // come first: left="100" then width="50" gives right 150, but width before left gives
        // right 50.
        case kWidth: rect.right = WrapAdd(rect.left, NumberValue(token)); break;
        case kHeight: rect.bottom = WrapAdd(rect.top, NumberValue(token)); break;
        case kFont: {
            // The font id selects the index, size and colour from the font table, so ReadFonts
            // must run before any page is read.
            int32_t id = NumberValue(token);
            text->m_nFontIndex = fonts.GetFontIndex(id);
            text->m_nFontSize = static_cast<uint16_t>(fonts.GetFontSize(id));
            if (const CRtfFont* font = fonts.FindFontById(id))
                text->m_nColorIndex = GetColorIndex(font->m_color);
            break;
        }
        case kDirection: text->SetDirection(NumberValue(token)); break;
        case kAngle: text->m_nAngle = NumberValue(token); break;
        default: break;
        }
    });

    // ReadTextData is false both at the end of the file and for an element without a visible
    // character; either way the element is deleted.
    if (!ReadTextData(text)) {
        delete text;
        return false;
    }
    // An element that ended up with no words is dropped, and true lets the page go on.
    if (text->m_sentence.IsEmpty()) {
        delete text;
        return true;
    }
    bool absorbed = false;
    // Refusal is not an error for the page, so true is returned whether or not the element was
    // absorbed.
    if (!document->AcceptText(text, absorbed)) {
        // An absorbed element now belongs to a line of the page.
        if (!absorbed)
            delete text;
        return true;
    }
    // The page handle is set only on an accepted element, before AddText. If AddText refuses it,
    // the element is deleted and the read of the page fails.
    text->m_page = document->GetCurrentPage();
    if (!document->AddText(text)) {
        delete text;
        return false;
    }
    return true;
}

bool CRtfXmlParse::ReadTextData(CRtfXmlText* text)
{
    // Reads the data lines after a text line up to "</text>"; a "</page>" or "</pdf2xml>" line
    // also ends it and is consumed here rather than pushed back.
    bool visible = false;
    for (;;) {
        if (!ReadLine(m_dataLine))
            return false;
        if (m_dataLine.empty())
            continue;
        if (m_dataLine.starts_with("</text>") || m_dataLine.starts_with("</page>") ||
            m_dataLine.starts_with("</pdf2xml>"))
            break;
        // Any other line inside the element is skipped.
        if (!IsElement(m_dataLine, "<data"))
            continue;
        std::string_view line = m_dataLine;
        size_t close = line.find('>', 1);
        // The content is the rest of the line after the first ">", taken as it stands.
        std::string_view content = line.substr(close + 1);
        if (content.empty()) {
            // An empty run still becomes a word, holding a single blank, but it does not make the
            // element visible.
            m_content = " ";
        } else {
            m_content = content;
            for (char c : content)
                if (!IsWhite(c)) {
                    visible = true;
                    break;
                }
        }
        // Decoded before the word is made, so the word holds plain characters with braces escaped
        // for the RTF.
        DecodeText(m_content);
        // Only the opening tag, up to and including its ">", is tokenised, so words of the content
        // are never taken for attributes.
        ReadDataAttributes(text, line.substr(0, close + 1), m_content);
    }
    // An element whose runs are all white space has nothing to show.
    return visible;
}

bool CRtfXmlParse::ReadDataAttributes(CRtfXmlText* text, std::string_view attributes, const std::string& content)
{
    if (!text || attributes.empty() || content.empty())
        return false;
    auto* word = new (std::nothrow) TRtfWord<void>(text);
    if (!word)
        return false;
    word->SetText(content);
    ForEachToken(attributes, [&](std::string_view token) {
        switch (GetAttributeId(token)) {
        // Values are narrowed by plain casts: a wSpace of 70000 keeps only its low 16 bits and
        // becomes 4464, and an hScal of 300 becomes 44.
        case kCharSpacing: word->m_nCharSpacing = static_cast<int16_t>(NumberValue(token)); break;
        case kWordSpacing: word->m_nWordSpacing = static_cast<int16_t>(NumberValue(token)); break;
        case kHorzScale: word->m_nHorzScale = static_cast<uint8_t>(NumberValue(token)); break;
        case kStyle: word->m_nStyle = static_cast<uint8_t>(NumberValue(token)); break;
        default: break; // cRise and cLeading are not kept
        }
    });
    // Every word gets the font, size and colour that the text line's font token gave the element.
    text->m_sentence.AddTail(word);
    word->m_nFontIndex = text->m_nFontIndex;
    word->m_nFontSize = text->m_nFontSize;
    word->m_nColorIndex = text->m_nColorIndex;
    return true;
}

int CRtfXmlParse::GetAttributeId(std::string_view token)
{
    if (token.empty())
        return kNoAttribute;
    // Every token of every line is looked up: only the names with its first letter are tried,
    // in their order in the list.
    for (const AttributeName* attribute : kNamesByFirstLetter[static_cast<unsigned char>(token[0])])
        if (token.starts_with(attribute->name))
            return attribute->id;
    return kNoAttribute;
}

bool CRtfXmlParse::GetAttributeValue(std::string_view token, std::string& value)
{
    value.clear();
    // False, with an empty value, only for an empty token or one made of nothing but "="; a token
    // without "=" gives true and an empty value.
    if (token.find_first_not_of('=') == std::string_view::npos)
        return false;
    size_t equals = token.find('=');
    if (equals == std::string_view::npos)
        return true;
    std::string_view rest = token.substr(equals + 1);
    size_t start = rest.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return true;
    rest = rest.substr(start, rest.find(' ', start) - start);
    // Quotation marks and ">" are dropped wherever they are, not only at the ends:
    // 'color="#ff0000">' gives #ff0000.
    for (char c : rest)
        if (c != '"' && c != '>')
            value += c;
    return true;
}

int32_t CRtfXmlParse::NumberValue(std::string_view token)
{
    // Nearly every value is a number in quotes, perhaps followed by the tag's ">". Then the
    // value is the text between them, read in place: most lines are numbers and nothing else.
    if (const size_t equals = token.find('='); equals != std::string_view::npos) {
        const std::string_view rest = token.substr(equals + 1);
        auto dropped = [](char c) { return c == '"' || c == '>'; };
        size_t first = 0;
        while (first < rest.size() && rest[first] == '"')
            ++first;
        size_t end = first;
        while (end < rest.size() && !dropped(rest[end]) && rest[end] != ' ')
            ++end;
        size_t tail = end;
        while (tail < rest.size() && dropped(rest[tail]))
            ++tail;
        // For width="250"> the number runs from index 1 to 4 and only quotes and ">" follow, so
        // "250" is parsed in place. For width="50"/> the "/" stops the tail, and the value is
        // copied instead, as "50/".
        if (tail == rest.size())
            return ParseInt32(rest.substr(first, end - first));
    }
    std::string value;
    GetAttributeValue(token, value);
    return ParseInt32(value);
}
