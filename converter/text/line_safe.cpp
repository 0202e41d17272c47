/*
 * Copies text into a line with every CR and LF turned into a blank and every zero byte dropped.
 */
#include "converter/text/line_safe.h"

void AppendLineSafe(std::string& out, std::string_view text)
{
    out.reserve(out.size() + text.size());
    for (char c : text) {
        if (c == '\r' || c == '\n')
            out += ' ';
        else if (c != '\0')
            out += c;
    }
}
