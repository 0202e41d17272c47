#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

typedef struct _xmlTextWriter* xmlTextWriterPtr;
typedef struct _xmlBuffer* xmlBufferPtr;

// One XML part of a Word document, written through libxml2's text writer: every name, value and
// text goes through it, so that all parts are escaped alike. Characters that XML does not allow
// (control characters, broken UTF-8) are left out of values and texts. Written into memory, or
// into a file the caller keeps open; the declaration comes first.
class CDocxXmlWriter {
public:
    // Into memory: Text() gives what was written.
    CDocxXmlWriter();
    // Into memory, without the declaration: a piece of markup to be written into parts.
    struct Fragment {};
    explicit CDocxXmlWriter(Fragment);
    // Into the file, from where it stands; the file stays the caller's.
    explicit CDocxXmlWriter(FILE* file);
    ~CDocxXmlWriter();
    CDocxXmlWriter(const CDocxXmlWriter&) = delete;
    CDocxXmlWriter& operator=(const CDocxXmlWriter&) = delete;

    void Start(const char* name);
    void Attribute(const char* name, std::string_view value);
    void Attribute(const char* name, int64_t value);
    void Attribute(const char* name, int32_t value) { Attribute(name, static_cast<int64_t>(value)); }
    // Character data of the open element.
    void Text(std::string_view utf8);
    void End();
    // An element with one attribute and nothing inside.
    void Empty(const char* name, const char* attribute, std::string_view value);
    void Empty(const char* name, const char* attribute, int64_t value);
    // Markup made elsewhere by a writer of this class (a part of a part kept to be written again
    // and again), or numbers and names alone: it is written as it stands.
    void Markup(std::string_view markup);

    // Closes every open element and ends the document (a fragment's are its writer's to close);
    // false when something could not be written (a full disk, say), now or before.
    bool Finish();
    // What was written into memory, once finished.
    std::string Text() const;

    // The value, or text, with what XML does not allow left out.
    static std::string_view Allowed(std::string_view utf8, std::string& scratch);

private:
    void Check(int result);

    xmlBufferPtr m_buffer = nullptr;
    xmlTextWriterPtr m_writer = nullptr;
    bool m_failed = false;
    bool m_fragment = false;
    std::string m_scratch;
};
