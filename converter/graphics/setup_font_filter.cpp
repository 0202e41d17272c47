/*
 * The constructor swaps the page's font dictionary for one holding only its Type 3 fonts and keeps
 * the original entry; the destructor puts that entry back.
 */
#include "converter/graphics/setup_font_filter.h"

#include <Dict.h>
#include <Page.h>

CSetupFontFilter::CSetupFontFilter(Page& page, XRef* xref)
{
    Object resources = page.getResourceDictObject()->copy();
    if (!resources.isDict())
        return;
    const Object& entry = resources.dictLookupNF("Font");
    Object fonts = entry.fetch(xref);
    if (!fonts.isDict())
        return;

    Object type3(new Dict(xref));
    for (int i = 0; i < fonts.dictGetLength(); ++i) {
        const Object& font = fonts.dictGetValNF(i);
        Object fontDict = font.fetch(xref);
        if (!fontDict.isDict())
            continue; // the device skips it too
        // A font written in place stops the filtering before anything is changed, so the
        // dictionary stays whole.
        if (!font.isRef())
            return;
        if (fontDict.dictLookup("Subtype").isName("Type3"))
            type3.dictAdd(fonts.dictGetKey(i), font.copy());
    }
    // The entry is kept as found, reference or dictionary, so the destructor restores it
    // unchanged.
    m_fonts = entry.copy();
    resources.dictSet("Font", std::move(type3));
    m_resources = std::move(resources);
}

CSetupFontFilter::~CSetupFontFilter()
{
    if (m_resources.isDict())
        m_resources.dictSet("Font", std::move(m_fonts));
}
