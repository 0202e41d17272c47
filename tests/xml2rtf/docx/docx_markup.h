#pragma once
#include "tests/support/docx_reader.h"
#include "xml2rtf/docx/parts.h"
#include "xml2rtf/docx/xml_writer.h"

#include <functional>
#include <memory>
#include <string>

// What a writer of a piece of the document writes, inside a document body that declares the
// namespaces, parsed for XPath.
inline std::unique_ptr<XmlPart> WrittenInBody(const std::function<void(CDocxXmlWriter&)>& write,
                                              std::string* text = nullptr)
{
    CDocxXmlWriter xml;
    StartDocumentBody(xml);
    write(xml);
    xml.Finish();
    if (text)
        *text = xml.Text();
    return std::make_unique<XmlPart>(xml.Text());
}
