#include "tests/xml2rtf/font_environment.h"
#include "xml2rtf/model/font_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Faces(const CRtfFontTable& table)
{
    std::vector<std::string> faces;
    int number = 0;
    for (CRtfFontTable::Position p = table.GetHeadPosition(); p;) {
        const TRtfFontData<void>* entry = table.GetNext(p);
        EXPECT_EQ(entry->m_nNumber, number++);
        faces.push_back(entry->m_strName);
    }
    return faces;
}

// Adds a fontspec with that id and name (and alternate); the RTF font number it uses.
int32_t Add(CRtfFontTable& table, int32_t id, const char* name, const char* alternate = "")
{
    auto* font = new CRtfFont;
    font->m_nNumber = id;
    font->SetName(name);
    font->SetAlternate(alternate);
    CRtfFontTable::Position entry = table.AddFont(font);
    EXPECT_TRUE(entry) << name;
    EXPECT_EQ(font->m_entry, entry);
    return entry ? entry.Get()->data->m_nNumber : -1;
}

TEST(FontTable, EntryZeroIsTimesNewRoman)
{
    FontEnvironment env({"Times New Roman", "Arial"});
    CRtfFontTable table;
    EXPECT_EQ(Faces(table), std::vector<std::string>{"Times New Roman"});
    EXPECT_EQ(table.GetDefaultEntry(), table.GetHeadPosition());
    EXPECT_FALSE(table.SetDefaultFont(""));
    EXPECT_EQ(table.AddFont(nullptr), CRtfFontTable::Position());
}

TEST(FontTable, FontsShareEntriesByNameAndByFace)
{
    FontEnvironment env({"Times New Roman", "Arial-Bold", "Courier New"});
    env.SetMapLines("CourierNewPSMT=Courier New\nGhost=Not Installed\n");
    CRtfFontTable table;

    EXPECT_EQ(Add(table, 0, "Arial-Bold"), 1);
    EXPECT_EQ(Add(table, 1, "Arial-Bold"), 1);     // same name: same entry, not resolved again
    EXPECT_EQ(Add(table, 2, "arial-bold"), 1);     // resolved on its own, to the same face
    EXPECT_EQ(Add(table, 3, "times new roman"), 0); // the face of entry 0
    EXPECT_EQ(Add(table, 4, ""), 0);               // nothing to resolve
    EXPECT_EQ(Add(table, 5, "Calibri"), 0);        // not installed, not mapped
    EXPECT_EQ(Add(table, 6, "Ghost"), 0);          // mapped to a face that is not installed
    EXPECT_EQ(Add(table, 7, "CourierNewPSMT"), 2); // through the font map
    EXPECT_EQ(Add(table, 8, "Unknown", "courier new"), 2); // through the alternate

    EXPECT_EQ(Faces(table), (std::vector<std::string>{"Times New Roman", "Arial-Bold", "Courier New"}));
    EXPECT_EQ(table.m_fonts.GetCount(), 9);
}

TEST(FontTable, LookupsById)
{
    FontEnvironment env({"Times New Roman", "Arial"});
    CRtfFontTable table;
    Add(table, 7, "Arial");
    table.FindFontById(7)->SetSize(14);
    Add(table, 3, "Nothing");
    Add(table, 7, "Times New Roman"); // a second id 7 is never found

    EXPECT_EQ(table.FindFontById(7)->m_strName, "Arial");
    EXPECT_EQ(table.GetFontIndex(7), 1);
    EXPECT_EQ(table.GetFontSize(7), 14);
    EXPECT_EQ(table.GetFontIndex(3), 0);
    EXPECT_EQ(table.GetFontSize(3), 10);
    // An id no fontspec has.
    EXPECT_EQ(table.FindFontById(99), nullptr);
    EXPECT_EQ(table.FindEntryById(99), nullptr);
    EXPECT_EQ(table.GetFontIndex(99), 0);
    EXPECT_EQ(table.GetFontSize(99), 10);

    EXPECT_EQ(table.FindByIndex(1)->m_strName, "Arial");
    EXPECT_EQ(table.FindByIndex(2), nullptr);
    EXPECT_EQ(table.FindByFace("ARIAL"), table.FindByAlias("Arial"));
    EXPECT_FALSE(table.FindByAlias("arial")); // names compare byte for byte
    EXPECT_FALSE(table.FindByAlias(""));
}

TEST(FontTable, WithoutTimesNewRomanEntryZeroHasNoFace)
{
    FontEnvironment env({"Arial"});
    CRtfFontTable table;
    EXPECT_EQ(Faces(table), std::vector<std::string>{""});
    EXPECT_EQ(Add(table, 0, "Missing"), 0);
    EXPECT_EQ(Add(table, 1, "Arial"), 1);
    EXPECT_EQ(Faces(table), (std::vector<std::string>{"", "Arial"}));
}

} // namespace
