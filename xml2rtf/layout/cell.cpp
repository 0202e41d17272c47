#include "xml2rtf/layout/cell.h"

#include "platform/format.h"
#include "platform/wrap_int.h"
#include "xml2rtf/base/units.h"
#include "xml2rtf/layout/font_fit.h"
#include "xml2rtf/layout/paragraphs.h"
#include "xml2rtf/model/xml_text.h"
#include "xml2rtf/rtf/page.h"

#include <string_view>

namespace {

// Room the member cell keeps beyond its pieces, in pdf2xml units.
constexpr int32_t kMemberCellSlack = 10;

unsigned Twips(int32_t units)
{
    return static_cast<uint32_t>(XmlToTwips(units));
}

// One paragraph inside a cell, of exactly that line height. A negative height (a group whose
// box lies above the line's top) is written "\sl0", since "\sl--n" would show as text.
void AppendCellParagraph(std::string& out, int32_t height, std::string_view text)
{
    out += "\\pard\\li0\\ri0";
    if (height < 0)
        out += "\\sl0";
    else
        StrAppendFormat(out, "\\sl-%d", XmlToTwips(height));
    out += "\\widctlpar\\intbl ";
    out += text;
}

void AppendCell(std::string& out, int32_t width, int32_t right, std::string_view paragraphs)
{
    StrAppendFormat(out,
                    "\\clvertalt\\clbrdrt\\brdrnone\\clbrdrl\\brdrnone\\clbrdrb\\brdrnone\\clbrdrr\\brdrnone"
                    "\\cltxlrtb\\clNoWrap\\clftsWidth3\\clwWidth%u\\clpadt0\\clpadr0\\clpadft3\\clpadfr3\\cellx%u ",
                    Twips(width), Twips(right));
    out += paragraphs;
    out += "\\cell";
}

} // namespace

CRtfCell::CRtfCell(TSafeHandle<CRtfXmlText> line)
{
    if (!line || !line->m_members || line->m_members->GetCount() < 2)
        return;
    m_nStartY = line->m_nParagraphTop;
    m_texts.AddTail(line.Get());
    m_texts.AddTail(*line->m_members.Get());

    // The piece of least height, the last one on ties.
    m_mainText = line;
    for (DebugRtfXmlTextList::Position p = line->m_members->GetHeadPosition(); p;) {
        CRtfXmlText* member = line->m_members->GetNext(p);
        if (m_mainText->m_rcText.Height() >= member->m_rcText.Height())
            m_mainText = member;
    }

    for (DebugRtfXmlTextList::Position p = m_texts.GetHeadPosition(); p;) {
        CRtfXmlText* text = m_texts.GetNext(p);
        if (text == m_mainText.Get())
            continue;
        if (m_groups.IsEmpty() || !m_groups.GetTail()->TryAddText(text)) {
            auto* group = new CRtfParagraphs(text);
            // A joined piece has no layout rectangle of its own: its group starts from its box,
            // so that pieces side by side share a paragraph and heights count from real edges.
            if (group->Rect().IsEmpty())
                group->Rect() = text->m_rcText;
            m_groups.AddTail(group);
        }
        m_rcMembers = CRect::Union(m_rcMembers, text->m_rcText);
    }
}

CRtfCell::~CRtfCell()
{
    for (TSafeList<CRtfParagraphs>::Position p = m_groups.GetHeadPosition(); p;)
        delete m_groups.GetNext(p);
}

bool CRtfCell::MainTextInsideMembers() const
{
    if (!m_mainText)
        return false;
    const int32_t left = m_mainText->m_rcText.left;
    return m_rcMembers.left < left && left < m_rcMembers.right;
}

std::string CRtfCell::Write()
{
    if (!m_mainText)
        return {};
    CRtfXmlText& main = *m_mainText;
    if (main.m_page)
        ShrinkWordsToWidth(main.m_page->m_pFontTable, main);

    const CRect t = main.m_rcText;
    CRect members = m_rcMembers;
    std::string mainCell;
    std::string paragraph;
    AppendCellParagraph(paragraph, WrapSub(t.bottom, m_nStartY), main.m_sentence.GetRtf(0, false));
    AppendCell(mainCell, t.Width(), t.right, paragraph);

    const bool mainFirst = t.left <= members.left;
    const bool mainLast = !mainFirst && t.left >= members.right;
    if (mainLast)
        members.right = WrapAdd(WrapSub(t.left, members.left), kMemberCellSlack);

    std::string paragraphs;
    int32_t y = m_nStartY;
    for (TSafeList<CRtfParagraphs>::Position p = m_groups.GetHeadPosition(); p;) {
        const CRtfParagraphs* group = m_groups.GetNext(p);
        AppendCellParagraph(paragraphs, WrapSub(group->Rect().bottom, y), group->GetText());
        if (p)
            paragraphs += "\\par";
        y = group->Rect().bottom;
    }
    std::string memberCell;
    AppendCell(memberCell, WrapAdd(members.Width(), kMemberCellSlack), members.right, paragraphs);

    if (mainFirst)
        return mainCell + memberCell;
    if (mainLast)
        return memberCell + mainCell;
    return memberCell;
}

bool WriteStackedRow(CRtfXmlText& line, std::string& row)
{
    if (!line.IsStacked())
        return false;
    CRtfCell cell(&line);
    // A main text inside the other pieces' span would get no cell and be lost: such a line is
    // written as pieces instead.
    if (cell.m_groups.GetCount() < 2 || cell.MainTextInsideMembers())
        return false;
    line.m_nFlags |= CRtfXmlText::kTableRow;
    row = cell.Write();
    return true;
}
