/*
 * Wraps libxml2's text writer so that every part is written and escaped the same way. The
 * constructors write into a memory buffer, a fragment without a declaration, or the caller's FILE.
 * When the writer could not be made, every later call does nothing. Each library result passes
 * through Check, which sets m_failed so that Finish reports any earlier failure. Attribute values
 * and text first pass through Allowed, which returns valid input as it is and otherwise copies
 * only the allowed sequences into m_scratch.
 */
#include "xml2rtf/docx/xml_writer.h"

#include <libxml/xmlwriter.h>

#include <charconv>

namespace {

// The library takes its strings as unsigned xmlChar bytes.
const xmlChar* X(const char* text)
{
    return reinterpret_cast<const xmlChar*>(text);
}

// The length of the UTF-8 sequence at text[i] when it is well formed and a character XML 1.0
// allows, else 0.
size_t AllowedSequence(std::string_view text, size_t i)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    // Below 0x80, XML 1.0 allows no control character except tab, line feed and carriage return.
    if (lead < 0x80)
        return lead >= 0x20 || lead == '\t' || lead == '\n' || lead == '\r' ? 1 : 0;
    size_t length = 0;
    uint32_t code = 0;
    // The lead ranges leave out 0xC0, 0xC1 (overlong two-byte forms) and 0xF5 and above (beyond
    // U+10FFFF).
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        code = lead & 0x1f;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        code = lead & 0x0f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off at the end of the text is rejected.
    if (i + length > text.size())
        return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xc0) != 0x80)
            return 0;
        code = (code << 6) | (byte(i + k) & 0x3f);
    }
    // Two-byte leads are already at least 0xC2, so only longer forms need a value check; for
    // example, E0 80 80 decodes to 0 and is rejected.
    const bool shortest = (length == 3 && code >= 0x800) || (length == 4 && code >= 0x10000) || length == 2;
    const bool surrogate = code >= 0xd800 && code <= 0xdfff;
    if (!shortest || surrogate || code == 0xfffe || code == 0xffff || code > 0x10ffff)
        return 0;
    return length;
}

// libxml2 tells of a failed write on standard error; the writer's caller tells of it instead.
void Quiet(void*, const char*, ...) {}

void SilenceLibraryMessages()
{
    // The library's error handler is per thread.
    thread_local const bool silenced = (xmlSetGenericErrorFunc(nullptr, Quiet), true);
    (void)silenced;
}

} // namespace

CDocxXmlWriter::CDocxXmlWriter()
{
    SilenceLibraryMessages();
    m_buffer = xmlBufferCreate();
    if (m_buffer)
        m_writer = xmlNewTextWriterMemory(m_buffer, 0);
    // When no writer could be made, m_failed is set, and Finish returns false.
    m_failed = !m_writer;
    if (m_writer)
        Check(xmlTextWriterStartDocument(m_writer, "1.0", "UTF-8", "yes"));
}

CDocxXmlWriter::CDocxXmlWriter(Fragment)
{
    SilenceLibraryMessages();
    m_buffer = xmlBufferCreate();
    if (m_buffer)
        m_writer = xmlNewTextWriterMemory(m_buffer, 0);
    m_failed = !m_writer;
    m_fragment = true;
}

CDocxXmlWriter::CDocxXmlWriter(FILE* file)
{
    SilenceLibraryMessages();
    // A null file makes no writer. When the writer can't be made, the output buffer is closed
    // here; otherwise xmlFreeTextWriter frees it.
    if (xmlOutputBufferPtr out = file ? xmlOutputBufferCreateFile(file, nullptr) : nullptr) {
        m_writer = xmlNewTextWriter(out);
        if (!m_writer)
            xmlOutputBufferClose(out);
    }
    m_failed = !m_writer;
    if (m_writer)
        Check(xmlTextWriterStartDocument(m_writer, "1.0", "UTF-8", "yes"));
}

CDocxXmlWriter::~CDocxXmlWriter()
{
    if (m_writer)
        xmlFreeTextWriter(m_writer);
    if (m_buffer)
        xmlBufferFree(m_buffer);
}

void CDocxXmlWriter::Check(int result)
{
    if (result < 0)
        m_failed = true;
}

void CDocxXmlWriter::Start(const char* name)
{
    if (m_writer)
        Check(xmlTextWriterStartElement(m_writer, X(name)));
}

void CDocxXmlWriter::Attribute(const char* name, std::string_view value)
{
    if (!m_writer)
        return;
    const std::string_view allowed = Allowed(value, m_scratch);
    // The library takes a terminated string.
    if (allowed.data() != m_scratch.data())
        m_scratch.assign(allowed);
    Check(xmlTextWriterWriteAttribute(m_writer, X(name), X(m_scratch.c_str())));
}

void CDocxXmlWriter::Attribute(const char* name, int64_t value)
{
    if (!m_writer)
        return;
    char digits[24];
    // An int64_t needs at most 20 characters with its sign; limiting to_chars to 23 keeps a byte
    // for the terminator.
    const auto end = std::to_chars(digits, digits + sizeof digits - 1, value).ptr;
    *end = '\0';
    Check(xmlTextWriterWriteAttribute(m_writer, X(name), X(digits)));
}

void CDocxXmlWriter::Text(std::string_view utf8)
{
    if (!m_writer || utf8.empty())
        return;
    const std::string_view allowed = Allowed(utf8, m_scratch);
    if (allowed.data() != m_scratch.data())
        m_scratch.assign(allowed);
    Check(xmlTextWriterWriteString(m_writer, X(m_scratch.c_str())));
}

void CDocxXmlWriter::End()
{
    if (m_writer)
        Check(xmlTextWriterEndElement(m_writer));
}

void CDocxXmlWriter::Empty(const char* name, const char* attribute, std::string_view value)
{
    Start(name);
    Attribute(attribute, value);
    End();
}

void CDocxXmlWriter::Empty(const char* name, const char* attribute, int64_t value)
{
    Start(name);
    Attribute(attribute, value);
    End();
}

void CDocxXmlWriter::Markup(std::string_view markup)
{
    if (m_writer && !markup.empty())
        Check(xmlTextWriterWriteRawLen(m_writer, reinterpret_cast<const xmlChar*>(markup.data()),
                                       static_cast<int>(markup.size())));
}

bool CDocxXmlWriter::Finish()
{
    if (!m_writer)
        return false;
    // A fragment's elements are closed by its writer; a document's end adds a line end.
    if (!m_fragment)
        Check(xmlTextWriterEndDocument(m_writer));
    // The flush moves what the writer buffered into m_buffer or the file before Text() reads it.
    Check(xmlTextWriterFlush(m_writer));
    return !m_failed;
}

std::string CDocxXmlWriter::Text() const
{
    // A writer into a file has no buffer, so Text() is empty.
    if (!m_buffer)
        return {};
    return std::string(reinterpret_cast<const char*>(xmlBufferContent(m_buffer)),
                       static_cast<size_t>(xmlBufferLength(m_buffer)));
}

std::string_view CDocxXmlWriter::Allowed(std::string_view utf8, std::string& scratch)
{
    size_t i = 0;
    // The first pass only scans. When every sequence is allowed, the input is returned with no
    // copy.
    while (i < utf8.size()) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c >= 0x20 && c < 0x80) {
            ++i;
            continue;
        }
        const size_t length = AllowedSequence(utf8, i);
        if (length == 0)
            break;
        i += length;
    }
    if (i == utf8.size())
        return utf8;
    // The second pass copies the valid prefix, then skips bad bytes one at a time and appends each
    // allowed sequence; for example, "a\x01b" gives "ab".
    scratch.assign(utf8.substr(0, i));
    while (i < utf8.size()) {
        const size_t length = AllowedSequence(utf8, i);
        if (length == 0) {
            ++i;
            continue;
        }
        scratch.append(utf8.substr(i, length));
        i += length;
    }
    return scratch;
}
