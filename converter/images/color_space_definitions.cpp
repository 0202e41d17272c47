/*
 * Read gathers the lines from a definition's start to its closing put, then files the text under
 * its name; a later definition of that name replaces the earlier text in the earlier one's place.
 * NeededBy scans a colour-space text for names it uses but does not define and joins their kept
 * texts in that order.
 */
#include "converter/images/color_space_definitions.h"

namespace {

constexpr std::string_view kDefinitionStart = "userdict /ICCBased";

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// The definition's array is stored in userdict by a last "put".
bool EndsDefinition(std::string_view line)
{
    const std::string_view text = Trimmed(line);
    return text == "put" || text.ends_with("] put");
}

bool IsNameEnd(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '[' || c == ']' || c == '{';
}

// name as a word of its own, not a name literal ("/name") and not the start of a longer name.
bool UsesName(std::string_view text, std::string_view name)
{
    // Searching again from at + 1 lets later matches be tried: for the name ICCBased-1 in
    // "ICCBased-12 ICCBased-1", the first match is followed by '2' and rejected, and the next
    // search finds the second word.
    for (size_t at = text.find(name); at != std::string_view::npos; at = text.find(name, at + 1)) {
        const size_t end = at + name.size();
        const bool startsWord = at == 0 || text[at - 1] == ' ' || text[at - 1] == '\n' || text[at - 1] == '[';
        if (startsWord && (end == text.size() || IsNameEnd(text[end])))
            return true;
    }
    return false;
}

} // namespace

void CPsColorSpaceDefinitions::Read(std::string_view line)
{
    if (m_openName.empty()) {
        const size_t start = line.find(kDefinitionStart);
        if (start == std::string_view::npos)
            return;
        // 10 is the length of "userdict /", so rest begins at the name.
        std::string_view rest = line.substr(start + 10); // past "userdict /"
        const size_t blank = rest.find(' ');
        const std::string_view name = rest.substr(0, blank);
        // A name with nothing after it, or one being undefined, opens no definition.
        if (blank == std::string_view::npos || Trimmed(rest.substr(blank)).starts_with("undef"))
            return;
        m_openName = name;
        // Text before the definition's start on its line is left out.
        line = line.substr(start);
    }
    m_openText += line;
    m_openText += '\n';
    if (!EndsDefinition(line))
        return;
    for (auto& [name, text] : m_definitions) {
        if (name == m_openName) {
            text = std::move(m_openText);
            m_openName.clear();
            m_openText.clear();
            return;
        }
    }
    m_definitions.emplace_back(std::move(m_openName), std::move(m_openText));
    m_openName.clear();
    m_openText.clear();
}

std::string CPsColorSpaceDefinitions::NeededBy(std::string_view colorText) const
{
    std::string needed;
    for (const auto& [name, text] : m_definitions) {
        // A text containing "/name " defines that space itself, so its kept definition is not
        // added.
        const bool definedHere = colorText.find("/" + name + " ") != std::string_view::npos;
        if (!definedHere && UsesName(colorText, name))
            needed += text;
    }
    return needed;
}
