/*
 * Tests CRtfXmlText::GetRotatedGeometry, which turns a rotated element's text rect into a shape
 * box in twips and records the last placed element's angle, box and raw top in the global
 * g_rotatedText. Each Step adds one element through the fixture's Add and checks both the box and
 * what is remembered. A sequence starts from a cleared g_rotatedText, so its later steps see the
 * earlier ones. A following steep element in the same column is placed against the previous box;
 * in the other cases each element keeps its own place. CRtfPage::WriteRotatedTexts restarts
 * placement for each page, while direct calls carry it over.
 */
#include "tests/xml2rtf/rtf/rotated_text_fixture.h"
#include "xml2rtf/layout/line_builder.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace {

// One element after another, from a cleared placement: each box, and what is remembered after it.
struct Step {
    // rotation is the element's turn and angle its own angle value; prevAngle, prevBox and
    // prevRawTop are what g_rotatedText holds after the step.
    int32_t rotation;
    int32_t angle;
    CRect text;
    CRect box;
    int32_t prevAngle;
    CRect prevBox;
    int32_t prevRawTop;
};

struct Sequence {
    // A named run of steps, checked in order against one shared placement.
    const char* name;
    std::vector<Step> steps;
};

// A steep element turned by 90: 20 wide, 300 high at (100, 400).
constexpr CRect kSteep(100, 400, 120, 700);
// The box kSteep gets when alone with left margin 20: 4099 wide, the twips of the text's 300
// height, and 300 high.
constexpr CRect kSteepBox(-888, 5193, 3211, 5493);

class RotatedGeometryTest : public RotatedTextTest {};

TEST_F(RotatedGeometryTest, BoxesAndPlacement)
{
    // In "goes above", the second box's bottom 5193 is the first box's top, and its own raw top
    // 3689 is remembered; with the same raw top 5193 it stays put. An element in another column
    // keeps top 3689, the same as its raw top. A left edge equal to the previous right edge, 3211,
    // already counts as another column. At angle 60 the box shifts by +151 and -260 and keeps its
    // size.
    const Sequence sequences[] = {
        {"steep 90 alone", {{90, 90, kSteep, kSteepBox, 90, kSteepBox, 5193}}},
        {"steep 90 goes above the previous box when its raw top differs",
         {{90, 90, kSteep, kSteepBox, 90, kSteepBox, 5193},
          {90, 90, CRect(200, 300, 230, 500), CRect(1229, 4756, 3962, 5193), 90, CRect(1229, 4756, 3962, 5193), 3689}}},
        {"steep 90 with the same raw top stays",
         {{90, 90, kSteep, kSteepBox, 90, kSteepBox, 5193},
          {90, 90, CRect(300, 390, 310, 600), CRect(2521, 5193, 5390, 5356), 90, CRect(2521, 5193, 5390, 5356), 5193}}},
        {"angle 60 lies up and to the right of the previous centre",
         {{90, 90, kSteep, kSteepBox, 90, kSteepBox, 5193},
          {90, 60, kSteep, CRect(-737, 4933, 3360, 5233), 60, CRect(-737, 4933, 3360, 5233), 5193}}},
        {"flat 90 scales its top and bottom and is never moved",
         {{90, 90, kSteep, kSteepBox, 90, kSteepBox, 5193},
          {90, 30, kSteep, CRect(1366, 4755, 1639, 8322), 30, CRect(1366, 4755, 1639, 8322), 4755}}},
        // The extraction writes Angle 0: a 90 element with it is steep, and followed as such.
        {"angle 0 on a 90 element is steep", {{90, 0, kSteep, kSteepBox, 90, kSteepBox, 5193}}},
        {"angle 0 on a 90 element follows and is followed as angle 90",
         {{90, 90, kSteep, kSteepBox, 90, kSteepBox, 5193},
          {90, 0, kSteep, kSteepBox, 90, kSteepBox, 5193},
          {90, 0, CRect(200, 300, 230, 500), CRect(1229, 4756, 3962, 5193), 90, CRect(1229, 4756, 3962, 5193), 3689}}},
        // Only text of the same column continues the previous: elsewhere it keeps its place.
        {"steep 90 in another column stays at its place",
         {{90, 90, kSteep, kSteepBox, 90, kSteepBox, 5193},
          {90, 90, CRect(400, 300, 430, 500), CRect(3963, 3689, 6696, 4126), 90, CRect(3963, 3689, 6696, 4126), 3689}}},
        {"steep 90 that starts where the previous box ends is another column",
         {{90, 90, kSteep, kSteepBox, 90, kSteepBox, 5193},
          {90, 90, CRect(345, 300, 375, 500), CRect(3211, 3689, 5944, 4126), 90, CRect(3211, 3689, 5944, 4126), 3689}}},
        {"270 in another column stays at its place",
         {{270, 270, CRect(50, 100, 62, 300), CRect(683, 1366, 3443, 1622), 270, CRect(683, 1366, 3443, 1622), 1366},
          {270, 0, CRect(300, 320, 312, 500), CRect(4099, 4373, 4263, 6833), 0, CRect(4099, 4373, 4263, 6833), 4373}}},
        {"an angle beyond 90 has no box but is remembered",
         {{90, 120, kSteep, CRect(), 120, CRect(), 0}}},
        {"270 follows the previous box along its angle, pi being 3.14",
         {{270, 270, CRect(50, 100, 62, 300), CRect(683, 1366, 3443, 1622), 270, CRect(683, 1366, 3443, 1622), 1366},
          {270, 0, CRect(50, 320, 62, 500), CRect(3442, 265, 3606, 2725), 0, CRect(3442, 265, 3606, 2725), 4373}}},
        // Text turned by 270 is steep for angles 270 to 314 (and -89 to -46).
        {"270 at angle 314 is steep",
         {{270, 314, CRect(50, 100, 62, 300), CRect(683, 1366, 3443, 1622), 314, CRect(683, 1366, 3443, 1622), 1366}}},
        {"270 at angle 315 is not",
         {{270, 315, CRect(50, 100, 62, 300), CRect(683, 1366, 847, 4099), 315, CRect(683, 1366, 847, 4099), 1366}}},
        {"270 at angle -46 is steep",
         {{270, -46, CRect(50, 100, 62, 300), CRect(683, 1366, 3443, 1622), -46, CRect(683, 1366, 3443, 1622), 1366}}},
        {"270 at angle -45 is not",
         {{270, -45, CRect(50, 100, 62, 300), CRect(683, 1366, 847, 4099), -45, CRect(683, 1366, 847, 4099), 1366}}},
        {"180 reaches two and a half widths left of the text, less the margin",
         {{180, 0, CRect(500, 100, 600, 120), CRect(3143, 1366, 6559, 1639), 0, CRect(), 0}}},
        {"180 is not remembered",
         {{90, 90, kSteep, kSteepBox, 90, kSteepBox, 5193},
          {180, 0, CRect(500, 100, 600, 120), CRect(3143, 1366, 6559, 1639), 90, kSteepBox, 5193}}},
        {"unrotated text has no box", {{0, 90, kSteep, CRect(), 0, CRect(), 0}}},
    };
    // Every expected box assumes a left margin of 20.
    m_page.m_rcMargins.left = 20;
    for (const Sequence& run : sequences) {
        // Cleared per sequence, so no sequence sees another's last element.
        g_rotatedText = {};
        for (size_t i = 0; i < run.steps.size(); ++i) {
            const Step& step = run.steps[i];
            CRtfXmlText* text = Add(step.rotation, step.angle, step.text);
            EXPECT_EQ(text->GetRotatedGeometry(), step.box) << run.name << ", step " << i;
            EXPECT_EQ(g_rotatedText.m_nPrevAngle, step.prevAngle) << run.name << ", step " << i;
            EXPECT_EQ(g_rotatedText.m_rcPrevBox, step.prevBox) << run.name << ", step " << i;
            EXPECT_EQ(g_rotatedText.m_nPrevRawTop, step.prevRawTop) << run.name << ", step " << i;
        }
    }
}

// Rotated text is placed on the page as displayed: a turned page changes nothing.
TEST_F(RotatedGeometryTest, TurnedPagesPlaceAsUnturnedOnesAndNothingWithoutAPage)
{
    m_page.m_rcMargins.left = 20;
    for (int32_t rotation : {90, 180, 270}) {
        // Each comparison starts from a cleared placement, so only the page's rotation differs
        // from the unturned case.
        m_page.m_nRotation = 0;
        g_rotatedText = {};
        const CRect unturned = Add(rotation, 90, kSteep)->GetRotatedGeometry();
        ASSERT_FALSE(unturned.IsEmpty()) << rotation;
        for (int32_t pageRotation : {90, 180, 270}) {
            m_page.m_nRotation = pageRotation;
            g_rotatedText = {};
            EXPECT_EQ(Add(rotation, 90, kSteep)->GetRotatedGeometry(), unturned) << pageRotation << " " << rotation;
        }
    }
    g_rotatedText = {};
    // An element without a page gets an empty box and leaves the remembered angle at its cleared
    // 0.
    CRtfXmlText* orphan = Add(90, 90, kSteep);
    orphan->m_page = nullptr;
    EXPECT_EQ(orphan->GetRotatedGeometry(), CRect());
    EXPECT_EQ(g_rotatedText.m_nPrevAngle, 0);
}

// The page writer lays each page's rotated texts out afresh: the second of two steep elements
// goes above the first on one page, but not when the first was on the page before.
TEST_F(RotatedGeometryTest, EachPageStartsItsPlacementAfresh)
{
    const auto steep = [](const CRect& box) {
        auto* text = new CRtfXmlText;
        text->SetTextRect(box);
        text->m_nRotation = 90;
        auto* word = new TRtfWord<void>(text);
        word->SetText("Up");
        text->m_sentence.AddTail(word);
        return text;
    };
    const auto write = [](CRtfPage& page, std::initializer_list<CRtfXmlText*> texts) {
        page.m_pLineBuilder = new CRtfLineBuilder;
        for (CRtfXmlText* text : texts)
            page.m_pLineBuilder->RotatedTexts.AddTail(text);
        // The page's new line builder takes the texts; WriteRotatedTexts returns the shapes' RTF.
        return page.WriteRotatedTexts();
    };
    // above is where the second element goes directly above the first, as in BoxesAndPlacement;
    // own is where it sits with nothing before it.
    const std::string above = "\\shpleft1229\\shptop4756\\shpright3962\\shpbottom5193\\";
    const std::string own = "\\shpleft1229\\shptop3689\\shpright3962\\shpbottom4126\\";
    CRtfPage one(nullptr, 1);
    const std::string both = write(one, {steep(kSteep), steep(CRect(200, 300, 230, 500))});
    EXPECT_NE(both.find(above), std::string::npos) << both;
    CRtfPage two(nullptr, 2);
    // g_rotatedText is not cleared between the two pages, so finding own here shows that
    // WriteRotatedTexts resets placement. Page one used shape ids 1 and 2, so this shape is 3.
    const std::string next = write(two, {steep(CRect(200, 300, 230, 500))});
    EXPECT_NE(next.find(own), std::string::npos) << next;
    EXPECT_NE(next.find("\\shplid3\n"), std::string::npos) << "the shape numbers go on";
}

TEST_F(RotatedGeometryTest, PlacementCarriesOverToTheNextPage)
{
    // Without WriteRotatedTexts nothing clears the placement: an element on another page still
    // goes above the previous page's box.
    EXPECT_EQ(Add(90, 90, kSteep)->GetRotatedGeometry(), kSteepBox);
    CRtfPage next(nullptr, 2);
    CRtfXmlText* text = Add(90, 90, CRect(200, 300, 230, 500));
    text->m_page = &next;
    EXPECT_EQ(text->GetRotatedGeometry(), CRect(1229, 4756, 3962, 5193));
}

} // namespace
