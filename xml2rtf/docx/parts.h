#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CDocxXmlWriter;

// The document's properties, in UTF-8; empty ones are left out. The date as W3C date and time
// ("2012-01-31T10:00:00+00:00"); another form is left out.
struct DocxProperties {
    std::string author;
    std::string keywords;
    std::string subject;
    std::string created;
};

// A face of the document's font table and the family a reader picks a stand-in by: "roman",
// "swiss", "modern", "script", "decorative" or "auto".
struct DocxFont {
    std::string face;
    std::string family;
};

// docProps/core.xml.
std::string CorePropertiesXml(const DocxProperties& properties);
// docProps/app.xml: the program that made the document.
std::string ExtendedPropertiesXml();
// word/styles.xml: the defaults of every run and paragraph, as an RTF reader takes them (the
// face, 12 points, no space around paragraphs, single lines).
std::string StylesXml(std::string_view defaultFace);
// word/settings.xml: the tab stops and the compatibility the document is laid out with.
std::string SettingsXml();
// word/fontTable.xml.
std::string FontTableXml(const std::vector<DocxFont>& fonts);

// The start of word/document.xml: w:document with the namespaces its parts use, and w:body.
void StartDocumentBody(CDocxXmlWriter& xml);
