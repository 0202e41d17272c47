#pragma once
#include "xml2rtf/base/safe_list.h"
#include "xml2rtf/model/font.h"
#include "xml2rtf/model/font_data.h"

#include <cstdint>
#include <string_view>

// The document's fonts: the RTF font table entries (this list, in RTF font number order, one
// per distinct installed face) and the fontspec lines of the pdf2xml file (m_fonts, in
// reading order), each pointing at the entry it uses. Entry 0, the default font, is made for
// "Times New Roman". The table owns both.
class CRtfFontTable : public TSafeList<TRtfFontData<void>> {
public:
    using FontList = TSafeList<CRtfFont>;

    CRtfFontTable();
    ~CRtfFontTable() override;

    bool SetDefaultFont(std::string_view face);

    // Takes the fontspec and gives it an entry: the entry of an earlier
    // fontspec of the same name, else the entry of the face its name or alternate
    // resolves to (shared by every font of that face), else entry 0. Empty for no font, or when
    // no entry can be made (the font is then not kept).
    Position AddFont(CRtfFont* font);

    // The entry of the first fontspec, in reading order, named exactly so.
    Position FindByAlias(std::string_view fontName) const;
    // The first entry whose face equals the name, letters compared without case.
    Position FindByFace(std::string_view face) const;
    Position GetDefaultEntry() const { return GetHeadPosition(); }

    CRtfFont* FindFontById(int32_t id) const;
    TRtfFontData<void>* FindEntryById(int32_t id) const;
    // The RTF font number of the fontspec with that id; 0 when there is none.
    int32_t GetFontIndex(int32_t id) const;
    // The size of the fontspec with that id; 10 when there is none.
    int32_t GetFontSize(int32_t id) const;
    // The entry with that RTF font number.
    TRtfFontData<void>* FindByIndex(int32_t index) const;

    FontList m_fonts;
};
