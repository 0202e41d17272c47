#pragma once
#include <cstdint>
#include <functional>
#include <string>

// Tells whether the PDF core reported a syntax problem on this thread since the watch was made.
// The core's messages still go to the standard error stream as the core writes them (none while
// its settings are quiet); watching costs nothing while a file is sound.
class CPdfErrorWatch {
public:
    CPdfErrorWatch();
    bool SawSyntaxError() const;

private:
    uint64_t m_start;
};

// Where the PDF core's messages go, one line each as the core would write it ("Syntax Error
// (1234): ..."): to the standard error stream, unless a program takes them. The sink then gets
// each line, one at a time, from whichever thread read the document; an empty sink gives them
// back to the standard error stream. Quiet settings keep them from either.
using PdfMessageSink = std::function<void(const std::string& line)>;
void SetPdfMessageSink(PdfMessageSink sink);
