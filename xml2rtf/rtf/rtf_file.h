#pragma once
#include "platform/text_file.h"
#include "xml2rtf/base/safe_handle.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

class CRtfDocument;
class CRtfPage;

// The RTF file of one document. It consists of exactly the header, one block per page in
// page order and the closing brace, every write going through WriteString.
class CRtfFile {
public:
    // Creates (or truncates) the file at path and writes the header.
    CRtfFile(TSafeHandle<CRtfDocument> document, const std::string& path);
    // Writes the closing brace and closes the file, unless Close did so already.
    virtual ~CRtfFile();
    CRtfFile(const CRtfFile&) = delete;
    CRtfFile& operator=(const CRtfFile&) = delete;

    // Character set, font table, colour table, information group and view settings.
    bool WriteHeader();
    // False when the file is not open or the stream has failed (a full disk, say).
    bool WriteString(std::string_view text);
    // Writes the closing brace and closes the file; false when any write or the close failed.
    bool Close();
    // A write has failed since the file was opened: its content is incomplete.
    bool HasError() const { return m_file.HasError(); }

    std::string FormatFontTable();
    std::string FormatColorTable() const;
    std::string FormatInfo() const;

    // Page writer. flags: bit 0 first page of the job's range, bit 1 the last.
    bool WritePage(TSafeHandle<CRtfDocument> document, int32_t flags);
    // Paper and margins: document-wide on the first block, section-wide after it.
    std::string FormatPageGeometry(const CRtfPage& page) const;
    // The page's text by layout mode, appended to text.
    bool WriteFlowingText(TSafeHandle<CRtfDocument> document, bool lastPage, std::string& text);
    bool WriteFrames(TSafeHandle<CRtfDocument> document, bool lastPage, std::string& text);
    bool WriteLinkedParagraphs(TSafeHandle<CRtfDocument> document, bool lastPage, std::string& text);
    bool WritePlainParagraphs(TSafeHandle<CRtfDocument> document, bool lastPage, std::string& text);

    // The file is open and its header written.
    bool m_bHeaderWritten = false;
    TSafeHandle<CRtfDocument> m_document;
    // A page has been passed to the file: later pages get a break and section-wide geometry.
    bool m_bPageWritten = false;
    bool m_bOpen = false;
    CTextFile m_file;
    // Lower-case face name to font family keyword; filled when the font table is formatted.
    std::unordered_map<std::string, std::string> m_familyMap;
};
