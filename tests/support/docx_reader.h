#pragma once
#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>
#include <zip.h>

#include <ctime>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A Word document's container as a reader opens it: its entries in container order and their
// bytes, read with libzip.
class DocxReader {
public:
    explicit DocxReader(const std::string& path)
    {
        int error = 0;
        m_zip = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    }
    ~DocxReader()
    {
        if (m_zip)
            zip_discard(m_zip);
    }
    DocxReader(const DocxReader&) = delete;
    DocxReader& operator=(const DocxReader&) = delete;

    bool IsOpen() const { return m_zip != nullptr; }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        if (!m_zip)
            return names;
        const zip_int64_t count = zip_get_num_entries(m_zip, 0);
        for (zip_int64_t i = 0; i < count; ++i)
            names.emplace_back(zip_get_name(m_zip, static_cast<zip_uint64_t>(i), 0));
        return names;
    }

    // The entry's bytes; none when there is no such entry or it does not read whole.
    std::optional<std::string> Read(const std::string& name) const
    {
        if (!m_zip)
            return std::nullopt;
        zip_stat_t stat;
        if (zip_stat(m_zip, name.c_str(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
            return std::nullopt;
        zip_file_t* file = zip_fopen(m_zip, name.c_str(), 0);
        if (!file)
            return std::nullopt;
        std::string bytes(stat.size, '\0');
        const zip_int64_t read = zip_fread(file, bytes.data(), stat.size);
        zip_fclose(file);
        if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size)
            return std::nullopt;
        return bytes;
    }

    // The entry's date and time, as libzip reads them into local time.
    std::optional<time_t> ModificationTime(const std::string& name) const
    {
        zip_stat_t stat;
        if (!m_zip || zip_stat(m_zip, name.c_str(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_MTIME))
            return std::nullopt;
        return stat.mtime;
    }

private:
    zip_t* m_zip = nullptr;
};

// An XML part parsed, with XPath over it; the prefixes of the Word document's namespaces are
// known (w, r, wp, a, pic, wps, and ct, rel, cp, dc, dcterms for the package's parts).
class XmlPart {
public:
    explicit XmlPart(const std::string& text)
    {
        m_doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), "part.xml", nullptr,
                              XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
        if (m_doc)
            m_context = xmlXPathNewContext(m_doc);
        static constexpr std::pair<const char*, const char*> kNamespaces[] = {
            {"w", "http://schemas.openxmlformats.org/wordprocessingml/2006/main"},
            {"r", "http://schemas.openxmlformats.org/officeDocument/2006/relationships"},
            {"wp", "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing"},
            {"a", "http://schemas.openxmlformats.org/drawingml/2006/main"},
            {"pic", "http://schemas.openxmlformats.org/drawingml/2006/picture"},
            {"wps", "http://schemas.microsoft.com/office/word/2010/wordprocessingShape"},
            {"ct", "http://schemas.openxmlformats.org/package/2006/content-types"},
            {"rel", "http://schemas.openxmlformats.org/package/2006/relationships"},
            {"cp", "http://schemas.openxmlformats.org/package/2006/metadata/core-properties"},
            {"dc", "http://purl.org/dc/elements/1.1/"},
            {"dcterms", "http://purl.org/dc/terms/"},
        };
        if (m_context)
            for (const auto& [prefix, uri] : kNamespaces)
                xmlXPathRegisterNs(m_context, reinterpret_cast<const xmlChar*>(prefix),
                                   reinterpret_cast<const xmlChar*>(uri));
    }
    ~XmlPart()
    {
        if (m_context)
            xmlXPathFreeContext(m_context);
        if (m_doc)
            xmlFreeDoc(m_doc);
    }
    XmlPart(const XmlPart&) = delete;
    XmlPart& operator=(const XmlPart&) = delete;

    bool WellFormed() const { return m_doc != nullptr; }

    // The string values of the nodes the expression selects, in document order.
    std::vector<std::string> Values(const std::string& xpath) const
    {
        std::vector<std::string> values;
        if (!m_context)
            return values;
        xmlXPathObjectPtr result = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(xpath.c_str()), m_context);
        if (!result)
            return values;
        if (result->type == XPATH_NODESET && result->nodesetval) {
            for (int i = 0; i < result->nodesetval->nodeNr; ++i) {
                xmlChar* text = xmlNodeGetContent(result->nodesetval->nodeTab[i]);
                values.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
                xmlFree(text);
            }
        }
        xmlXPathFreeObject(result);
        return values;
    }

    size_t Count(const std::string& xpath) const { return Values(xpath).size(); }

    // The one value the expression selects; empty when it selects none or several.
    std::string Value(const std::string& xpath) const
    {
        std::vector<std::string> values = Values(xpath);
        return values.size() == 1 ? values.front() : std::string();
    }

private:
    xmlDocPtr m_doc = nullptr;
    xmlXPathContextPtr m_context = nullptr;
};
