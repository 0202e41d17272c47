#pragma once
#include <Object.h>

class Page;
class XRef;

// While it lives, the font dictionary of the page's resources lists only its Type 3 fonts.
//
// The PostScript device sets up every font of the page before it prints the page: it
// converts and embeds each font program, which is most of the cost of a text page. The
// page PostScript never draws text, so only the Type 3 fonts matter there: their glyph
// procedures are painted while they are set up, and so captured. The device sees the
// filtered dictionary during that setup only; the page itself is drawn from the full one.
//
// Left whole: a font dictionary that holds a font written in place, not by reference (the
// device names such a font by its place among the others), and the font dictionaries of
// forms and annotations, which the device reads afresh from the file.
class CSetupFontFilter {
public:
    CSetupFontFilter(Page& page, XRef* xref);
    ~CSetupFontFilter();
    CSetupFontFilter(const CSetupFontFilter&) = delete;
    CSetupFontFilter& operator=(const CSetupFontFilter&) = delete;

private:
    Object m_resources;   // null when nothing was filtered
    Object m_fonts;       // the page's own "Font" entry
};
