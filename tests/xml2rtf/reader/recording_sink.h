/*
 * Stands in for the document that the XML reader fills: it hands out its own font, colour and
 * document-info tables, logs each page geometry call as name=value text, and records the elements
 * the page files or absorbs. The sink owns every element it records and deletes them whenever
 * NewPage or its destructor clears the page, so pointers from Filed() last only until the next
 * NewPage. DumpPage turns the recorded page into text for comparing with expected output.
 */
#pragma once
#include "platform/format.h"
#include "xml2rtf/model/color_table.h"
#include "xml2rtf/model/font_table.h"
#include "xml2rtf/model/xml_text.h"
#include "xml2rtf/reader/doc_info.h"
#include "xml2rtf/reader/xml_sink.h"

#include <string>
#include <vector>

// A document for the reader that records what it is given. The page takes every element but
// those whose text begins "refuse" (refused), "absorb" (refused but kept, as a line builder
// keeps a member) and "addfail" (accepted, then not filed).
class RecordingSink : public CRtfXmlSink {
public:
    // Clear deletes the recorded elements, so nothing filed or absorbed outlives the sink.
    ~RecordingSink() override { Clear(); }

    CRtfFontTable& GetFontTable() override { return m_fonts; }
    CRtfColorTable& GetColorTable() override { return m_colors; }
    CRtfDocInfo& GetDocInfo() override { return m_info; }
    // Only compared, never reached into.
    CRtfPage* GetCurrentPage() override { return m_hasPage ? reinterpret_cast<CRtfPage*>(&m_pageToken) : nullptr; }

    // Each setter only appends to m_calls, in call order, which DumpPage prints on one "geometry"
    // line.
    void SetPageTop(int32_t v) override { Log("ptop", v); }
    void SetPageLeft(int32_t v) override { Log("pleft", v); }
    void SetPageHeight(int32_t v) override { Log("pheight", v); }
    void SetPageWidth(int32_t v) override { Log("pwidth", v); }
    void SetPageRotation(int32_t v) override { Log("protation", v); }
    void SetMarginLeft(int32_t v) override { Log("mleft", v); }
    void SetMarginTop(int32_t v) override { Log("mtop", v); }
    void SetMarginBottom(int32_t v) override { Log("mbottom", v); }
    void SetMarginRight(int32_t v) override { Log("mright", v); }

    // The choice rests on the start of the element's joined text; absorbed is only ever set to
    // true here, and an absorbed element is kept so Clear can delete it.
    bool AcceptText(CRtfXmlText* text, bool& absorbed) override
    {
        std::string words = text->GetText();
        if (words.starts_with("refuse"))
            return false;
        if (words.starts_with("absorb")) {
            absorbed = true;
            m_absorbed.push_back(text);
            return false;
        }
        return true;
    }
    // An "addfail" element is not stored, so the sink neither files nor deletes it.
    bool AddText(CRtfXmlText* text) override
    {
        if (text->GetText().starts_with("addfail"))
            return false;
        m_filed.push_back(text);
        return true;
    }

    // A new, empty page: what ReadPage fills.
    void NewPage(bool exists = true)
    {
        // Deletes the previous page's elements first; Clear sets m_hasPage false, so the flag is
        // set after it.
        Clear();
        m_hasPage = exists;
    }

    const std::vector<CRtfXmlText*>& Filed() const { return m_filed; }

    // The page's calls and elements.
    std::string DumpPage() const
    {
        std::string out;
        if (!m_calls.empty())
            out += "  geometry" + m_calls + "\n";
        for (const CRtfXmlText* text : m_filed)
            out += DumpText("text", *text);
        for (const CRtfXmlText* text : m_absorbed)
            out += DumpText("absorbed", *text);
        return out;
    }

    // Control bytes, bytes from 0x7F up, quotes and backslashes become \xHH, so a dump is plain
    // ASCII; a tab, for example, becomes \x09.
    static std::string Quoted(const std::string& bytes)
    {
        std::string out = "\"";
        for (unsigned char c : bytes) {
            if (c < 0x20 || c >= 0x7f || c == '"' || c == '\\')
                StrAppendFormat(out, "\\x%02X", c);
            else
                out += static_cast<char>(c);
        }
        return out + "\"";
    }

private:
    void Log(const char* name, int32_t value) { StrAppendFormat(m_calls, " %s=%d", name, value); }

    std::string DumpText(const char* kind, const CRtfXmlText& text) const
    {
        // tables=ok only when the element points at this sink's own font and colour tables; a word
        // line ends in element=wrong when the word's back pointer is not this element.
        const CRect& r = text.m_rcText;
        std::string out = StrFormat("  %s rect=%d,%d,%d,%d rotation=%d font=%d size=%u color=%d angle=%d page=%s tables=%s\n",
                                    kind, r.left, r.top, r.right, r.bottom, text.m_nRotation, text.m_nFontIndex,
                                    unsigned(text.m_nFontSize), text.m_nColorIndex, text.m_nAngle,
                                    text.m_page ? "set" : "none",
                                    text.m_pFontTable == &m_fonts && text.m_pColorTable == &m_colors ? "ok" : "wrong");
        for (CRtfSentence::Position p = text.m_sentence.GetHeadPosition(); p;) {
            const TRtfWord<void>* w = text.m_sentence.GetNext(p);
            StrAppendFormat(out, "    word %s cSpace=%d wSpace=%d hScal=%u style=%u font=%d size=%u color=%d%s\n",
                            Quoted(w->m_strText).c_str(), w->m_nCharSpacing, w->m_nWordSpacing,
                            unsigned(w->m_nHorzScale), unsigned(w->m_nStyle), w->m_nFontIndex, unsigned(w->m_nFontSize),
                            w->m_nColorIndex, w->m_element.Get() == &text ? "" : " element=wrong");
        }
        return out;
    }

    // Deletes both recorded lists and empties the call log; with m_hasPage false, GetCurrentPage
    // returns null until NewPage sets it again.
    void Clear()
    {
        for (CRtfXmlText* text : m_filed)
            delete text;
        for (CRtfXmlText* text : m_absorbed)
            delete text;
        m_filed.clear();
        m_absorbed.clear();
        m_calls.clear();
        m_hasPage = false;
    }

    CRtfColorTable m_colors;
    CRtfFontTable m_fonts;
    CRtfDocInfo m_info;
    bool m_hasPage = false;
    // Only its address is used: GetCurrentPage returns it, cast, as the page pointer.
    int m_pageToken = 0;
    std::string m_calls;
    std::vector<CRtfXmlText*> m_filed;
    std::vector<CRtfXmlText*> m_absorbed;
};
