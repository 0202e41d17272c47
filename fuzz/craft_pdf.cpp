// Writes small PDF files crafted to reach the corners of opening and converting: sound
// structure (counted offsets), hostile content — loops in the object graph, recursion through
// forms, patterns and Type 3 glyphs, numbers at the ends of their range, picture claims far
// beyond their data, broken filters, fonts and tables. Each stays cheap to convert, so that a
// fuzzer spends its time on variations, not on one input.
//
//   craft_pdf OUT_DIR
//
// It writes OUT_DIR/KIND.pdf for each kind below.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Objects numbered from 1 in the order they are added, written with a classic table whose
// offsets are counted; the catalog is the object the trailer names as its root.
class PdfBuilder {
public:
    // The returned number is the body's position counting from 1. Bodies are never removed, so
    // every number handed out stays valid until Finish.
    int Add(const std::string& body)
    {
        m_bodies.push_back(body);
        return static_cast<int>(m_bodies.size());
    }
    // Reserves a number for an object written later with Set (for objects that refer to each
    // other).
    int Reserve() { return Add(""); }
    // The number must be one that Add or Reserve returned: it indexes number - 1 without a check.
    void Set(int number, const std::string& body) { m_bodies[static_cast<size_t>(number - 1)] = body; }

    // /Length is the exact byte count of data. The newline after "stream" and the one before
    // "endstream" are not counted, as PDF stream syntax requires. For example, data "abc" gives
    // "<< dict /Length 3 >>".
    static std::string Stream(const std::string& dict, const std::string& data)
    {
        return "<< " + dict + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
    }

    // Objects are written in number order, each with generation 0. The table starts at subsection
    // 0 with the free-list head, so it has one more entry than there are objects, and startxref
    // points at the "xref" keyword.
    std::string Finish(int root, const std::string& trailerExtra = "") const
    {
        std::string pdf = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n";
        std::vector<size_t> offsets;
        for (size_t i = 0; i < m_bodies.size(); ++i) {
            // The offset is taken before the object is appended, so the table entry points at the
            // first byte of its "N 0 obj" line.
            offsets.push_back(pdf.size());
            pdf += std::to_string(i + 1) + " 0 obj\n" + m_bodies[i] + "\nendobj\n";
        }
        const size_t xref = pdf.size();
        // Entry 0 is the head of the free list, with generation 65535. With three objects the
        // subsection line reads "0 4".
        pdf += "xref\n0 " + std::to_string(m_bodies.size() + 1) + "\n0000000000 65535 f \n";
        for (size_t offset : offsets) {
            // Each entry comes out exactly 20 bytes: ten digits, a space, five digits, a space,
            // "n", then a space and a newline as the two-byte line end. The buffer of 24 leaves
            // room for the terminator.
            char entry[24];
            std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
            pdf += entry;
        }
        // /Size counts entry 0 as well. trailerExtra is inserted as written, so a kind can add
        // /Info, /Encrypt, /Prev or /XRefStm entries this way.
        pdf += "trailer\n<< /Size " + std::to_string(m_bodies.size() + 1) + " /Root " + std::to_string(root) + " 0 R " +
            trailerExtra + " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
        return pdf;
    }

private:
    // The body of object i + 1 sits at index i. A number that is reserved but never set writes an
    // empty body between "obj" and "endobj".
    std::vector<std::string> m_bodies;
};

// An indirect reference with generation 0, the only generation Finish writes; 7 gives "7 0 R".
std::string Ref(int number)
{
    return std::to_string(number) + " 0 R";
}

// OnePage always names this dictionary /F1, which is the font kText draws with.
const char* const kHelvetica = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>";

// One page of the given content and resources; the page's entries, the catalog's and the
// trailer's may be given, and a builder that holds the objects they refer to.
struct PageSpec {
    std::string content = {};
    // Entries placed inside the page's /Resources dictionary, after its /Font dictionary.
    std::string resources = {};
    // Entries of the resources' font dictionary besides /F1, Helvetica.
    std::string fonts = {};
    // Written as given into the page dictionary, so a kind that sets this replaces the media box
    // or breaks it.
    std::string pageExtra = "/MediaBox [0 0 612 792]";
    // The page's /Contents, when not a stream of content.
    std::string contents = {};
    // Carries the objects a kind added before calling OnePage. Their numbers stay as they are, and
    // OnePage's own objects get the numbers after them.
    PdfBuilder builder = {};
    std::string catalogExtra = {};
    // Placed as given into the trailer, after /Root.
    std::string trailerExtra = {};
};

// The spec is taken by value so that its builder can be extended. Objects are added in this order:
// font, content stream (unless /Contents was given), reserved tree root, page, catalog. The
// catalog becomes the root.
std::string OnePage(PageSpec spec)
{
    PdfBuilder& builder = spec.builder;
    const int font = builder.Add(kHelvetica);
    // When a kind gives its own /Contents value, no content stream is added and spec.content goes
    // unused.
    if (spec.contents.empty())
        spec.contents = Ref(builder.Add(PdfBuilder::Stream("", spec.content)));
    // The tree root is reserved before the page because each refers to the other: the page names
    // its /Parent, and the root lists the page in /Kids.
    const int pages = builder.Reserve();
    const int page =
        builder.Add("<< /Type /Page /Parent " + Ref(pages) + " " + spec.pageExtra + " /Contents " + spec.contents +
                    " /Resources << /Font << /F1 " + Ref(font) + " " + spec.fonts + " >> " + spec.resources + " >> >>");
    // Set fills the reserved number now that the page's number is known.
    builder.Set(pages, "<< /Type /Pages /Kids [" + Ref(page) + "] /Count 1 >>");
    const int catalog = builder.Add("<< /Type /Catalog /Pages " + Ref(pages) + " " + spec.catalogExtra + " >>");
    return builder.Finish(catalog, spec.trailerExtra);
}

// A page tree of its own: its root pages (reserved by the caller) gets the given entries, and
// the catalog names it.
std::string WithPageTree(PdfBuilder& builder, int pages, const std::string& entries)
{
    // The entries are written as given, so the caller supplies /Kids and /Count, right or wrong.
    // The catalog is added last and becomes the trailer's root.
    builder.Set(pages, "<< /Type /Pages " + entries + " >>");
    return builder.Finish(builder.Add("<< /Type /Catalog /Pages " + Ref(pages) + " >>"));
}

// A page below parent that draws contents, with the given entries; its number.
int AddPage(PdfBuilder& builder, int parent, int contents, const std::string& entries = "/MediaBox [0 0 612 792]")
{
    // Pages made here carry no /Resources. Their /F1 text can find its font only through an
    // inherited entry, and of the kinds below only inherited-resources-loop supplies one.
    return builder.Add("<< /Type /Page /Parent " + Ref(parent) + " " + entries + " /Contents " + Ref(contents) + " >>");
}

// A count of zero or less gives an empty string.
std::string Repeat(const std::string& piece, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

// One line of text in /F1 at 12 points. Most kinds draw it, so each page has some well-formed text
// next to its broken content.
const std::string kText = "BT /F1 12 Tf 72 700 Td (Crafted text on the page) Tj ET\n";

// A picture of the given dictionary entries and data, drawn once across the page.
std::string Picture(const std::string& dict, const std::string& data)
{
    // The cm stretches the unit image to a 300 by 300 square with its corner at (100, 300). The
    // line of text is drawn first.
    PdfBuilder builder;
    const int image = builder.Add(PdfBuilder::Stream("/Type /XObject /Subtype /Image " + dict, data));
    return OnePage({.content = kText + "q 300 0 0 300 100 300 cm /Im1 Do Q\n",
                    .resources = "/XObject << /Im1 " + Ref(image) + " >>",
                    .builder = builder});
}

// A font of the given dictionary used for a line of text.
std::string TextInFont(const std::string& fontDict, const std::string& text = "(Text in the font) Tj",
                       PdfBuilder builder = {})
{
    // The font under test is named /F2 and drawn at 14 points below the /F1 line. A builder can be
    // passed in when the font refers to objects inside it; a copy numbers its objects the same
    // way, so those references stay right.
    const int font = builder.Add(fontDict);
    return OnePage({.content = kText + "BT /F2 14 Tf 72 600 Td " + text + " ET\n",
                    .fonts = "/F2 " + Ref(font),
                    .builder = builder});
}

// A form of the given content that may draw the forms its xobjects entries name.
std::string Form(const std::string& xobjects, const std::string& content, const std::string& extra = "")
{
    // Every form gets a 100-unit square /BBox and resources that hold only XObjects. A form can
    // therefore name itself or another form in xobjects and draw it, which is how the recursive
    // kinds below recurse. Extra entries, such as a /Matrix, go before /Resources.
    return PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 100 100] " + extra +
                                  " /Resources << /XObject << " + xobjects + " >> >>",
                              content);
}

// A standard font of the given name.
std::string StandardFont(const std::string& name)
{
    return "<< /Type /Font /Subtype /Type1 /BaseFont /" + name + " /Encoding /WinAnsiEncoding >>";
}

// Pages of the given contents and page entries, in one page tree, sharing their resources.
std::string Pages(PdfBuilder& builder, const std::vector<std::pair<std::string, std::string>>& pages,
                  const std::string& resources)
{
    // The root is reserved first, and each content stream is added just before its page. The kids
    // list ends in a blank, which does no harm inside the array.
    const int root = builder.Reserve();
    std::string kids;
    for (const auto& [content, entries] : pages) {
        const int contents = builder.Add(PdfBuilder::Stream("", content));
        // Every page gets its own inline copy of the resources dictionary, but the references
        // inside it point to the same font objects.
        kids += Ref(builder.Add("<< /Type /Page /Parent " + Ref(root) + " " + entries + " /Contents " + Ref(contents) +
                                " /Resources " + resources + " >>")) +
            " ";
    }
    return WithPageTree(builder, root, "/Kids [" + kids + "] /Count " + std::to_string(pages.size()));
}

// Lines of text, one under the other from (x, y), in the font and size given.
std::string TextLines(const std::string& font, int size, int x, int y, const std::vector<std::string>& lines)
{
    // The leading is the size plus two, so with 10-point text each T* moves 12 units down. The y
    // value is the first line's baseline.
    std::string out = "BT /" + font + " " + std::to_string(size) + " Tf " + std::to_string(size + 2) + " TL " +
        std::to_string(x) + " " + std::to_string(y) + " Td\n";
    for (const std::string& line : lines)
        out += "(" + line + ") Tj T*\n";
    return out + "ET\n";
}

// The resources of the standard fonts, /S0 to /S13.
std::string StandardFontResources(PdfBuilder& builder)
{
    // The position in this list gives the resource name: Times-Roman is /S0, Helvetica-Bold, used
    // below for text drawn twice, is /S5, and the last name is /S13.
    static const char* const names[] = {"Times-Roman", "Times-Bold",     "Times-Italic",      "Times-BoldItalic",
                                        "Helvetica",   "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique",
                                        "Courier",     "Courier-Bold",   "Courier-Oblique",   "Courier-BoldOblique",
                                        "Symbol",      "ZapfDingbats"};
    std::string fonts;
    int i = 0;
    for (const char* name : names)
        fonts += "/S" + std::to_string(i++) + " " + Ref(builder.Add(StandardFont(name))) + " ";
    return "<< /Font << " + fonts + ">> >>";
}

using Craft = std::function<std::string()>;

// Built once, on the first call. Each entry's name becomes the file name, and its function builds
// the whole file with a builder of its own, so no two files share objects.
const std::vector<std::pair<const char*, Craft>>& Kinds()
{
    static const std::vector<std::pair<const char*, Craft>> kinds = {
        // Boxes and page entries.
        {"mediabox-zero", [] { return OnePage({.content = kText, .pageExtra = "/MediaBox [0 0 0 0]"}); }},
        {"mediabox-inverted", [] { return OnePage({.content = kText, .pageExtra = "/MediaBox [612 792 0 0]"}); }},
        {"mediabox-large", [] { return OnePage({.content = kText, .pageExtra = "/MediaBox [0 0 14400 14400]"}); }},
        {"mediabox-short-array", [] { return OnePage({.content = kText, .pageExtra = "/MediaBox [0 0 612]"}); }},
        {"mediabox-names", [] { return OnePage({.content = kText, .pageExtra = "/MediaBox [/a /b /c /d]"}); }},
        {"cropbox-outside",
         [] {
             // The crop box lies wholly outside the media box, so the two have no area in common.
             return OnePage({.content = kText, .pageExtra = "/MediaBox [0 0 612 792] /CropBox [5000 5000 6000 6000]"});
         }},
        {"rotate-odd", [] { return OnePage({.content = kText, .pageExtra = "/MediaBox [0 0 612 792] /Rotate 45"}); }},
        {"rotate-huge",
         [] { return OnePage({.content = kText, .pageExtra = "/MediaBox [0 0 612 792] /Rotate -2147483648"}); }},
        {"userunit-tiny",
         [] { return OnePage({.content = kText, .pageExtra = "/MediaBox [0 0 612 792] /UserUnit 0.000001"}); }},
        // The page tree.
        {"pages-kids-loop",
         [] {
             PdfBuilder b;
             const int pages = b.Reserve();
             const int page = AddPage(b, pages, b.Add(PdfBuilder::Stream("", kText)));
             // The tree root lists itself among its kids, so a walk of the kids reaches the root
             // again. /Count 2 matches the two kids listed.
             return WithPageTree(b, pages, "/Kids [" + Ref(page) + " " + Ref(pages) + "] /Count 2");
         }},
        {"pages-count-lies",
         [] {
             PdfBuilder b;
             const int pages = b.Reserve();
             const int page = AddPage(b, pages, b.Add(PdfBuilder::Stream("", kText)));
             // The same page is listed twice, and /Count claims a billion pages against those two
             // kids.
             return WithPageTree(b, pages, "/Kids [" + Ref(page) + " " + Ref(page) + "] /Count 1000000000");
         }},
        {"pages-many",
         [] {
             PdfBuilder b;
             const int pages = b.Reserve();
             const int contents = b.Add(PdfBuilder::Stream("", kText));
             std::string kids;
             // All 120 pages share one content stream and one tree root. Each has a 200-unit
             // square media box, which keeps the file and each page small.
             for (int i = 0; i < 120; ++i)
                 kids += Ref(AddPage(b, pages, contents, "/MediaBox [0 0 200 200]")) + " ";
             return WithPageTree(b, pages, "/Kids [" + kids + "] /Count 120");
         }},
        {"inherited-resources-loop",
         [] {
             PdfBuilder b;
             const int pages = b.Reserve();
             const int font = b.Add(kHelvetica);
             const int page = AddPage(b, pages, b.Add(PdfBuilder::Stream("", kText)), "");
             // The root is its own /Parent and holds the /MediaBox and /Resources that the page
             // lacks (its entries are ""). Those entries can reach the page only by inheritance,
             // through a parent chain that loops.
             return WithPageTree(b, pages,
                                 "/Kids [" + Ref(page) + "] /Count 1 /Parent " + Ref(pages) +
                                     " /MediaBox [0 0 612 792] /Resources << /Font << /F1 " + Ref(font) + " >> >>");
         }},
        // Content: nesting, counts, operands.
        {"nested-q", [] { return OnePage({.content = Repeat("q ", 3000) + kText + Repeat("Q ", 3000)}); }},
        {"unbalanced-Q", [] { return OnePage({.content = Repeat("Q ", 500) + kText + Repeat("q ", 500)}); }},
        {"many-paths",
         [] { return OnePage({.content = kText + Repeat("10 10 m 20 20 l 30 10 l h S 5 5 3 3 re f\n", 200)}); }},
        {"long-path", [] { return OnePage({.content = kText + "0 0 m " + Repeat("1 1 l 2 0 l ", 1000) + "S\n"}); }},
        {"operands-extreme",
         [] {
             // A cm with a scale of 1e308 makes later coordinates overflow a double. The other
             // lines give integers at and past the 32-bit limits, text state values of 1e30, zero
             // and negative font sizes, and an all-zero, singular matrix.
             return OnePage({.content = "1e308 0 0 1e308 0 0 cm 0 0 m 3.4e38 -3.4e38 l S\n"
                                        "2147483647 -2147483648 m 99999999999999999999 1 l S\n"
                                        "BT /F1 1e30 Tf 1e30 Tz 1e30 Tc 1e30 Tw 1e30 TL 1e30 Ts 0 0 Td (huge) Tj ET\n"
                                        "BT /F1 0 Tf 0 Tz (zero) Tj /F1 -12 Tf (negative) Tj ET\n"
                                        "0 0 0 0 0 0 cm BT /F1 12 Tf (singular) Tj ET\n" +
                                 kText});
         }},
        {"operators-missing-operands",
         [] {
             // Every operator appears with no operands at all; the line of text follows.
             return OnePage(
                 {.content =
                      "m l c v y re cm Tf Td TD Tm Tj TJ ' \" d w J j M gs cs sc scn rg RG k K g G sh Do\n" + kText});
         }},
        {"operands-wrong-kinds",
         [] {
             // Operands of the wrong types: strings and names where numbers belong, a dictionary
             // as a rectangle side, an array as a font name, and a number given to Tj. The dash,
             // width, cap, join and miter values are also out of range.
             return OnePage(
                 {.content = "(a) (b) m /n [1] l << /x 1 >> 5 re BT [(x) 1 (y)] Tf (x) (y) Td 12 Tj /Name TJ ET\n"
                             "[1 2] 0 d [(a)] (b) d -5 w 99 J 99 j -1 M\n" +
                      kText});
         }},
        {"text-outside-bt",
         [] { return OnePage({.content = "/F1 12 Tf (no BT) Tj ET ET BT BT (twice) Tj\n" + kText}); }},
        {"text-clip-modes",
         [] {
             // Mode 7 adds the text to the clip without painting it, and a line is drawn under
             // that clip. Modes 99 and -1 lie outside the range 0 to 7.
             return OnePage({.content = "BT /F1 12 Tf 7 Tr 72 500 Td (clip) Tj ET 0 0 m 100 100 l S\n"
                                        "BT /F1 12 Tf 99 Tr (odd mode) Tj -1 Tr (negative) Tj ET\n" +
                                 kText});
         }},
        {"tj-huge-adjust",
         [] {
             // TJ adjustments of plus and minus 1e30, and of 2^31 - 1 thousandths of a text unit,
             // move the pen far off the page between glyphs.
             return OnePage(
                 {.content = "BT /F1 12 Tf 72 500 Td [(a) -1e30 (b) 1e30 (c) 2147483647 (d)] TJ ET\n" + kText});
         }},
        {"dash-many",
         [] { return OnePage({.content = "[" + Repeat("0.001 ", 4000) + "] 0 d 0 0 m 600 700 l S\n" + kText}); }},
        {"nested-arrays",
         [] { return OnePage({.content = Repeat("[", 2000) + Repeat("]", 2000) + " pop\n" + kText}); }},
        {"nested-dicts",
         [] { return OnePage({.content = Repeat("<< /a ", 1000) + Repeat(">> ", 1000) + " pop\n" + kText}); }},
        {"strings-unbalanced",
         [] {
             // Parentheses nest inside a literal string, and this one opens four and closes one.
             // Under that rule it stays open to the end of the stream and swallows kText as well.
             return OnePage(
                 {.content = "BT /F1 12 Tf 72 500 Td (open ((( never closed) Tj <4142 Tj <zz> Tj ET\n" + kText});
         }},
        {"marked-content-deep",
         [] { return OnePage({.content = Repeat("/P BMC ", 2000) + kText + Repeat("EMC ", 1000)}); }},
        // Drawing colours and states.
        {"colorspace-wrong",
         [] {
             // Colour operators: an undefined space, /DeviceN with no array, a pattern name with
             // no /Pattern resource, operand counts that do not fit the space, and values outside
             // 0 to 1. The resources add an indexed space whose highest index of 300 is above the
             // 255 limit, with a one-byte table, and an ICC reference to an absent object.
             return OnePage(
                 {.content = "/Undefined cs 1 2 3 4 5 sc /DeviceN CS 0.5 SC /Pattern cs /P0 scn 0 0 100 100 re f\n"
                             "2 0 0 g 9 9 9 9 k -1 rg 0 0 50 50 re f\n" +
                      kText,
                  .resources = "/ColorSpace << /CS0 [/Indexed /DeviceRGB 300 <00>] /CS1 [/ICCBased 999 0 R] >>"});
         }},
        {"indexed-short-lookup",
         [] {
             // A highest index of 255 calls for 768 table bytes, but the table has three, which
             // hold only entry 0. Every sample selects entry 240.
             return Picture("/Width 8 /Height 8 /ColorSpace [/Indexed /DeviceRGB 255 <FF0000>] /BitsPerComponent 8",
                            std::string(64, '\xF0'));
         }},
        {"extgstate-odd",
         [] {
             // GS0 holds a negative line width, cap 99, a dash with a negative phase, alphas
             // outside 0 to 1, an unknown blend mode and a soft mask whose group is an absent
             // object. GS1 sets a font by an absent reference, and the third name is not defined
             // at all.
             return OnePage({.content = "/GS0 gs /GS1 gs /Missing gs 0 0 100 100 re f\n" + kText,
                             .resources =
                                 "/ExtGState << /GS0 << /LW -5 /LC 99 /D [[] -1] /CA 5 /ca -2 /BM /Nonsense /SMask "
                                 "<< /S /Luminosity /G 999 0 R >> >> /GS1 << /Font [999 0 R 12] /TR /Identity >> >>"});
         }},
        // Pictures.
        {"picture-claims-more-than-data",
         [] {
             // At 8 bits, 400 by 400 RGB needs 480,000 bytes; the stream holds 48.
             return Picture("/Width 400 /Height 400 /ColorSpace /DeviceRGB /BitsPerComponent 8",
                            std::string(48, '\x80'));
         }},
        {"picture-zero-size",
         [] { return Picture("/Width 0 /Height 0 /ColorSpace /DeviceGray /BitsPerComponent 8", ""); }},
        {"picture-negative-size",
         [] { return Picture("/Width -5 /Height 2147483647 /ColorSpace /DeviceGray /BitsPerComponent 8", "xx"); }},
        {"picture-odd-bits",
         [] {
             // 3 bits is not one of the allowed depths 1, 2, 4, 8 and 16. At 3 bits, 16 by 16 RGB
             // would take 288 bytes, against 96 given.
             return Picture("/Width 16 /Height 16 /ColorSpace /DeviceRGB /BitsPerComponent 3", std::string(96, '\x5A'));
         }},
        {"picture-sixteen-bits",
         [] {
             // 8 by 8 CMYK at 16 bits takes exactly 512 bytes, but /Decode gives two pairs for
             // four components.
             return Picture("/Width 8 /Height 8 /ColorSpace /DeviceCMYK /BitsPerComponent 16 /Decode [0 1 0 1]",
                            std::string(512, '\x33'));
         }},
        {"picture-mask-bits",
         [] {
             // A mask takes one bit per sample, and 32 bytes fit 16 by 16 at that depth. This one
             // claims 4 bits, and its /Decode has four numbers where a mask takes two.
             return Picture("/Width 16 /Height 16 /ImageMask true /BitsPerComponent 4 /Decode [1 0 0 1]",
                            std::string(32, '\xAA'));
         }},
        {"picture-smask-not-picture",
         [] {
             PdfBuilder b;
             const int mask = b.Add("<< /Type /Font >>");
             // The soft mask refers to a font dictionary, not an image. /Mask gives a colour key
             // range up to 300 for 8-bit gray samples, which reach at most 255.
             const int image = b.Add(PdfBuilder::Stream("/Type /XObject /Subtype /Image /Width 4 /Height 4 "
                                                        "/ColorSpace /DeviceGray /BitsPerComponent 8 /SMask " +
                                                            Ref(mask) + " /Mask [0 300 1]",
                                                        std::string(16, '\x10')));
             return OnePage({.content = kText + "q 100 0 0 100 50 50 cm /Im1 Do Q",
                             .resources = "/XObject << /Im1 " + Ref(image) + " >>",
                             .builder = b});
         }},
        {"picture-jpeg-garbage",
         [] {
             // The DCT decoder is given bytes that are not an encoded image, so it meets a broken
             // header.
             return Picture("/Width 64 /Height 64 /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /DCTDecode",
                            "\xFF\xD8\xFF\xE0 not a JPEG at all \xFF\xD9");
         }},
        {"picture-flate-garbage",
         [] {
             // The flate data does not inflate, and the predictor parameters give 0 columns and 99
             // colours.
             return Picture("/Width 32 /Height 32 /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /FlateDecode "
                            "/DecodeParms << /Predictor 15 /Columns 0 /Colors 99 /BitsPerComponent 8 >>",
                            "x\x9c garbage that does not inflate");
         }},
        {"picture-filter-chain",
         [] {
             // Five filters are chained. The first stage, hex decoding, meets characters that are
             // not hex digits before its end marker, and the fax stage at the end has no
             // /DecodeParms.
             return Picture("/Width 8 /Height 8 /ColorSpace /DeviceGray /BitsPerComponent 8 "
                            "/Filter [/ASCIIHexDecode /ASCII85Decode /RunLengthDecode /LZWDecode /CCITTFaxDecode]",
                            "41 42 zz 43 ~> 7F 80 81");
         }},
        {"picture-ccitt-odd",
         [] {
             // Group 4 fax coding (/K -1) over 2000 columns and 3 rows, fed 40 zero bytes.
             return Picture("/Width 2000 /Height 3 /ImageMask true /BitsPerComponent 1 /Filter /CCITTFaxDecode "
                            "/DecodeParms << /K -1 /Columns 2000 /Rows 3 /BlackIs1 true >>",
                            std::string(40, '\x00'));
         }},
        {"inline-picture-odd",
         [] {
             // Three inline images: a 300 by 300 RGB image given three hex bytes; one with width
             // -1, height 0 and no data; and one in an unknown colour space.
             return OnePage(
                 {.content = kText +
                      "q 100 0 0 100 50 50 cm BI /W 300 /H 300 /CS /RGB /BPC 8 /F /AHx ID 00ff00> EI Q\n"
                      "q BI /W -1 /H 0 /IM true ID EI Q q BI /W 4 /H 4 /CS /Nope /BPC 8 ID \x01\x02 EI Q\n"});
         }},
        // Recursion through the object graph.
        {"form-draws-itself",
         [] {
             PdfBuilder b;
             const int form = b.Reserve();
             // The form lists itself as /Fm1 and draws /Fm1 at half scale, so each drawing of the
             // form starts another, half the size of the last.
             b.Set(form, Form("/Fm1 " + Ref(form), "0 0 10 10 re f 0.5 0 0 0.5 5 5 cm /Fm1 Do"));
             return OnePage(
                 {.content = kText + "/Fm1 Do", .resources = "/XObject << /Fm1 " + Ref(form) + " >>", .builder = b});
         }},
        {"forms-draw-each-other",
         [] {
             PdfBuilder b;
             const int first = b.Reserve();
             const int second = b.Reserve();
             b.Set(first, Form("/B " + Ref(second), "0 0 5 5 re f /B Do"));
             // A draws B and B draws A. B's all-zero /Matrix is singular, so whatever B draws has
             // no extent on the page.
             b.Set(second, Form("/A " + Ref(first), "BT /F1 9 Tf (in a form) Tj ET /A Do", "/Matrix [0 0 0 0 0 0]"));
             return OnePage(
                 {.content = kText + "/A Do", .resources = "/XObject << /A " + Ref(first) + " >>", .builder = b});
         }},
        {"pattern-uses-itself",
         [] {
             PdfBuilder b;
             const int pattern = b.Reserve();
             // A tiling pattern whose cell paints with the same pattern through its own resources,
             // with steps of zero in both directions.
             b.Set(pattern,
                   PdfBuilder::Stream("/Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 10 10] "
                                      "/XStep 0 /YStep 0 /Resources << /Pattern << /P0 " +
                                          Ref(pattern) + " >> >>",
                                      "/Pattern cs /P0 scn 0 0 10 10 re f"));
             return OnePage({.content = kText + "/Pattern cs /P0 scn 0 0 300 300 re f",
                             .resources = "/Pattern << /P0 " + Ref(pattern) + " >>",
                             .builder = b});
         }},
        {"shadings-short",
         [] {
             PdfBuilder b;
             // An axial shading whose start and end points coincide. Its function's C0 and C1
             // differ in length, and its exponent /N is negative.
             const int axial = b.Add("<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 0 0] /Function "
                                     "<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1 1 1 1] /N -1 >> >>");
             // Each vertex of this triangle mesh takes an 8-bit flag, two 32-bit coordinates and
             // three 16-bit components, 15 bytes in all. The stream holds 7, and /Decode has one
             // pair.
             const int mesh = b.Add(PdfBuilder::Stream("/ShadingType 4 /ColorSpace /DeviceRGB /BitsPerCoordinate 32 "
                                                       "/BitsPerComponent 16 /BitsPerFlag 8 /Decode [0 1]",
                                                       std::string(7, '\x01')));
             const int patch = b.Add(PdfBuilder::Stream("/ShadingType 6 /ColorSpace /DeviceGray /BitsPerCoordinate 8 "
                                                        "/BitsPerComponent 8 /BitsPerFlag 8 /Decode [0 1 0 1 0 1]",
                                                        std::string(30, '\x7F')));
             // A type 4 function must be a stream of code; this one is a plain dictionary.
             const int func =
                 b.Add("<< /ShadingType 1 /ColorSpace /DeviceGray /Function << /FunctionType 4 /Domain [0 1 0 1] "
                       "/Range [0 1] >> >>");
             // Four shadings, then a name that the resources do not hold.
             return OnePage({.content = kText + "/Sh0 sh /Sh1 sh /Sh2 sh /Sh3 sh /Missing sh",
                             .resources = "/Shading << /Sh0 " + Ref(axial) + " /Sh1 " + Ref(mesh) + " /Sh2 " +
                                 Ref(patch) + " /Sh3 " + Ref(func) + " >>",
                             .builder = b});
         }},
        {"outline-loop",
         [] {
             PdfBuilder b;
             const int outlines = b.Reserve();
             const int first = b.Reserve();
             const int second = b.Reserve();
             b.Set(outlines, "<< /Type /Outlines /First " + Ref(first) + " /Last " + Ref(second) + " /Count 2 >>");
             // The first item is its own /First, so walking its children never ends. Its /Dest
             // names page 0 by number, not by a reference.
             b.Set(first,
                   "<< /Title (One) /Parent " + Ref(outlines) + " /Next " + Ref(second) + " /First " + Ref(first) +
                       " /Dest [0 /XYZ 0 0 0] >>");
             // The second item's /Next leads back to the first, so walking the siblings loops. Its
             // /D names a destination that the document does not define.
             b.Set(second,
                   "<< /Title (Two) /Parent " + Ref(outlines) + " /Next " + Ref(first) + " /Prev " + Ref(first) +
                       " /A << /S /GoTo /D (nowhere) >> >>");
             return OnePage({.content = kText, .builder = b, .catalogExtra = "/Outlines " + Ref(outlines)});
         }},
        {"links-odd",
         [] {
             PdfBuilder b;
             const int self = b.Reserve();
             // The link's action lists the link itself as its /Next. The rectangle spans plus and
             // minus 1e30, and the URI is 3000 characters long.
             b.Set(self,
                   "<< /Type /Annot /Subtype /Link /Rect [1e30 -1e30 0 0] /A << /S /URI /URI (" +
                       std::string(3000, 'u') + ") /Next " + Ref(self) + " >> >>");
             // A /Rect of three numbers, and a destination whose page is an absent object.
             const int other = b.Add("<< /Type /Annot /Subtype /Link /Rect [0 0 100] /Dest [999 0 R /FitR] >>");
             // The appearance has an empty box, uses Tf before BT, and draws a form that is not in
             // any resources.
             const int appearance = b.Add(PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 0 0]",
                                                             "/F1 12 Tf BT (annot) Tj ET /Nope Do"));
             // A text field whose default appearance names a font at size 0 that no resources
             // hold.
             const int widget = b.Add("<< /Type /Annot /Subtype /Widget /Rect [10 10 100 100] /AP << /N " +
                                      Ref(appearance) + " >> /FT /Tx /V (value) /DA (/Missing 0 Tf) >>");
             // The /Annots array also names object 5. Here that is the Helvetica font OnePage adds
             // first (the builder already holds objects 1 to 4), not an annotation.
             return OnePage({.content = kText,
                             .pageExtra = "/MediaBox [0 0 612 792] /Annots [" + Ref(self) + " " + Ref(other) + " " +
                                 Ref(widget) + " 5 0 R]",
                             .builder = b});
         }},
        // Fonts.
        {"font-no-basefont", [] { return TextInFont("<< /Type /Font /Subtype /Type1 >>"); }},
        {"font-widths-odd",
         [] {
             // FirstChar 300 comes after LastChar 10. The widths hold a huge number, a negative
             // one and a string. The descriptor has flags of -1, a three-number box and an italic
             // angle of a billion degrees.
             return TextInFont(
                 "<< /Type /Font /Subtype /TrueType /BaseFont /Arial /FirstChar 300 /LastChar 10 "
                 "/Widths [1e30 -5 (x)] /FontDescriptor << /Flags -1 /FontBBox [0 0 0] /ItalicAngle 1e9 >> >>");
         }},
        {"font-file-garbage",
         [] {
             PdfBuilder b;
             const int file1 =
                 b.Add(PdfBuilder::Stream("/Length1 99999 /Length2 5 /Length3 0", "%!PS-AdobeFont garbage"));
             const int file2 = b.Add(PdfBuilder::Stream("/Length1 99999", "\x00\x01\x00\x00 not a TrueType font"s));
             const int file3 = b.Add(PdfBuilder::Stream("/Subtype /Type1C", "\x01\x00\x04\x02 not CFF"s));
             // An empty dictionary that nothing refers to, taking a number of its own.
             b.Add("<< >>");
             const int font = b.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Garbage1 /FontDescriptor << /Type "
                                    "/FontDescriptor /FontName /Garbage1 /Flags 32 /FontFile " +
                                    Ref(file1) + " >> >>");
             const int font2 = b.Add("<< /Type /Font /Subtype /TrueType /BaseFont /Garbage2 /FontDescriptor << /Type "
                                     "/FontDescriptor /FontName /Garbage2 /Flags 32 /FontFile2 " +
                                     Ref(file2) + " >> >>");
             // Flags 4 marks this font symbolic; the two before it use 32, nonsymbolic.
             const int font3 = b.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Garbage3 /FontDescriptor << /Type "
                                     "/FontDescriptor /FontName /Garbage3 /Flags 4 /FontFile3 " +
                                     Ref(file3) + " >> >>");
             return OnePage(
                 {.content = kText + "BT /G1 12 Tf 72 500 Td (one) Tj /G2 12 Tf (two) Tj /G3 12 Tf (three) Tj ET",
                  .fonts = "/G1 " + Ref(font) + " /G2 " + Ref(font2) + " /G3 " + Ref(font3),
                  .builder = b});
         }},
        {"font-type0-broken",
         [] {
             PdfBuilder b;
             // The code space runs from one to four bytes. The CID range maps all 65536 two-byte
             // codes starting from CID 4294967295, and the cidchar block has neither a count nor
             // entries.
             const int cmap = b.Add(PdfBuilder::Stream("/Type /CMap /CMapName /Broken",
                                                       "begincodespacerange <00> <FFFFFFFF> endcodespacerange\n"
                                                       "1 begincidrange <0000> <FFFF> 4294967295 endcidrange\n"
                                                       "begincidchar <01> endcidchar"));
             // The bfrange block says 2 ranges. The second runs backwards, from 0001 down to 0000,
             // into an array destination. One bfchar maps a single code to a long destination.
             const int toUnicode =
                 b.Add(PdfBuilder::Stream("",
                                          "1 begincodespacerange <0000> <FFFF> endcodespacerange\n"
                                          "2 beginbfrange <0000> <FFFF> <0041> <0001> <0000> [<D800> <DFFF>]\n"
                                          "endbfrange 1 beginbfchar <0041> <D83DDE00D83DDE00D83DDE00> endbfchar"));
             // /W holds a width of 1e30, a reversed range from 5 to 2 with a negative width, and a
             // range list after 65535. /DW is negative, and /CIDToGIDMap names nothing known.
             return TextInFont("<< /Type /Font /Subtype /Type0 /BaseFont /Broken /Encoding " + Ref(cmap) +
                                   " /ToUnicode " + Ref(toUnicode) +
                                   " /DescendantFonts [<< /Type /Font /Subtype /CIDFontType2 /BaseFont "
                                   "/Broken /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement -1 >> "
                                   "/W [0 [1e30] 5 2 -7 65535 [1 2 3]] /DW -1000 /CIDToGIDMap /Nope >>] >>",
                               "<0041004200430044FFFF0000> Tj [<00410042> -500 <0043>] TJ", b);
         }},
        {"font-type0-no-descendant",
         [] {
             // A Type 0 font whose descendant array is empty.
             return TextInFont(
                 "<< /Type /Font /Subtype /Type0 /BaseFont /X /Encoding /Identity-H /DescendantFonts [] >>",
                 "<00410042> Tj");
         }},
        {"font-type3-recursive",
         [] {
             PdfBuilder b;
             const int font = b.Reserve();
             // The glyph procedure of "a" shows "a" in /T3, the font it belongs to, so showing one
             // "a" shows another.
             const int glyph =
                 b.Add(PdfBuilder::Stream("", "500 0 0 0 500 500 d1 BT /T3 1 Tf (a) Tj ET 0 0 500 500 re f"));
             // The font matrix and the bounding box are all zeros.
             b.Set(font,
                   "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 0 0] /FontMatrix [0 0 0 0 0 0] /FirstChar 97 "
                   "/LastChar 97 /Widths [500] /Encoding << /Differences [97 /a] >> /CharProcs << /a " +
                       Ref(glyph) + " >> /Resources << /Font << /T3 " + Ref(font) + " >> >> >>");
             return OnePage(
                 {.content = kText + "BT /T3 12 Tf 72 400 Td (aaa) Tj ET", .fonts = "/T3 " + Ref(font), .builder = b});
         }},
        {"font-encoding-differences-odd",
         [] {
             // /Differences start at -5 and at 2^31 - 1. The run from 255 carries /c and /d to 256
             // and 257, past the one-byte codes. A string and a real stand where codes belong.
             return TextInFont("<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman /Encoding << /BaseEncoding /Nope "
                               "/Differences [-5 /a 255 /b /c /d 2147483647 /e (x) 1e9 /f] >> >>",
                               "<00FFFE41> Tj");
         }},
        {"font-is-not-a-dictionary",
         [] {
             // /F2 is a number, /F3 a string and /F4 an absent object, and each is used as a font.
             return OnePage({.content = kText + "BT /F2 12 Tf (x) Tj /F3 12 Tf (y) Tj /F4 12 Tf (z) Tj ET",
                             .fonts = "/F2 42 /F3 (font) /F4 999 0 R"});
         }},
        {"text-right-to-left-and-turned",
         [] {
             // Text matrices for a quarter turn, a half turn, a vertical mirror and a stretch of
             // 0.001 by 1000.
             return OnePage(
                 {.content = "BT /F1 12 Tf 0 1 -1 0 300 300 Tm (turned) Tj -1 0 0 -1 400 400 Tm (upside down) Tj "
                             "1 0 0 -1 100 100 Tm (mirrored) Tj 0.001 0 0 1000 50 50 Tm (stretched) Tj ET\n" +
                      kText});
         }},
        // Sound documents of many features, for the fuzzer to vary.
        {"sound-fonts-and-styles",
         [] {
             PdfBuilder b;
             const std::string resources = StandardFontResources(b);
             std::string content;
             for (int i = 0; i < 14; ++i) {
                 // The 14 standard fonts run from 6 to 45 points and from y 760 down to 110.
                 // Character and word spacing, horizontal scaling (80 to 145) and colour cycle
                 // through small sets of values.
                 const int size = 6 + 3 * i;
                 content += std::to_string(i % 3 * 0.4) + " " + std::to_string(i % 2 * 0.5) + " 0.2 rg BT /S" +
                     std::to_string(i) + " " + std::to_string(size) + " Tf " + std::to_string(i % 4) + " Tc " +
                     std::to_string(i % 3) + " Tw " + std::to_string(80 + 5 * i) + " Tz 40 " +
                     std::to_string(760 - 50 * i) + " Td (Quick brown fox 0123 \\351\\374\\337 \\(x\\)) Tj ET\n";
             }
             return Pages(b, {{content, "/MediaBox [0 0 612 792]"}}, resources);
         }},
        {"sound-columns-and-table",
         [] {
             PdfBuilder b;
             const std::string resources = StandardFontResources(b);
             std::vector<std::string> left, right;
             // Two columns of 18 lines each, 10 points with a leading of 12, starting at x 72 and
             // x 330 under a 20-point heading.
             for (int i = 0; i < 18; ++i) {
                 left.push_back("Left column line " + std::to_string(i) + " with several words in it");
                 right.push_back("Right column line " + std::to_string(i) + " goes on here");
             }
             std::string content = TextLines("S1", 20, 72, 740, {"A heading across the page"}) +
                 TextLines("S0", 10, 72, 700, left) + TextLines("S0", 10, 330, 700, right);
             for (int row = 0; row < 6; ++row) {
                 const std::string y = std::to_string(380 - 24 * row);
                 // Six rows, 24 units apart. The cells sit at x 72, 272 and 422, a second line
                 // sits 10 units under the middle cell, and a rule runs across each row.
                 content += "BT /S4 9 Tf 72 " + y + " Td (Cell " + std::to_string(row) +
                     " A) Tj 200 0 Td (Cell B) Tj 0 -10 Td (below B) Tj 150 10 Td (Cell C) Tj ET 70 " + y + " m 540 " +
                     y + " l S\n";
             }
             return Pages(b, {{content, "/MediaBox [0 0 612 792]"}}, resources);
         }},
        {"sound-turned-text-and-pages",
         [] {
             PdfBuilder b;
             const std::string resources = StandardFontResources(b);
             // Text at matrix turns of 90, 180, 270 and 30 degrees, with an upright line at the
             // foot of the page.
             const std::string content = kText +
                 "BT /S4 14 Tf 0 1 -1 0 300 300 Tm (turned by ninety) Tj ET\n"
                 "BT /S4 14 Tf -1 0 0 -1 400 500 Tm (turned by one hundred eighty) Tj ET\n"
                 "BT /S4 14 Tf 0 -1 1 0 100 600 Tm (turned by two hundred seventy) Tj ET\n"
                 "BT /S4 14 Tf 0.866 0.5 -0.5 0.866 200 150 Tm (turned by thirty) Tj ET\n"
                 "BT /S0 11 Tf 72 100 Td (upright line at the foot) Tj ET\n";
             // The same content on four pages with /Rotate 0, 90, 180 and 270. The third page's
             // box is landscape, and the last has a crop box.
             return Pages(b,
                          {{content, "/MediaBox [0 0 612 792]"},
                           {content, "/MediaBox [0 0 612 792] /Rotate 90"},
                           {content, "/MediaBox [0 0 792 612] /Rotate 180"},
                           {content, "/MediaBox [0 0 612 792] /Rotate 270 /CropBox [50 50 562 742]"}},
                          resources);
         }},
        {"sound-underlines-and-redrawn-text",
         [] {
             PdfBuilder b;
             const std::string resources = StandardFontResources(b);
             // Bars and thin lines just under text, a bold line drawn twice 0.4 units apart, a bar
             // through text, invisible text (mode 3), outlined text (mode 1) and text that is
             // filled and stroked (mode 2).
             const std::string content =
                 "BT /S0 12 Tf 72 700 Td (Underlined words here) Tj ET 72 697 120 0.6 re f\n"
                 "BT /S0 12 Tf 72 670 Td (A thin line under part) Tj ET 72 667 m 130 667 l 0.5 w S\n"
                 "BT /S5 12 Tf 72 640 Td (Drawn twice for bold) Tj ET\n"
                 "BT /S5 12 Tf 72.4 640 Td (Drawn twice for bold) Tj ET\n"
                 "BT /S0 12 Tf 72 610 Td (Struck through) Tj ET 72 614 80 0.7 re f\n"
                 "BT 3 Tr /S0 12 Tf 72 580 Td (invisible text of a scan) Tj 0 Tr ET\n"
                 "BT 1 Tr /S1 30 Tf 72 530 Td (Outlined) Tj 2 Tr (Filled and stroked) Tj ET\n";
             return Pages(b, {{content, "/MediaBox [0 0 612 792]"}}, resources);
         }},
        {"sound-links-and-outline",
         [] {
             PdfBuilder b;
             const std::string resources = "<< /Font << /F1 " + Ref(b.Add(StandardFont("Helvetica"))) + " >> >>";
             // Both page numbers are reserved first, so a link's destination and the outline can
             // name page two before the page is written.
             const int root = b.Reserve();
             const int first = b.Reserve();
             const int second = b.Reserve();
             // Three links stacked 30 units apart: a URI, a direct destination on page two, and a
             // named destination that /Dests resolves.
             const int uri = b.Add("<< /Type /Annot /Subtype /Link /Rect [70 690 300 710] /Border [0 0 0] /A << /S "
                                   "/URI /URI (https://example.invalid/page?x=1&y=2) >> >>");
             const int goTo = b.Add("<< /Type /Annot /Subtype /Link /Rect [70 660 300 680] /Dest [" + Ref(second) +
                                    " /XYZ 0 792 0] >>");
             const int named =
                 b.Add("<< /Type /Annot /Subtype /Link /Rect [70 630 300 650] /A << /S /GoTo /D (chapter) >> >>");
             const int firstText = b.Add(PdfBuilder::Stream(
                 "", TextLines("F1", 12, 72, 700, {"A link to a web page", "A link to page two", "A link by name"})));
             const int secondText = b.Add(PdfBuilder::Stream("", TextLines("F1", 12, 72, 700, {"Page two"})));
             b.Set(first,
                   "<< /Type /Page /Parent " + Ref(root) + " /MediaBox [0 0 612 792] /Resources " + resources +
                       " /Annots [" + Ref(uri) + " " + Ref(goTo) + " " + Ref(named) + "] /Contents " + Ref(firstText) +
                       " >>");
             b.Set(second,
                   "<< /Type /Page /Parent " + Ref(root) + " /MediaBox [0 0 612 792] /Resources " + resources +
                       " /Contents " + Ref(secondText) + " >>");
             b.Set(root, "<< /Type /Pages /Kids [" + Ref(first) + " " + Ref(second) + "] /Count 2 >>");
             // One chapter with one section under it. /Count 2 on the outline root counts both
             // open items.
             const int outlines = b.Reserve();
             const int top = b.Reserve();
             const int child =
                 b.Add("<< /Title (Section 1.1) /Parent " + Ref(top) + " /Dest [" + Ref(second) + " /Fit] >>");
             b.Set(top,
                   "<< /Title (Chapter \\(one\\)) /Parent " + Ref(outlines) + " /First " + Ref(child) + " /Last " +
                       Ref(child) + " /Count 1 /Dest [" + Ref(first) + " /XYZ 0 700 0] >>");
             b.Set(outlines, "<< /Type /Outlines /First " + Ref(top) + " /Last " + Ref(top) + " /Count 2 >>");
             // The name "chapter" used by the third link is looked up in the catalog's /Dests
             // dictionary.
             const int dests = b.Add("<< /chapter [" + Ref(second) + " /FitH 700] >>");
             return b.Finish(b.Add("<< /Type /Catalog /Pages " + Ref(root) + " /Outlines " + Ref(outlines) +
                                   " /Dests " + Ref(dests) + " /PageMode /UseOutlines >>"));
         }},
        {"sound-paths-curves-clips",
         [] {
             // Curves drawn with each of c, v and y, together with dashes, caps, joins, CMYK and
             // gray colours, both fill rules, a rectangular clip, a rotated rectangle, two nearly
             // touching lines and an ExtGState with alpha and line width.
             return OnePage({.content = kText +
                                 "2 w 1 J 1 j [6 3] 0 d 0 0 1 RG 72 600 m 150 700 250 500 330 600 c S\n"
                                 "[] 0 d 0 J 0 j 1 0 0 rg 72 400 m 150 500 250 300 v 330 400 y h f\n"
                                 "0.1 0.8 0.3 0.2 k 0 1 1 0 K 350 400 150 150 re B\n"
                                 "0.5 g 0.2 G 350 200 m 500 350 l 500 200 l 350 350 l h f* 350 200 m 500 350 l S\n"
                                 "q 72 100 200 200 re W n 0 0.6 0 rg 0 0 612 792 re f Q\n"
                                 "q 1 0 0 1 400 100 cm 0.7071 0.7071 -0.7071 0.7071 0 0 cm 0 0 80 40 re b* Q\n"
                                 "q 0.3 w 72 50 m 540 50 l S 72 52 m 540 52 l S Q\n"
                                 "/GS0 gs 0 0 1 rg 300 650 100 100 re f\n",
                             .resources = "/ExtGState << /GS0 << /CA 0.5 /ca 0.4 /LW 3 >> >>"});
         }},
        {"sound-pictures-of-many-kinds",
         [] {
             PdfBuilder b;
             // Adds an image stream and returns its "/name N 0 R " entry for the XObject
             // dictionary.
             const auto image = [&b](const std::string& name, const std::string& dict, const std::string& data) {
                 return "/" + name + " " +
                     Ref(b.Add(PdfBuilder::Stream("/Type /XObject /Subtype /Image " + dict, data))) + " ";
             };
             std::string gray, rgb, cmyk, indexed, mask, two;
             // Each data string has its exact size: 64 bytes for 8 by 8 gray and indexed, 768 and
             // 1024 for 16 by 16 RGB and CMYK, and 32 both for the 16 by 16 one-bit mask and for
             // 16 by 8 at 2 bits.
             for (int i = 0; i < 64; ++i) {
                 gray += static_cast<char>(i * 4);
                 indexed += static_cast<char>(i % 4);
             }
             for (int i = 0; i < 16 * 16; ++i) {
                 rgb += std::string{static_cast<char>(i), static_cast<char>(255 - i), static_cast<char>(i * 7)};
                 cmyk += std::string{static_cast<char>(i), 0, static_cast<char>(i * 3), 20};
             }
             for (int i = 0; i < 32; ++i) {
                 mask += static_cast<char>(i % 2 ? 0xAA : 0x55);
                 two += static_cast<char>(0x1B * i);
             }
             const std::string resources = "/XObject << " +
                 image("G", "/Width 8 /Height 8 /ColorSpace /DeviceGray /BitsPerComponent 8", gray) +
                 image("R", "/Width 16 /Height 16 /ColorSpace /DeviceRGB /BitsPerComponent 8", rgb) +
                 image("C",
                       "/Width 16 /Height 16 /ColorSpace /DeviceCMYK /BitsPerComponent 8 /Decode [1 0 1 0 1 0 1 0]",
                       cmyk) +
                 image("I",
                       "/Width 8 /Height 8 /ColorSpace [/Indexed /DeviceRGB 3 <FF000000FF000000FFFFFF00>] "
                       "/BitsPerComponent 8",
                       indexed) +
                 image("M", "/Width 16 /Height 16 /ImageMask true /BitsPerComponent 1", mask) +
                 image("T", "/Width 16 /Height 8 /ColorSpace /DeviceGray /BitsPerComponent 2", two) + ">>";
             // Images are drawn scaled, stretched, mirrored (I, negative width), flipped and
             // filled red (M, negative height), inline, and finally R again under a quarter-turn
             // matrix.
             const std::string content = kText +
                 "q 100 0 0 100 50 550 cm /G Do Q q 120 0 0 80 200 550 cm /R Do Q q 100 0 0 100 450 550 cm /C Do Q\n"
                 "q -100 0 0 100 150 400 cm /I Do Q q 1 0 0 rg 100 0 0 -100 200 500 cm /M Do Q\n"
                 "q 200 0 0 50 300 300 cm /T Do Q q 60 0 0 60 100 150 cm BI /W 4 /H 4 /CS /G /BPC 8 ID " +
                 std::string(16, '\x7F') +
                 " EI Q\n"
                 // A turned picture ends the page's pictures: it comes last.
                 "q 0 100 -100 0 450 150 cm /R Do Q\n";
             return OnePage({.content = content, .resources = resources, .builder = b});
         }},
        {"sound-page-larger-than-shown",
         [] {
             // A 3000 by 2000 page with text near its top and near its far corner, and a frame
             // just inside its edges.
             return OnePage({.content = "BT /F1 48 Tf 100 1800 Td (A poster of a page) Tj ET 100 100 2800 1600 re S\n"
                                        "BT /F1 24 Tf 2500 100 Td (far corner) Tj ET\n",
                             .pageExtra = "/MediaBox [0 0 3000 2000]"});
         }},
        {"sound-type3-text",
         [] {
             PdfBuilder b;
             // The square glyph uses d1 with a 750-unit box and a width of 1000. The bar uses d0
             // and a width of 600. The 0.001 font matrix maps 1000 glyph units to one text unit.
             const int square = b.Add(PdfBuilder::Stream("", "1000 0 0 0 750 750 d1 0 0 750 750 re f"));
             const int bar = b.Add(PdfBuilder::Stream("", "600 0 d0 0 0 m 500 700 l 100 700 l h f"));
             const int toUnicode = b.Add(PdfBuilder::Stream(
                 "",
                 "1 begincodespacerange <00> <FF> endcodespacerange 2 beginbfchar <61> <0041> <62> <0042> endbfchar"));
             const int font = b.Add("<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.001 0 0 "
                                    "0.001 0 0] /FirstChar 97 /LastChar 98 /Widths [1000 600] /Encoding << /Type "
                                    "/Encoding /Differences [97 /square /bar] >> /CharProcs << /square " +
                                    Ref(square) + " /bar " + Ref(bar) + " >> /ToUnicode " + Ref(toUnicode) + " >>");
             // The text uses codes 97 and 98 and spaces, and the space code lies outside FirstChar
             // to LastChar.
             return OnePage({.content = kText + "BT /T3 24 Tf 72 500 Td (abba ab ba) Tj ET",
                             .fonts = "/T3 " + Ref(font),
                             .builder = b});
         }},
        {"sound-text-operators",
         [] {
             // Each operator that shows or moves text: T*, ' and " with spacing operands, and TD,
             // which also sets the leading to 20. TJ kerns include a 3000-unit gap, and the lines
             // also cover rise, horizontal scaling, and Tm with octal and backslash escapes.
             return OnePage({.content = "BT /F1 12 Tf 14 TL 72 720 Td (first line) Tj T* (second line) Tj (third) '\n"
                                        "2 1 (fourth with spacing) \" 0 -20 TD (after TD) Tj\n"
                                        "[(Ke) 120 (rn) -250 (ing) 1000 (gaps)] TJ T* [(a) -3000 (wide gap)] TJ\n"
                                        "5 Ts (raised) Tj -5 Ts (lowered) Tj 0 Ts 150 Tz (wide) Tj 50 Tz (narrow) Tj\n"
                                        "100 Tz 1 0 0 1 72 500 Tm (\\101\\102\\103 \\\\ \\t tab) Tj ET\n"});
         }},
        // The file's tables and streams.
        {"length-refers-to-itself",
         [] {
             PdfBuilder b;
             const int contents = b.Reserve();
             // The stream's /Length is a reference to the stream object itself.
             b.Set(contents, "<< /Length " + Ref(contents) + " >>\nstream\n" + kText + "\nendstream");
             return OnePage({.contents = Ref(contents), .builder = b});
         }},
        {"contents-array-odd",
         [] {
             PdfBuilder b;
             const int first = b.Add(PdfBuilder::Stream("", "BT /F1 12 Tf 72 700 Td (split"));
             const int second = b.Add(PdfBuilder::Stream("", " across streams) Tj ET"));
             // The /Contents array holds a number, a string and an absent object between the two
             // halves of a text line split across two streams, and repeats the first stream at the
             // end.
             return OnePage({.contents = "[" + Ref(first) + " 42 (x) " + Ref(second) + " 999 0 R " + Ref(first) + "]",
                             .builder = b});
         }},
        {"object-stream-lies",
         [] {
             PdfBuilder b;
             // An object stream claiming a million objects, the first at offset 999999, over a few
             // bytes. Nothing refers to it.
             b.Add(PdfBuilder::Stream("/Type /ObjStm /N 1000000 /First 999999", "1 0 2 7 << /a 1 >> [1 2"));
             return OnePage({.content = kText, .builder = b});
         }},
        {"xref-stream-odd",
         [] {
             // A cross-reference stream whose field widths do not add up, besides a sound table.
             PdfBuilder b;
             // Field widths of 9, 0 and -1, an /Index subsection of 2^31 - 1 entries, and a
             // negative count.
             b.Add(
                 PdfBuilder::Stream("/Type /XRef /Size 9 /W [9 0 -1] /Index [0 2147483647 5 -3]", "\x01\x00\x10\x00"s));
             // /Prev 0 and /XRefStm 3 point at byte offsets inside the file's header, not at any
             // table.
             return OnePage({.content = kText, .builder = b, .trailerExtra = "/Prev 0 /XRefStm 3"});
         }},
        {"trailer-root-not-catalog",
         [] {
             PdfBuilder b;
             const int contents = b.Add(PdfBuilder::Stream("", kText));
             // The trailer's /Root is the content stream. /Info names object 1, which is that same
             // stream, and /ID holds one string where two belong.
             return b.Finish(contents, "/Info 1 0 R /ID [(a)]");
         }},
        {"encrypt-broken",
         [] {
             PdfBuilder b;
             // Revision 6 AES encryption whose /O and /U strings are 5 bytes each, far short of
             // their size, with an /ID of one-byte strings.
             const int encrypt = b.Add("<< /Filter /Standard /V 5 /R 6 /Length 256 /O (short) /U (short) /P -4 "
                                       "/CF << /StdCF << /CFM /AESV3 >> >> /StmF /StdCF /StrF /StdCF >>");
             b.Add(PdfBuilder::Stream("", kText));
             // The catalog names page tree object 99, which the file does not have.
             return b.Finish(b.Add("<< /Type /Catalog /Pages 99 0 R >>"),
                             "/Encrypt " + Ref(encrypt) + " /ID [<00> <00>]");
         }},
        {"info-odd",
         [] {
             // The info values: a title of 200 repeated two-byte units, an author of over 4000
             // bytes, a date whose fields are all out of range, a number and an array where text
             // belongs, and keywords of 5000 bytes.
             return OnePage({.content = kText,
                             .trailerExtra = "/Info << /Title <FEFF" + Repeat("D800", 200) +
                                 "> /Author (\\377\\376\\000" + std::string(4000, 'a') +
                                 ") /ModDate (D:99999999999999+99'99') /CreationDate 42 /Subject [1 2] "
                                 "/Keywords (" +
                                 std::string(5000, 'k') + ") >>"});
         }},
    };
    return kinds;
}

} // namespace

int main(int argc, char** argv)
{
    // Exactly one argument is taken; exit code 2 marks wrong usage.
    if (argc != 2) {
        std::fprintf(stderr, "usage: craft_pdf OUT_DIR\n");
        return 2;
    }
    const fs::path out = argv[1];
    std::error_code ec;
    // This overload reports failure through ec instead of throwing, and a directory that already
    // exists is not an error.
    fs::create_directories(out, ec);
    for (const auto& [kind, craft] : Kinds())
        std::ofstream(out / (std::string(kind) + ".pdf"), std::ios::binary) << craft();
    // Kinds() returns the same static list, so the count printed is the number of files attempted.
    std::printf("%zu crafted files in %s\n", Kinds().size(), out.c_str());
    return 0;
}
