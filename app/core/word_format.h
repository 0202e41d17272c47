#pragma once

// A Word document format the DOC step saves in: LibreOffice's output filter and the file's
// extension.
struct WordFormat {
    const char* filter;
    const char* extension;
};

inline constexpr WordFormat kWordDoc{"doc:MS Word 97", "doc"};
inline constexpr WordFormat kWordDocx{"docx:MS Word 2007 XML", "docx"};
