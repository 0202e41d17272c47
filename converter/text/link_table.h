#pragma once
#include <string>
#include <vector>

// A link area of the page in device units and where it leads.
struct HtmlLink {
    HtmlLink(double x1, double y1, double x2, double y2, std::string destination);

    // "<#dsAnchor#" destination "~dsAnchor#>", the start of a linked stretch of element text.
    std::string StartMarker() const;

    double xMin, yMin, xMax, yMax;
    std::string dest;
};

inline constexpr const char* kLinkEndMarker = "</~dsAnchor#>";

class HtmlLinkTable {
public:
    void Add(HtmlLink link) { m_links.push_back(std::move(link)); }
    // The first link whose area holds the box (by its vertical centre and any horizontal overlap).
    bool Find(double xMin, double yMin, double xMax, double yMax, int* index) const;
    const HtmlLink& At(int index) const { return m_links[static_cast<size_t>(index)]; }
    int Count() const { return static_cast<int>(m_links.size()); }
    void Clear() { m_links.clear(); }

private:
    std::vector<HtmlLink> m_links;
};
