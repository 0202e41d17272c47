/*
 * Maps a text element's direction code to a rotation, frees its member list, and builds the order
 * the line writer uses: it gathers the unplaced members, can mark them placed, sorts them by left
 * edge and slots the line itself in among them.
 */
#include "xml2rtf/model/xml_text.h"

#include <algorithm>

CRtfXmlText::CRtfXmlText()
{
    TClassIdentity<CRtfXmlText>::Record();
}

CRtfXmlText::~CRtfXmlText()
{
    delete m_members.Get();
}

void CRtfXmlText::SetDirection(int32_t direction)
{
    switch (direction) {
    case 2: m_nRotation = 180; break;
    case 3: m_nRotation = 270; break;
    case 4: m_nRotation = 90; break;
    default: m_nRotation = 0; break;
    }
}

std::vector<CRtfXmlText*> CRtfXmlText::PiecesLeftToRight(bool place)
{
    // Lefts compared unsigned; members with equal lefts keep their order and the line itself
    // follows them.
    auto left = [](const CRtfXmlText* piece) { return static_cast<uint32_t>(piece->m_rcText.left); };
    std::vector<CRtfXmlText*> pieces;
    if (DebugRtfXmlTextList* members = m_members.Get()) {
        // Room for every member plus the line, so the insert below needs no new allocation.
        pieces.reserve(static_cast<size_t>(members->GetCount()) + 1);
        for (DebugRtfXmlTextList::Position position = members->GetHeadPosition(); position;) {
            CRtfXmlText* member = members->GetNext(position);
            // Because placed members are skipped, a second call with place set returns only the
            // line itself; the line's own flags are never changed here.
            if (member && !(member->m_nFlags & kPlaced)) {
                if (place)
                    member->m_nFlags |= kPlaced;
                pieces.push_back(member);
            }
        }
    }
    std::stable_sort(pieces.begin(), pieces.end(),
                     [&](const CRtfXmlText* a, const CRtfXmlText* b) { return left(a) < left(b); });
    // With member lefts 10, 30, 30, 50 and the line at 30, the first greater left is 50, so the
    // line becomes the fourth piece.
    auto after = std::find_if(pieces.begin(), pieces.end(), [&](const CRtfXmlText* p) { return left(p) > left(this); });
    pieces.insert(after, this);
    return pieces;
}
