/*
 * Builds the small XML parts of a Word package as strings. Each builder makes its own in-memory
 * CDocxXmlWriter, writes the elements in document order, finishes it and returns Text().
 * StartDocumentBody is the exception: it writes into the caller's writer and leaves w:document and
 * w:body open for the caller to fill. The run and paragraph defaults in the styles part are set to
 * the ones an RTF reader assumes.
 */
#include "xml2rtf/docx/parts.h"

#include "xml2rtf/docx/names.h"
#include "xml2rtf/docx/xml_writer.h"

#include <regex>

namespace {

constexpr const char* kProgram = "RIV Iz Eriz";
// What an RTF reader takes when nothing is said: 12 points, tab stops every half inch.
constexpr int64_t kDefaultHalfPoints = 24;
// 720 twips is half of the 1440 twips in an inch.
constexpr int64_t kDefaultTabStop = 720;

bool IsW3cDateTime(const std::string& text)
{
    // The pattern takes a date alone, or a date with a time that must end in "Z" or an offset;
    // seconds and fractions are optional. regex_match needs the whole text to fit, so "2012-01-31"
    // passes and "2012-01-31T10:00" (no zone) does not.
    static const std::regex kDateTime(R"(\d{4}-\d{2}-\d{2}(T\d{2}:\d{2}(:\d{2}(\.\d+)?)?(Z|[+-]\d{2}:\d{2}))?)");
    return std::regex_match(text, kDateTime);
}

void TextElement(CDocxXmlWriter& xml, const char* name, const std::string& text)
{
    // An empty text writes no element at all, so an unset property is left out rather than written
    // empty.
    if (text.empty())
        return;
    xml.Start(name);
    xml.Text(text);
    xml.End();
}

void WriteFaces(CDocxXmlWriter& xml, std::string_view face)
{
    xml.Start("w:rFonts");
    // The face goes into all four script slots so that every kind of character uses it.
    for (const char* script : {"w:ascii", "w:hAnsi", "w:eastAsia", "w:cs"})
        xml.Attribute(script, face);
    xml.End();
}

} // namespace

std::string CorePropertiesXml(const DocxProperties& properties)
{
    CDocxXmlWriter xml;
    xml.Start("cp:coreProperties");
    xml.Attribute("xmlns:cp", docx::kCorePropertiesNamespace);
    xml.Attribute("xmlns:dc", docx::kDublinCoreNamespace);
    xml.Attribute("xmlns:dcterms", docx::kDublinCoreTermsNamespace);
    xml.Attribute("xmlns:xsi", docx::kSchemaInstanceNamespace);
    TextElement(xml, "dc:subject", properties.subject);
    TextElement(xml, "dc:creator", properties.author);
    TextElement(xml, "cp:keywords", properties.keywords);
    // A date of another form writes no element. The date is typed dcterms:W3CDTF through xsi:type,
    // which is why the xsi namespace is declared above.
    if (IsW3cDateTime(properties.created)) {
        xml.Start("dcterms:created");
        xml.Attribute("xsi:type", "dcterms:W3CDTF");
        xml.Text(properties.created);
        xml.End();
    }
    xml.Finish();
    return xml.Text();
}

std::string ExtendedPropertiesXml()
{
    CDocxXmlWriter xml;
    xml.Start("Properties");
    xml.Attribute("xmlns", docx::kExtendedPropertiesNamespace);
    TextElement(xml, "Application", kProgram);
    xml.Finish();
    return xml.Text();
}

std::string StylesXml(std::string_view defaultFace)
{
    CDocxXmlWriter xml;
    xml.Start("w:styles");
    xml.Attribute("xmlns:w", docx::kWordNamespace);
    xml.Start("w:docDefaults");
    xml.Start("w:rPrDefault");
    xml.Start("w:rPr");
    WriteFaces(xml, defaultFace);
    // 24 half points are 12 points; w:sz sizes most text and w:szCs sizes complex-script text.
    xml.Empty("w:sz", "w:val", kDefaultHalfPoints);
    xml.Empty("w:szCs", "w:val", kDefaultHalfPoints);
    xml.End();
    xml.End();
    xml.Start("w:pPrDefault");
    xml.Start("w:pPr");
    xml.Start("w:spacing");
    xml.Attribute("w:before", 0);
    xml.Attribute("w:after", 0);
    // With lineRule "auto", w:line counts 240ths of a line, so 240 is single spacing.
    xml.Attribute("w:line", 240);
    xml.Attribute("w:lineRule", "auto");
    xml.End();
    xml.End();
    xml.End();
    xml.End();
    // The style every paragraph has when it names none.
    xml.Start("w:style");
    xml.Attribute("w:type", "paragraph");
    xml.Attribute("w:default", "1");
    xml.Attribute("w:styleId", "Normal");
    xml.Empty("w:name", "w:val", "Normal");
    // w:qFormat takes no attribute, so it is written with Start and End instead of Empty.
    xml.Start("w:qFormat");
    xml.End();
    xml.End();
    xml.Finish();
    return xml.Text();
}

std::string SettingsXml()
{
    CDocxXmlWriter xml;
    xml.Start("w:settings");
    xml.Attribute("xmlns:w", docx::kWordNamespace);
    xml.Empty("w:defaultTabStop", "w:val", kDefaultTabStop);
    xml.Empty("w:characterSpacingControl", "w:val", "doNotCompress");
    xml.Start("w:compat");
    xml.Start("w:compatSetting");
    xml.Attribute("w:name", "compatibilityMode");
    xml.Attribute("w:uri", "http://schemas.microsoft.com/office/word");
    xml.Attribute("w:val", "15");
    xml.End();
    xml.End();
    xml.Finish();
    return xml.Text();
}

std::string FontTableXml(const std::vector<DocxFont>& fonts)
{
    CDocxXmlWriter xml;
    xml.Start("w:fonts");
    xml.Attribute("xmlns:w", docx::kWordNamespace);
    for (const DocxFont& font : fonts) {
        xml.Start("w:font");
        xml.Attribute("w:name", font.face);
        // A font with no family is written as "auto".
        xml.Empty("w:family", "w:val", font.family.empty() ? std::string_view("auto") : font.family);
        xml.End();
    }
    xml.Finish();
    return xml.Text();
}

void StartDocumentBody(CDocxXmlWriter& xml)
{
    // The caller writes the paragraphs into w:body next; Finish closes both elements.
    xml.Start("w:document");
    xml.Attribute("xmlns:w", docx::kWordNamespace);
    xml.Attribute("xmlns:r", docx::kRelationshipNamespace);
    xml.Attribute("xmlns:wp", docx::kDrawingNamespace);
    xml.Attribute("xmlns:a", docx::kDrawingMainNamespace);
    xml.Attribute("xmlns:pic", docx::kPictureNamespace);
    xml.Attribute("xmlns:wps", docx::kShapeNamespace);
    xml.Start("w:body");
}
