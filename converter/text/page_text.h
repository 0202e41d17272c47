#pragma once
#include <CharTypes.h>

#include <memory>
#include <string>
#include <vector>

#include "converter/text/drawn_glyphs.h"
#include "converter/text/escape_text.h"
#include "converter/text/font_table.h"
#include "converter/text/link_table.h"
#include "converter/text/symbol_marks.h"
#include "converter/text/text_run.h"

class GfxFont;
class GfxState;

// The text of the page being rendered: glyphs cut into runs, the document's fonts and the
// page's links. Lives for the whole document so that font numbers are document-wide.
class HtmlPageText {
public:
    HtmlPageText(int keepOrder, std::string imageExt, const UnicodeMap* encoding);

    // Drops the page's runs and links; the fonts stay.
    void Clear();
    void SetDocName(const std::string& name) { m_docName = name; }
    void SetPage(int width, int height, int rotation);

    void UpdateFont(const GfxState* state);
    void BeginRun(const GfxState* state);
    void AddChar(const GfxState* state, double x, double y, double dx, double dy, const Unicode* u, int uLen);
    void EndRun();

    // Fake bold: drops the runs that draw again, at the same places, glyphs other runs drew.
    void DropRedrawnRuns();

    // Gives each run the first link that holds it.
    void PrepareRuns();
    // Positioned output keeps every run as drawn: there is nothing to merge.
    void MergeDuplicates() {}
    // Appends the fontspec lines of the fonts first used on this page, then, when the page has
    // text, its margin line and elements.
    void WriteXml(std::string& out) const;

    const HtmlFont& FontOf(const HtmlTextRun& run) const { return m_fonts.At(run.fontIndex); }
    const HtmlFontTable& Fonts() const { return m_fonts; }
    HtmlLinkTable& Links() { return m_links; }
    const std::string& DocName() const { return m_docName; }

    // The finished runs of the page, in drawing order.
    const HtmlTextRun* Runs() const { return m_runs.data(); }
    size_t RunCount() const { return m_runCount; }

private:
    int RunFontIndex(const GfxState* state);
    // The code points with the marks of a symbol face as the characters they show.
    const Unicode* ShownMarks(const GfxState* state, const Unicode* u, int uLen);

    double m_fontSize = 0;
    int m_keepOrder;
    // Finished runs are m_runs[0, m_runCount); the slot after them, when m_hasCurrent, is the
    // run receiving glyphs. Slots are reused page after page.
    std::vector<HtmlTextRun> m_runs;
    size_t m_runCount = 0;
    bool m_hasCurrent = false;
    int m_fontSpecMarker = 0;
    HtmlFontTable m_fonts;
    HtmlLinkTable m_links;
    DrawnGlyphs m_drawn;
    std::string m_docName;
    std::string m_imageExt;
    EncodingBytes m_encoding;
    int m_pageWidth = 0;
    int m_pageHeight = 0;
    int m_pageTop = 0;
    int m_pageLeft = 0;
    int m_rotation = 0;

    // The font of the last run; a run in the same PDF font, size and colour reuses its number.
    std::shared_ptr<GfxFont> m_lastGfxFont;
    int m_lastFontSize = 0;
    double m_lastRgb[3] = {-1, -1, -1};
    int m_lastFontIndex = -1;

    // The font last asked for its marks, its face, and the code points it gave.
    std::shared_ptr<GfxFont> m_markFont;
    SymbolFace m_markFace = SymbolFace::kNone;
    std::vector<Unicode> m_marks;
};
