/*
 * Writes the frame of a document's RTF file: the header when it opens and the closing brace when
 * it is closed. The constructor opens the file only when it gets a document handle, and it writes
 * the header straight away. Every write goes through WriteString, which refuses once the file is
 * no longer open. The header is made of the character set, then a font table whose entries get a
 * family keyword looked up by lower-case face name, then the colour table, the information group
 * and the view settings. Close writes the final brace once, and the destructor calls it.
 */
#include "xml2rtf/rtf/rtf_file.h"

#include "platform/ascii_case.h"
#include "platform/format.h"
#include "xml2rtf/rtf/document.h"

namespace {

// Face names (lower case) with the font family keyword RTF readers choose a substitute by.
constexpr struct {
    const char* face;
    const char* keyword;
} kFamilies[] = {
    {"times new roman", "\\froman"}, {"palatino", "\\froman"},
    {"symbol", "\\ftech"},           {"wingdings", "\\ftech"},
    {"wingdings 2", "\\ftech"},      {"wingdings 3", "\\ftech"},
    {"old english", "\\fdecor"},     {"itc zapf", "\\fdecor"},
    {"zapf itc", "\\fdecor"},        {"courier", "\\fmodern"},
    {"pica", "\\fmodern"},           {"serif", "\\fserif"},
    {"helvetica", "\\fswiss"},       {"arial", "\\fswiss"},
    {"trebuchetms", "\\fswiss"},     {"cursive", "\\fscript"},
    {"miriam", "\\fbidi"},
};

// A value of the information group: backslashes and braces are escaped.
void AppendInfoGroup(std::string& out, const char* keyword, const std::string& value)
{
    // An empty value writes no group, so FormatInfo can tell from an empty result that the whole
    // information group is left out.
    if (value.empty())
        return;
    out += "{\\";
    out += keyword;
    out += ' ';
    for (char c : value) {
        if (c == '\\' || c == '{' || c == '}')
            out += '\\';
        out += c;
    }
    out += '}';
}

} // namespace

CRtfFile::CRtfFile(TSafeHandle<CRtfDocument> document, const std::string& path)
{
    if (!document)
        return;
    m_document = document;
    m_bOpen = m_file.Open(path, CTextFile::Mode::Replace);
    // The && skips the header when the open failed, leaving m_bHeaderWritten false.
    m_bHeaderWritten = m_bOpen && WriteHeader();
}

CRtfFile::~CRtfFile()
{
    Close();
}

bool CRtfFile::WriteHeader()
{
    if (!m_document)
        return false;
    std::string header = StrFormat("{\\rtf\\ansi\\deff%u\\ansicpg%u\n", 0u, 1252u);
    header += FormatFontTable();
    header += FormatColorTable();
    header += FormatInfo();
    header += "\\jexpand\\viewkind1\\viewscale100\n";
    return WriteString(header);
}

bool CRtfFile::WriteString(std::string_view text)
{
    if (!m_bOpen)
        return false;
    m_file.WriteString(text);
    // HasError reports any failure since the file was opened, so this turns false after one bad
    // write even if this write itself succeeded.
    return !m_file.HasError();
}

bool CRtfFile::Close()
{
    if (!m_bOpen)
        return true;
    const bool written = WriteString("}");
    // m_bOpen is cleared before the close, so a later Close or the destructor returns true without
    // writing a second brace, even when this write failed.
    m_bOpen = false;
    const bool closed = m_file.Close();
    return written && closed;
}

std::string CRtfFile::FormatFontTable()
{
    // The map is rebuilt on every call, and emplace keeps an entry that is already there.
    m_familyMap.clear();
    for (const auto& family : kFamilies)
        m_familyMap.emplace(family.face, family.keyword);

    std::string table = "{\\fonttbl\n";
    const CRtfFontTable& fonts = m_document->m_fontTable;
    for (CRtfFontTable::Position p = fonts.GetHeadPosition(); p;) {
        const TRtfFontData<void>* entry = fonts.GetNext(p);
        auto family = m_familyMap.find(LowerAscii(entry->m_strName));
        // For example, font 3 named "Arial" lower-cases to "arial" and gives "{\f3\fswiss
        // Arial;}", while a face not in the list gets no keyword, as in "{\f4 Foo;}".
        StrAppendFormat(table, "{\\f%u%s %s;", static_cast<unsigned>(entry->m_nNumber),
                        family != m_familyMap.end() ? family->second.c_str() : "", entry->m_strName.c_str());
        table += '}';
    }
    table += "}\n";
    return table;
}

std::string CRtfFile::FormatColorTable() const
{
    std::string table = "{\\colortbl";
    const CRtfColorTable& colors = m_document->m_colorTable;
    for (CRtfColorTable::Position p = colors.GetHeadPosition(); p;) {
        const RtfColorData* color = colors.GetNext(p);
        StrAppendFormat(table, "\\red%u\\green%u\\blue%u;", unsigned{color->m_red}, unsigned{color->m_green},
                        unsigned{color->m_blue});
    }
    table += "}\n";
    return table;
}

std::string CRtfFile::FormatInfo() const
{
    const CRtfDocInfo& info = m_document->m_docInfo;
    std::string groups;
    AppendInfoGroup(groups, "author", info.m_strAuthor);
    AppendInfoGroup(groups, "subject", info.m_strSubject);
    AppendInfoGroup(groups, "operator", info.m_strKeywords);
    if (groups.empty())
        return groups;
    return "{\\info" + groups + "}\n";
}
