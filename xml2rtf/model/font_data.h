#pragma once
#include <cstdint>
#include <string>
#include <string_view>

template <class = void>
class TRtfFontBase;
template <class = void>
class TRtfFontData;

// A font name with a number; what they mean is up to the derived class.
template <>
class TRtfFontBase<void> {
public:
    TRtfFontBase() = default;
    virtual ~TRtfFontBase() = default;

    std::string GetName() const { return m_strName; }

    std::string m_strName;
    int32_t m_nNumber = 0;
};

// One entry of the RTF font table: an installed face (the name) and its RTF font number, which
// is its position in the table.
template <>
class TRtfFontData<void> : public TRtfFontBase<void> {
public:
    TRtfFontData() = default;
    ~TRtfFontData() override = default;

    // Finds an installed face for the font name, directly or through the font map, and makes
    // it the entry's name; the name stays as it was when none is found.
    virtual bool ResolveFace(std::string_view fontName);
};
