#pragma once
#include "platform/text_file.h"
#include "xml2rtf/reader/doc_info.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class CRtfXmlSink;
class CRtfXmlText;

// Reads one pdf2xml file into a document, a line reader rather than an XML parser: the root
// line when constructed, every fontspec line once (ReadFonts), then the pages one at a
// time in increasing order (ReadPage), always forward from where the last read stopped.
class CRtfXmlParse {
public:
    // Attribute numbers; a token is identified by the name it begins with. "Angle=" and
    // "cSpace=" are one key.
    enum Attribute : int {
        kNoAttribute = 0,
        kVersion, kEncoding, kAuthor, kKeywords, kDate, kSubject,
        kPageNumber, kPagePosition, kPageTop, kPageLeft, kPageHeight, kPageWidth, kPageRotation,
        kFontId, kFontSize, kFontFamily, kFontAlternate, kFontColor,
        kMarginLeft, kMarginTop, kMarginBottom, kMarginRight,
        kTop, kLeft, kWidth, kHeight, kFont, kDirection, kToc, kAngle,
        kCharSpacing = kAngle,
        kWordSpacing, kHorzScale, kStyle, kRise, kLeading,
    };

    explicit CRtfXmlParse(const std::string& path);
    virtual ~CRtfXmlParse();
    CRtfXmlParse(const CRtfXmlParse&) = delete;
    CRtfXmlParse& operator=(const CRtfXmlParse&) = delete;

    bool Open(const std::string& path);
    bool IsOpen() const { return m_bOpen; }
    // The next line without its line end; false at the end of the file.
    bool ReadLine(std::string& line);
    // Makes the line read last the next one again.
    void SeekToLastLine();
    std::string GetFileName() const;

    void ReadHeader();
    // Every fontspec line of the file into the document's font table; false for a file
    // without "</pdf2xml>" or a font the table refuses. Leaves the file at its start.
    bool ReadFonts(CRtfXmlSink* document);
    bool ReadFontSpec(CRtfXmlSink* document, std::string_view line);
    void CopyDocInfo(CRtfXmlSink* document) const;
    const CRtfDocInfo* GetDocInfo() const { return m_pDocInfo.get(); }

    // Page n from the current position: its geometry, margins and text elements. A page that
    // is not there leaves the position at the next higher page (or the end line).
    bool ReadPage(CRtfXmlSink* document, int32_t n);
    int32_t GetCurrentPageNumber() const { return m_nPageNumber; }

    static int32_t GetPageNumber(std::string_view pageLine);
    bool ReadPageAttributes(CRtfXmlSink* document, std::string_view line);
    bool ReadMargins(CRtfXmlSink* document, std::string_view line);
    bool ReadText(CRtfXmlSink* document, std::string_view line);
    bool ReadTextData(CRtfXmlText* text);
    bool ReadDataAttributes(CRtfXmlText* text, std::string_view attributes, const std::string& content);

    static int GetAttributeId(std::string_view token);
    // The token's value: after its first "=", up to a blank, without quotation marks and ">".
    static bool GetAttributeValue(std::string_view token, std::string& value);
    // The token's value as a number (ParseInt32 of GetAttributeValue).
    static int32_t NumberValue(std::string_view token);

private:

    std::string m_strPath;
    CTextFile m_file;
    std::unique_ptr<CRtfDocInfo> m_pDocInfo;
    // Start of the line read last. 64 bits, so files beyond 4 GB seek back correctly.
    int64_t m_nLastLinePos = 0;
    bool m_bOpen = false;
    // The pnumber of the page whose attributes were read last.
    int32_t m_nPageNumber = 0;

    // Reused buffers: reading a page allocates nothing per line.
    std::string m_line;
    std::string m_dataLine;
    std::string m_value;
    std::string m_content;
};
