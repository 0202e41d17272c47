#pragma once
#include <Object.h>

#include <functional>
#include <set>

class Page;
class XRef;

// Walks what a page can draw from: its resources, those of the forms, tiling patterns and
// Type 3 fonts they name, and its annotations' appearance streams with their resources
// (every state of them). Each indirect object is visited once; a damaged file may nest
// resources in a loop.
class CResourceWalk {
public:
    explicit CResourceWalk(XRef& xref) : m_xref(xref) {}

    // Called with every font dictionary reached.
    std::function<void(const Object& font)> onFont;
    // Called with every appearance stream reached, and its reference.
    std::function<void(const Ref& ref, const Object& stream)> onAppearance;

    void WalkPage(Page& page);
    void WalkResources(const Object& resources, int depth = 0);

private:
    Object Resolve(const Object& object);
    void WalkAppearance(const Object& entry, const Object& stream);

    XRef& m_xref;
    std::set<int> m_walked;
};

// Whether every simple font the page can use is named by its /BaseFont. Poppler's
// PostScript output passes such a font through by that name and fails on one without it.
bool SimpleFontsHaveNames(XRef& xref, Page& page);
