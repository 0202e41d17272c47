/*
 * Writes drawing markup into a DOCX body and reads it back by XPath. The cases are a picture
 * anchored to the page, a freeform shape with custom geometry and its paint, bare path markup, and
 * a text box that may be rotated. Each drawing is found under the same anchor path.
 */
#include "tests/xml2rtf/docx/docx_markup.h"
#include "xml2rtf/docx/drawing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kAnchor = "//w:drawing/wp:anchor";

TEST(DocxDrawing, APictureFloatsOnThePageAtItsBoxInEmu)
{
    // The box is in twips, at 635 EMU per twip. Left 100 gives 63500, top 200 gives 127000, width
    // 1000 gives 635000, and height 500 gives 317500.
    const DocxAnchor anchor{.box = CRect(100, 200, 1100, 700), .behindText = true, .id = 7};
    const auto part = WrittenInBody([&](CDocxXmlWriter& xml) { WritePictureDrawing(xml, anchor, "rId3"); });
    ASSERT_TRUE(part->WellFormed());
    EXPECT_EQ(part->Value(kAnchor + "/@behindDoc"), "1");
    // Both relativeHeight and docPr id come from the anchor's id of 7.
    EXPECT_EQ(part->Value(kAnchor + "/@relativeHeight"), "7");
    EXPECT_EQ(part->Value(kAnchor + "/wp:positionH/@relativeFrom"), "page");
    EXPECT_EQ(part->Value(kAnchor + "/wp:positionH/wp:posOffset"), "63500");
    EXPECT_EQ(part->Value(kAnchor + "/wp:positionV/wp:posOffset"), "127000");
    EXPECT_EQ(part->Value(kAnchor + "/wp:extent/@cx"), "635000");
    EXPECT_EQ(part->Value(kAnchor + "/wp:extent/@cy"), "317500");
    EXPECT_EQ(part->Count(kAnchor + "/wp:wrapNone"), 1u);
    EXPECT_EQ(part->Value(kAnchor + "/wp:docPr/@id"), "7");
    EXPECT_EQ(part->Value(kAnchor + "//pic:pic/pic:blipFill/a:blip/@r:embed"), "rId3");
    EXPECT_EQ(part->Value(kAnchor + "//pic:pic/pic:spPr/a:xfrm/a:ext/@cx"), "635000");
}

TEST(DocxDrawing, AFreeformIsACustomGeometryWithItsPaint)
{
    DocxFreeform freeform;
    freeform.viewWidth = 300;
    freeform.viewHeight = 0;
    // There are two subpaths, each a point list with a closed flag. The first is open, along the
    // top, with a repeated end point. The second is closed with three points. Together they give 2
    // moveTo, 4 lnTo and 1 close.
    freeform.subpaths = {{{{0, 0}, {300, 0}, {300, 0}}, false}, {{{10, 5}, {20, 5}, {10, 5}}, true}};
    const struct {
        DocxLook look;
        const char* fill;
        const char* line;
        const char* width;
        size_t dashes;
    } kCases[] = {
        {{.filled = true, .fillColor = 0xff0000}, "FF0000", "", "", 0},
        {{.stroked = true, .lineColor = 0x00ff00, .lineWidth = 25400, .dashed = true}, "", "00FF00", "25400", 1},
        {{.filled = true, .fillColor = 1, .stroked = true, .lineColor = 2, .lineWidth = 12700}, "000001", "000002",
         "12700", 0},
    };
    for (const auto& c : kCases) {
        // The box is 300 wide and of no height, so its extent cy is 0.
        const DocxAnchor anchor{.box = CRect(0, 50, 300, 50), .behindText = false, .id = 2};
        const auto part = WrittenInBody([&](CDocxXmlWriter& xml) { WriteShapeDrawing(xml, anchor, freeform, c.look); });
        ASSERT_TRUE(part->WellFormed());
        EXPECT_EQ(part->Value(kAnchor + "/@behindDoc"), "0");
        const std::string spPr = kAnchor + "//wps:wsp/wps:spPr";
        EXPECT_EQ(part->Value(spPr + "/a:solidFill/a:srgbClr/@val"), c.fill);
        // When a case has no fill colour, one a:noFill stands in place of a:solidFill. The line is
        // handled the same way inside a:ln.
        EXPECT_EQ(part->Count(spPr + "/a:noFill"), *c.fill ? 0u : 1u);
        EXPECT_EQ(part->Value(spPr + "/a:ln/a:solidFill/a:srgbClr/@val"), c.line);
        EXPECT_EQ(part->Value(spPr + "/a:ln/@w"), c.width);
        EXPECT_EQ(part->Count(spPr + "/a:ln/a:noFill"), *c.line ? 0u : 1u);
        EXPECT_EQ(part->Count(spPr + "/a:ln/a:prstDash[@val='dash']"), c.dashes);

        const std::string path = spPr + "/a:custGeom/a:pathLst/a:path";
        // A rule has a box of no height: its view is one twip high rather than none.
        EXPECT_EQ(part->Value(path + "/@w"), "300");
        EXPECT_EQ(part->Value(path + "/@h"), "1");
        EXPECT_EQ(part->Count(path + "/a:moveTo"), 2u);
        EXPECT_EQ(part->Count(path + "/a:lnTo"), 4u);
        EXPECT_EQ(part->Count(path + "/a:close"), 1u);
        EXPECT_EQ(part->Values(path + "/a:moveTo/a:pt/@x"), (std::vector<std::string>{"0", "10"}));
        // lnTo[3] counts across the whole path. It is the first line of the second subpath, ending
        // at (20, 5).
        EXPECT_EQ(part->Values(path + "/a:lnTo[3]/a:pt/@y"), (std::vector<std::string>{"5"}));
        EXPECT_EQ(part->Value(kAnchor + "/wp:extent/@cy"), "0");
    }
}

TEST(DocxDrawing, PathMarkupIsMovesLinesAndCloses)
{
    std::string markup;
    // An empty subpath writes nothing, not even its close. The open last subpath writes no close.
    AppendPathMarkup(markup, {{{{1, -2}, {3, 4}}, true}, {{}, true}, {{{5, 6}}, false}});
    EXPECT_EQ(markup, "<a:moveTo><a:pt x=\"1\" y=\"-2\"/></a:moveTo><a:lnTo><a:pt x=\"3\" y=\"4\"/></a:lnTo>"
                      "<a:close/><a:moveTo><a:pt x=\"5\" y=\"6\"/></a:moveTo>");
}

TEST(DocxDrawing, ATextBoxHoldsItsParagraphsAndTurnsWithItsAnchor)
{
    const struct {
        int32_t turn;
        const char* rotation;
    } kCases[] = {{0, ""}, {90, "5400000"}, {-90, "16200000"}, {360, ""}, {30, "1800000"}};
    for (const auto& c : kCases) {
        const DocxAnchor anchor{.box = CRect(10, 20, 30, 40), .behindText = true, .id = 4, .turn = c.turn};
        const auto part = WrittenInBody([&](CDocxXmlWriter& xml) {
            // The callback writes into the box's txbxContent, as the XPath below shows.
            WriteTextBoxDrawing(xml, anchor, [](CDocxXmlWriter& inside) {
                inside.Start("w:p");
                inside.Start("w:r");
                inside.Start("w:t");
                inside.Text("turned");
                inside.End();
                inside.End();
                inside.End();
            });
        });
        ASSERT_TRUE(part->WellFormed());
        const std::string shape = kAnchor + "//wps:wsp";
        EXPECT_EQ(part->Value(shape + "/wps:cNvSpPr/@txBox"), "1");
        EXPECT_EQ(part->Value(shape + "/wps:txbx/w:txbxContent/w:p/w:r/w:t"), "turned");
        EXPECT_EQ(part->Value(shape + "/wps:spPr/a:xfrm/@rot"), c.rotation) << c.turn;
        // The text box's left inset is written as 0.
        EXPECT_EQ(part->Value(shape + "/wps:bodyPr/@lIns"), "0");
    }
}

} // namespace
