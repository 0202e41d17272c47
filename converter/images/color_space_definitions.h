#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The page PostScript defines an ICC-based colour space once, where the page first uses it
// ("userdict /ICCBased-12-0-3 [ /CIEBasedABC ... ] put"), and later pictures set it by its
// name alone. A one-image file has no such history: it needs the definition written again.
class CPsColorSpaceDefinitions {
public:
    // Takes the page PostScript line by line, in file order.
    void Read(std::string_view line);

    // The definitions that a picture's colour-space text uses by name but does not contain,
    // one after another, each line ended by "\n"; empty when it needs none.
    std::string NeededBy(std::string_view colorText) const;

private:
    // Name and text of each definition met so far; a later one of the same name replaces it.
    std::vector<std::pair<std::string, std::string>> m_definitions;
    std::string m_openName;
    std::string m_openText;
};
