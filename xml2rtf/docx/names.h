/*
 * Gathers the fixed strings a Word package is built from: the XML namespaces its parts declare,
 * the type of each relationship, the content type of each part and the main document's name. It
 * also holds the factor from twips to English Metric Units, 914400 / 1440 = 635, which drawing
 * code multiplies twips by.
 */
#pragma once
#include <cstdint>

// The namespaces, relationship types and content types a Word document is made of.
namespace docx {

// These are the namespaces of WordprocessingML, of relationship-id attributes such as r:embed, and
// of DrawingML's anchors, main elements and pictures, plus Word's shapes.
inline constexpr const char* kWordNamespace = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
inline constexpr const char* kRelationshipNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr const char* kDrawingNamespace =
    "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
inline constexpr const char* kDrawingMainNamespace = "http://schemas.openxmlformats.org/drawingml/2006/main";
inline constexpr const char* kPictureNamespace = "http://schemas.openxmlformats.org/drawingml/2006/picture";
inline constexpr const char* kShapeNamespace = "http://schemas.microsoft.com/office/word/2010/wordprocessingShape";

// These are the namespaces of the package's metadata: the core properties part, the Dublin Core
// elements and terms, XML Schema instance and the extended properties part.
inline constexpr const char* kCorePropertiesNamespace =
    "http://schemas.openxmlformats.org/package/2006/metadata/core-properties";
inline constexpr const char* kDublinCoreNamespace = "http://purl.org/dc/elements/1.1/";
inline constexpr const char* kDublinCoreTermsNamespace = "http://purl.org/dc/terms/";
inline constexpr const char* kSchemaInstanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";
inline constexpr const char* kExtendedPropertiesNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/extended-properties";

// Relationship types are passed as the type argument to CDocxPackage::Relate, which writes each
// one as a Relationship's Type attribute.
inline constexpr const char* kOfficeDocumentRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
inline constexpr const char* kCorePropertiesRelationship =
    "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties";
inline constexpr const char* kExtendedPropertiesRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/extended-properties";
inline constexpr const char* kStylesRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
inline constexpr const char* kSettingsRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings";
inline constexpr const char* kFontTableRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/fontTable";
inline constexpr const char* kImageRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";
inline constexpr const char* kHyperlinkRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink";

// Content types are passed to AddPart or AddFilePart. Because the package's Default for xml is
// application/xml, each .xml part with one of these types gets an Override of its own.
inline constexpr const char* kDocumentType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";
inline constexpr const char* kStylesType = "application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml";
inline constexpr const char* kSettingsType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml";
inline constexpr const char* kFontTableType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.fontTable+xml";
inline constexpr const char* kCorePropertiesType = "application/vnd.openxmlformats-package.core-properties+xml";
inline constexpr const char* kExtendedPropertiesType =
    "application/vnd.openxmlformats-officedocument.extended-properties+xml";
// Picture types are not xml, so the first part with a png or jpeg extension sets that extension's
// Default, and later parts of the same type add nothing.
inline constexpr const char* kJpegType = "image/jpeg";
inline constexpr const char* kPngType = "image/png";

// The name is given as inside the container, without the leading slash that Override part names
// get. Its relationships go to word/_rels/document.xml.rels.
inline constexpr const char* kDocumentPart = "word/document.xml";

// DrawingML measures in English Metric Units: 914400 an inch, 635 a twip, 12700 a point.
inline constexpr int64_t kEmuPerTwip = 635;

} // namespace docx
