/*
 * Builds the RTF font table. AddFont gives each fontspec an entry in this order: the entry of an
 * earlier fontspec of the same name; else an entry for the installed face its name or alternate
 * resolves to, shared with any entry of that face; else entry 0. Lookups by fontspec id walk
 * m_fonts, and lookups by RTF number walk the entries.
 */
#include "xml2rtf/model/font_table.h"

#include "platform/ascii_case.h"

#include <new>

CRtfFontTable::CRtfFontTable()
{
    SetDefaultFont("Times New Roman");
}

CRtfFontTable::~CRtfFontTable()
{
    for (FontList::Position position = m_fonts.GetHeadPosition(); position;)
        delete m_fonts.GetNext(position);
    for (Position position = GetHeadPosition(); position;)
        delete GetNext(position);
}

bool CRtfFontTable::SetDefaultFont(std::string_view face)
{
    if (face.empty())
        return false;
    // Entry 0 already exists: it is resolved again in place, and on failure it keeps its old face.
    if (!IsEmpty())
        return GetHead()->ResolveFace(face);
    auto* entry = new (std::nothrow) TRtfFontData<void>;
    if (!entry)
        return false;
    // Entry 0 exists whatever the outcome: unresolved, it has an empty face.
    bool resolved = entry->ResolveFace(face);
    AddTail(entry);
    return resolved;
}

CRtfFontTable::Position CRtfFontTable::AddFont(CRtfFont* font)
{
    if (!font)
        return {};
    Position shared = FindByAlias(font->m_strName);
    // Listed even when sharing, so FindByAlias and FindFontById find it; each later return path
    // either keeps it listed or unlinks it.
    FontList::Position fontPosition = m_fonts.AddTail(font);
    if (shared) {
        font->m_entry = shared;
        return shared;
    }

    auto* entry = new (std::nothrow) TRtfFontData<void>;
    if (!entry) {
        m_fonts.Unlink(fontPosition);
        return {};
    }
    bool resolved = entry->ResolveFace(font->m_strName);
    // The alternate is tried only when the main name finds no face.
    if (!resolved && !font->m_strAlternate.empty())
        resolved = entry->ResolveFace(font->m_strAlternate);
    if (!resolved) {
        delete entry;
        font->m_entry = GetDefaultEntry();
        // Without entry 0 the caller gives the font up: it must not stay listed here.
        if (!font->m_entry)
            m_fonts.Unlink(fontPosition);
        return font->m_entry;
    }
    // Names that resolve to one face share an entry: if names A and B both resolve to face F, the
    // second fontspec gets the first one's entry and the new entry is deleted.
    if (Position same = FindByFace(entry->m_strName)) {
        delete entry;
        font->m_entry = same;
        return same;
    }
    // Numbered by count, so numbers equal list positions: with entries 0 and 1 present, the new
    // one is 2.
    entry->m_nNumber = GetCount();
    font->m_entry = AddTail(entry);
    return font->m_entry;
}

CRtfFontTable::Position CRtfFontTable::FindByAlias(std::string_view fontName) const
{
    if (fontName.empty())
        return {};
    for (FontList::Position position = m_fonts.GetHeadPosition(); position;) {
        const CRtfFont* font = m_fonts.GetNext(position);
        // Exact, case-sensitive comparison, unlike FindByFace.
        if (font->m_strName == fontName)
            return font->m_entry;
    }
    return {};
}

CRtfFontTable::Position CRtfFontTable::FindByFace(std::string_view face) const
{
    for (Position position = GetHeadPosition(); position;) {
        Position found = position;
        if (EqualsNoCase(GetNext(position)->m_strName, face))
            return found;
    }
    return {};
}

CRtfFont* CRtfFontTable::FindFontById(int32_t id) const
{
    for (FontList::Position position = m_fonts.GetHeadPosition(); position;) {
        CRtfFont* font = m_fonts.GetNext(position);
        if (font->m_nNumber == id)
            return font;
    }
    return nullptr;
}

TRtfFontData<void>* CRtfFontTable::FindEntryById(int32_t id) const
{
    const CRtfFont* font = FindFontById(id);
    // A fontspec without an entry gives null, as does an unknown id.
    return font && font->m_entry ? font->m_entry.Get()->data : nullptr;
}

int32_t CRtfFontTable::GetFontIndex(int32_t id) const
{
    const TRtfFontData<void>* entry = FindEntryById(id);
    return entry ? entry->m_nNumber : 0;
}

int32_t CRtfFontTable::GetFontSize(int32_t id) const
{
    const CRtfFont* font = FindFontById(id);
    // A size of 0 falls back to 10, the same as a missing fontspec.
    return font && font->m_nSize != 0 ? font->m_nSize : 10;
}

TRtfFontData<void>* CRtfFontTable::FindByIndex(int32_t index) const
{
    for (Position position = GetHeadPosition(); position;) {
        TRtfFontData<void>* entry = GetNext(position);
        if (entry->m_nNumber == index)
            return entry;
    }
    return nullptr;
}
