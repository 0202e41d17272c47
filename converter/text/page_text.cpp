#include "converter/text/page_text.h"

#include <GfxFont.h>
#include <GfxState.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "converter/text/page_writer.h"
#include "converter/text/symbol_marks.h"
#include "converter/text/text_direction.h"
#include "converter/text/xml_settings.h"

namespace {

// Points by which the size the page shows may differ from the Tf operand before it counts.
constexpr double kShownSizeTolerance = 0.5;
// The largest size a word processor sets text in.
constexpr double kLargestShownSize = 1638;

// The whole size written for a run: size, the Tf operand rounded up, unless a text matrix or
// transformation that scales the text leaves the operand far from the size the page shows (in
// points). That is rounded up too; the hundredth forgives a size a hair above a whole one. A
// matrix that flattens the text to nothing, or blows it up past any page, keeps the operand.
int ShownFontSize(double tfSize, double shownSize, int size)
{
    if (std::fabs(shownSize - tfSize) < kShownSizeTolerance || !(shownSize > 0 && shownSize <= kLargestShownSize))
        return size;
    return TruncToInt(std::ceil(shownSize - 0.01));
}

} // namespace

HtmlPageText::HtmlPageText(int keepOrder, std::string imageExt, const UnicodeMap* encoding)
    : m_keepOrder(keepOrder), m_imageExt(std::move(imageExt)), m_encoding(encoding)
{
}

void HtmlPageText::Clear()
{
    m_runCount = 0;
    m_hasCurrent = false;
    m_fontSpecMarker = m_fonts.Count();
    m_links.Clear();
    m_drawn.Clear();
}

void HtmlPageText::SetPage(int width, int height, int rotation)
{
    m_pageWidth = width;
    m_pageHeight = height;
    m_rotation = rotation;
}

void HtmlPageText::UpdateFont(const GfxState* state)
{
    m_fontSize = state->getTransformedFontSize();
    const GfxFont* font = state->getFont().get();
    if (!font || font->getType() != fontType3)
        return;
    // A Type 3 font's size says little about its glyphs: measure by the width of its "m".
    const auto* font8 = static_cast<const Gfx8BitFont*>(font);
    for (int code = 0; code < 256; ++code) {
        const char* name = font8->getCharName(code);
        if (name && std::strcmp(name, "m") == 0) {
            double w = font8->getWidth(static_cast<unsigned char>(code));
            if (w != 0)
                m_fontSize *= w / 0.6;
            break;
        }
    }
    const double* fm = font->getFontMatrix();
    if (fm[0] != 0)
        m_fontSize *= std::fabs(fm[3] / fm[0]);
}

int HtmlPageText::RunFontIndex(const GfxState* state)
{
    const std::shared_ptr<GfxFont>& font = state->getFont();
    int size = TruncToInt(std::ceil(state->getFontSize()));
    if (size <= 1)
        size = TruncToInt(std::floor(0.7 * m_fontSize));
    else
        size = ShownFontSize(state->getFontSize(), state->getTransformedFontSize() / g_xmlScale, size);
    GfxRGB rgb;
    state->getFillRGB(&rgb);
    double r = colToDbl(rgb.r), g = colToDbl(rgb.g), b = colToDbl(rgb.b);
    if (font == m_lastGfxFont && size == m_lastFontSize && r == m_lastRgb[0] && g == m_lastRgb[1] && b == m_lastRgb[2])
        return m_lastFontIndex;

    std::optional<std::string> name = font->getName();
    if (!name)
        name = HtmlFont::FallbackName();
    m_lastFontIndex = m_fonts.Add(HtmlFont(std::move(name), size, r, g, b));
    m_lastGfxFont = font;
    m_lastFontSize = size;
    m_lastRgb[0] = r;
    m_lastRgb[1] = g;
    m_lastRgb[2] = b;
    return m_lastFontIndex;
}

void HtmlPageText::BeginRun(const GfxState* state)
{
    double x0, y0;
    state->transform(state->getCurX(), state->getCurY(), &x0, &y0);
    double yMin, yMax;
    int fontIndex = 0;
    if (const GfxFont* font = state->getFont().get()) {
        yMin = y0 - font->getAscent() * m_fontSize;
        yMax = y0 - font->getDescent() * m_fontSize;
        fontIndex = RunFontIndex(state);
    } else {
        yMin = y0 - 0.95 * m_fontSize;
        yMax = y0 + 0.35 * m_fontSize;
    }
    if (yMin == yMax) {
        yMin = y0;
        yMax = y0 + 1;
    }
    if (m_runCount == m_runs.size())
        m_runs.emplace_back();
    m_runs[m_runCount].Begin(state, yMin, yMax, fontIndex, m_fontSize);
    m_hasCurrent = true;
}

void HtmlPageText::AddChar(const GfxState* state, double x, double y, double dx, double dy, const Unicode* u, int uLen)
{
    // A glyph the PDF core cannot map to text adds nothing and leaves the run as it is.
    if (uLen <= 0 || !u)
        return;
    u = ShownMarks(state, u, uLen);
    if (!m_hasCurrent)
        BeginRun(state);
    double gx, gy;
    state->transform(x, y, &gx, &gy);
    int direction = GetTextDirection(u[0], state);
    {
        const HtmlTextRun& run = m_runs[m_runCount];
        const double tolerance = 0.1 * (run.yMax - run.yMin);
        // Turned text advances along y: a gap there ends the run as one along x does.
        if (direction != run.direction
            || (run.Length() > 0
                && (std::fabs(gx - run.xMax) > tolerance
                    || (run.IsTurned() && std::fabs(gy - run.yEnd) > tolerance)))) {
            EndRun();
            BeginRun(state);
        }
    }
    m_drawn.Add(u[0], gx, gy, m_fontSize, m_runCount);
    double csx, csy;
    state->textTransformDelta(state->getCharSpace() * state->getHorizScaling(), 0, &csx, &csy);
    double w, h;
    state->transformDelta(dx - csx, dy - csy, &w, &h);
    w /= uLen;
    h /= uLen;
    HtmlTextRun& run = m_runs[m_runCount];
    for (int i = 0; i < uLen; ++i)
        run.AddChar(state, gx + i * w, gy + i * h, w, h, u[i]);
}

const Unicode* HtmlPageText::ShownMarks(const GfxState* state, const Unicode* u, int uLen)
{
    if (std::none_of(u, u + uLen, IsSymbolMarkCode))
        return u;
    const std::shared_ptr<GfxFont>& font = state->getFont();
    if (font != m_markFont) {
        m_markFont = font;
        m_markFace = font && font->getName() ? SymbolFaceOf(*font->getName()) : SymbolFace::kNone;
    }
    m_marks.assign(u, u + uLen);
    for (Unicode& c : m_marks)
        c = SymbolMark(m_markFace, c);
    return m_marks.data();
}

void HtmlPageText::EndRun()
{
    if (!m_hasCurrent)
        return;
    m_hasCurrent = false;
    HtmlTextRun& run = m_runs[m_runCount];
    if (run.Length() == 0)
        return;
    run.EndRun();
    ++m_runCount;
}

void HtmlPageText::DropRedrawnRuns()
{
    const std::vector<bool> redrawn = m_drawn.RedrawnRuns(m_runCount);
    size_t kept = 0;
    for (size_t i = 0; i < m_runCount; ++i) {
        if (redrawn[i])
            continue;
        if (kept != i)
            std::swap(m_runs[kept], m_runs[i]);
        ++kept;
    }
    m_runCount = kept;
}

void HtmlPageText::PrepareRuns()
{
    if (m_links.Count() == 0)
        return;
    for (size_t i = 0; i < m_runCount; ++i) {
        HtmlTextRun& run = m_runs[i];
        int index;
        run.link = m_links.Find(run.xMin, run.yMin, run.xMax, run.yMax, &index) ? index : -1;
    }
}

void HtmlPageText::WriteXml(std::string& out) const
{
    for (int i = m_fontSpecMarker; i < m_fonts.Count(); ++i) {
        out += '\t';
        out += m_fonts.FontSpec(i);
        out += '\n';
    }
    WritePageElements(m_runs.data(), m_runCount, m_pageWidth, m_pageHeight, m_fonts, m_links, m_encoding, out);
}
