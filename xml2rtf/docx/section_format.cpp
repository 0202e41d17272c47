/*
 * Writes w:sectPr and w:pPr for the layout the RTF describes. A paragraph that ends a section
 * carries that section's w:sectPr inside its w:pPr, after its spacing and indent. Every spacing,
 * margin and width here is in twips.
 */
#include "xml2rtf/docx/section_format.h"

#include "xml2rtf/docx/xml_writer.h"

#include <algorithm>

void WriteSectionProperties(CDocxXmlWriter& xml, const DocxSectionFormat& section)
{
    xml.Start("w:sectPr");
    xml.Empty("w:type", "w:val", section.newPage ? "nextPage" : "continuous");
    xml.Start("w:pgSz");
    // A width or height of 0 or less is written as 1, so the zero defaults never give a zero page
    // size.
    xml.Attribute("w:w", std::max(section.width, 1));
    xml.Attribute("w:h", std::max(section.height, 1));
    // Landscape only when strictly wider; a square page stays portrait.
    if (section.width > section.height)
        xml.Attribute("w:orient", "landscape");
    xml.End();
    xml.Start("w:pgMar");
    xml.Attribute("w:top", section.marginTop);
    xml.Attribute("w:right", section.marginRight);
    xml.Attribute("w:bottom", section.marginBottom);
    xml.Attribute("w:left", section.marginLeft);
    // Header, footer and gutter are zero, so the four margins alone place the text.
    xml.Attribute("w:header", 0);
    xml.Attribute("w:footer", 0);
    xml.Attribute("w:gutter", 0);
    xml.End();
    xml.Start("w:cols");
    // Two widths or more give explicit, unequal columns with no space between them; none or one
    // leaves the single default column with space 0. For example, {4000, 5000} writes w:num 2 and
    // two w:col.
    if (section.columns.size() > 1) {
        xml.Attribute("w:num", static_cast<int64_t>(section.columns.size()));
        xml.Attribute("w:space", 0);
        xml.Attribute("w:equalWidth", "0");
        for (int32_t width : section.columns) {
            xml.Start("w:col");
            xml.Attribute("w:w", std::max(width, 1));
            xml.Attribute("w:space", 0);
            xml.End();
        }
    } else {
        xml.Attribute("w:space", 0);
    }
    xml.End();
    xml.End();
}

void WriteParagraphProperties(CDocxXmlWriter& xml, const DocxParagraphFormat& format,
                              const DocxSectionFormat* endsSection)
{
    xml.Start("w:pPr");
    if (!format.tabStops.empty()) {
        xml.Start("w:tabs");
        for (int32_t stop : format.tabStops) {
            xml.Start("w:tab");
            xml.Attribute("w:val", "left");
            xml.Attribute("w:pos", stop);
            xml.End();
        }
        xml.End();
    }
    xml.Start("w:spacing");
    xml.Attribute("w:before", 0);
    xml.Attribute("w:after", 0);
    // With no positive height, w:line is left out and the single spacing of the style defaults
    // applies.
    if (format.lineHeight > 0) {
        xml.Attribute("w:line", format.lineHeight);
        xml.Attribute("w:lineRule", "exact");
    }
    xml.End();
    xml.Start("w:ind");
    xml.Attribute("w:left", format.indent);
    xml.Attribute("w:right", 0);
    xml.End();
    // A null endsSection is the ordinary paragraph, which ends no section.
    if (endsSection)
        WriteSectionProperties(xml, *endsSection);
    xml.End();
}
