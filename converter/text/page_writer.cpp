#include "converter/text/page_writer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "converter/text/escape_text.h"
#include "converter/text/font_table.h"
#include "converter/text/link_table.h"
#include "platform/format.h"

int32_t TruncToInt(double v)
{
    if (v >= 2147483647.0)
        return INT32_MAX;
    if (v <= -2147483648.0)
        return INT32_MIN;
    if (v != v)
        return 0;
    return static_cast<int32_t>(v);
}

HtmlMargins ComputeMargins(double minX, double minY, double maxX, double maxY, int32_t pageWidth, int32_t pageHeight)
{
    HtmlMargins m;
    minX = std::min(minX, 50.0);
    minY = std::min(minY, 50.0);
    m.left = minX > 0 ? Nearest(minX) : 0;
    m.top = minY > 0 ? Nearest(minY) : 0;
    double e = (pageWidth - (maxX + 1)) / 2;
    m.right = e > 20 ? 10 : TruncToInt(e * 0.5);
    int32_t f = TruncToInt((pageHeight - (maxY + 1)) / 2);
    double bottom = f > 20 ? 10 : f * 0.5;
    m.bottom = bottom > 0 ? TruncToInt(bottom) : 0;
    return m;
}

uint32_t RunStyle(const HtmlTextRun& run, const HtmlFontTable& fonts)
{
    if (run.fontIndex < 0 || run.fontIndex >= fonts.Count())
        return 0;
    const HtmlFont& font = fonts.At(run.fontIndex);
    return font.IsBold() ? 1 : font.IsItalic() ? 2 : 0;
}

namespace {

void FormatDataLine(const HtmlTextRun& run, uint32_t style, std::string& line)
{
    line.clear();
    StrAppendFormat(line,
                    "<data cSpace=\"%+07.2f\" wSpace=\"%+08.2f\" hScal=\"%03u\" style=\"%01u\" cRise=\"%+08.2f\" "
                    "cLeading=\"%+08.2f\">",
                    run.charSpace * 1000, run.wordSpace * 1000,
                    static_cast<uint32_t>(TruncToInt(run.horizScaling * 100)), style, run.rise * 1000,
                    run.leading * 1000);
}

bool SameTextParameters(const HtmlTextRun& a, uint32_t styleA, const HtmlTextRun& b, uint32_t styleB)
{
    return styleA == styleB && a.charSpace == b.charSpace && a.wordSpace == b.wordSpace
           && a.horizScaling == b.horizScaling && a.rise == b.rise && a.leading == b.leading;
}

// Gaps between the pieces of one word stay well below this share of the font size; a word
// space reaches it.
constexpr double kWordSpace = 0.2;
// Pieces of a turned line follow each other at most this share of the font size apart.
constexpr double kTurnedLineGap = 1.0;

struct Element {
    int32_t top = 0;
    int32_t left = 0;
    int32_t height = 0;
    int font = 0;
    int direction = 0;
    int angle = 0;
    double firstXMin = 0;
    double lastXMax = 0;
    // Where the last run starts and ends along the base line of turned text.
    double lastYStart = 0;
    double lastYEnd = 0;
    // A link marker is open at the end of the text.
    bool inLink = false;
    std::string dataLine;
    std::string text;

    // Wraps like the 32-bit sum it is for text far off the page, instead of overflowing.
    int32_t Width() const
    {
        return static_cast<int32_t>(static_cast<uint32_t>(Nearest(lastXMax - firstXMin)) + 1u);
    }
};

// The run starts exactly where the element's written width ends.
bool ContinuesUpright(const Element& e, const HtmlTextRun& run, const std::string& line)
{
    return line == e.dataLine && Nearest(run.yMin) == e.top && run.fontIndex == e.font
           && Nearest(run.yMax - run.yMin) == e.height
           && Nearest(run.xMin) == static_cast<int64_t>(e.left) + e.Width();
}

// Turned text: the run goes on along the element's base line, after at most a gap between
// words. Its glyphs are often placed one by one, each a text operation of its own, and then
// may overlap the previous one: it is enough that the run starts past where that one started.
// The line is one shape whose text is all that counts: spacing that changes between its words
// does not part it.
bool ContinuesTurned(const Element& e, const HtmlTextRun& run, double& gap)
{
    if (run.direction != e.direction || run.fontIndex != e.font || Nearest(run.yMax - run.yMin) != e.height)
        return false;
    if (std::fabs(run.xMin - e.firstXMin) > 0.1 * (run.yMax - run.yMin))
        return false;
    // Down the page for direction 3, up for 4.
    const double along = run.direction == 3 ? 1 : -1;
    gap = along * (run.yStart - e.lastYEnd);
    return along * (run.yStart - e.lastYStart) > 0 && gap <= kTurnedLineGap * run.fontSize;
}

void WriteElement(const Element& e, std::string& out)
{
    // One line per element: written number by number, which costs far less than a format.
    const std::pair<const char*, int64_t> attributes[] = {
        {"<text top=\"", e.top},           {"\" left=\"", e.left},          {"\" width=\"", e.Width()},
        {"\" height=\"", e.height},        {"\" font=\"", e.font},          {"\" direction=\"", e.direction},
        {"\" toc=\"", 0},                  {"\" Angle=\"", e.angle},
    };
    for (const auto& [lead, value] : attributes) {
        out += lead;
        AppendDecimal(out, value);
    }
    out += "\">\n";
    out += e.dataLine;
    out += e.text;
    if (e.inLink)
        out += kLinkEndMarker;
    out += "\n</text>\n";
}

} // namespace

void WritePageElements(const HtmlTextRun* runs, size_t count, int32_t pageWidth, int32_t pageHeight,
                       const HtmlFontTable& fonts, const HtmlLinkTable& links, const EncodingBytes& encoding,
                       std::string& out)
{
    if (count == 0)
        return;

    double minX = runs[0].xMin, minY = runs[0].yMin, maxX = runs[0].xMax, maxY = runs[0].yMax;
    for (size_t i = 1; i < count; ++i) {
        minX = std::min(minX, runs[i].xMin);
        minY = std::min(minY, runs[i].yMin);
        maxX = std::max(maxX, runs[i].xMax);
        maxY = std::max(maxY, runs[i].yMax);
    }
    HtmlMargins m = ComputeMargins(minX, minY, maxX, maxY, pageWidth, pageHeight);
    // Unsigned on purpose: a negative margin is written as its 32-bit two's complement.
    StrAppendFormat(out, "<margin mleft=\"%04u\" mtop=\"%04u\" mbottom=\"%04u\" mright=\"%04u\">\n",
                    static_cast<uint32_t>(m.left), static_cast<uint32_t>(m.top), static_cast<uint32_t>(m.bottom),
                    static_cast<uint32_t>(m.right));

    Element e;
    std::string line;
    uint32_t prevStyle = 0;
    for (size_t i = 0; i < count; ++i) {
        const HtmlTextRun& run = runs[i];
        uint32_t style = RunStyle(run, fonts);
        // Runs of one element nearly always share their text parameters: format only on change.
        if (i == 0 || !SameTextParameters(run, style, runs[i - 1], prevStyle))
            FormatDataLine(run, style, line);
        prevStyle = style;

        // The gap before the run, along its line.
        double gap = run.xMin - e.lastXMax;
        bool continues = i > 0
                         && (run.IsTurned() ? ContinuesTurned(e, run, gap) : ContinuesUpright(e, run, line));
        if (continues) {
            if (e.inLink && run.link < 0) {
                e.text += kLinkEndMarker;
                e.inLink = false;
            }
            // Rounding to whole units can make a word space look like the continuation of a
            // word: the blank keeps the words apart.
            if ((run.direction == 1 || run.IsTurned()) && gap > kWordSpace * run.fontSize && !e.text.ends_with(' ')
                && run.codes.front() != ' ')
                e.text += ' ';
            e.lastXMax = run.xMax;
            e.lastYStart = run.yStart;
            e.lastYEnd = run.yEnd;
        } else {
            if (i > 0)
                WriteElement(e, out);
            e.top = Nearest(run.yMin);
            e.left = Nearest(run.xMin);
            e.firstXMin = run.xMin;
            e.lastXMax = run.xMax;
            e.lastYStart = run.yStart;
            e.lastYEnd = run.yEnd;
            e.height = Nearest(run.yMax - run.yMin);
            e.font = run.fontIndex;
            e.direction = run.direction;
            e.angle = run.angle;
            e.dataLine = line;
            e.text.clear();
            // Only a run that starts an element opens a linked stretch.
            e.inLink = run.link >= 0;
            if (e.inLink)
                e.text += links.At(run.link).StartMarker();
        }
        HtmlEscapeText(run.codes.data(), run.Length(), encoding, e.text);
    }
    WriteElement(e, out);
}
