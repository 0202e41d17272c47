#include "platform/ghostscript.h"

#include <cstdlib>

std::string GhostscriptProgram()
{
    const char* program = std::getenv("RIVIZERIZ_GHOSTSCRIPT");
    return program && *program ? std::string(program) : std::string("gs");
}

std::string GhostscriptOutputName(std::string_view path)
{
    std::string name;
    name.reserve(path.size());
    for (char c : path) {
        name += c;
        if (c == '%')
            name += '%';
    }
    return name;
}
