#pragma once
#include <cstddef>

// How deep the graphics states of the page being drawn nest. Poppler keeps a copy of every state
// saved and sets no limit: a content of a million "q" costs a gigabyte. Both renderings of a page
// stop it, through Poppler's abort check, once its states nest deeper than kMostNested, so that
// both break off at the same point. Real pages nest a few dozen deep.
class CStateNesting {
public:
    static constexpr size_t kMostNested = 10'000;

    void Saved() { ++m_nDepth; }
    void Restored()
    {
        if (m_nDepth > 0)
            --m_nDepth;
    }
    void PageStarts() { m_nDepth = 0; }
    bool TooDeep() const { return m_nDepth > kMostNested; }
    // Poppler's abort check, with the CStateNesting as its data.
    static bool StopsPage(void* nesting) { return static_cast<const CStateNesting*>(nesting)->TooDeep(); }

private:
    size_t m_nDepth = 0;
};
