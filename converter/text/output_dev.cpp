#include "converter/text/output_dev.h"

#include <Annot.h>
#include <Catalog.h>
#include <Error.h>
#include <GfxState.h>
#include <GlobalParams.h>
#include <Link.h>

#include "converter/text/line_safe.h"
#include "converter/text/page_writer.h"
#include "platform/format.h"
#include "platform/paths.h"

// Only "Latin1" is renamed; any other encoding name goes into the declaration as given.
std::string MapEncodingName(const std::string& name)
{
    if (name == "Latin1")
        return "ISO-8859-1";
    return name;
}

std::string HtmlMetaField::ToAttribute() const
{
    std::string attribute = " " + name + "=\"";
    // Line breaks in the value become blanks and zero bytes are dropped, so the attribute stays on
    // the root line.
    AppendLineSafe(attribute, value);
    attribute += '"';
    return attribute;
}

HtmlOutputDev::HtmlOutputDev(const std::string& fileBase, const std::string& title,
                             const std::optional<std::string>& author, const std::optional<std::string>& keywords,
                             const std::optional<std::string>& subject, const std::optional<std::string>& date,
                             const std::string& imageExt, int keepOrder, int /*firstPage*/, int withOutline)
    : m_keepOrder(keepOrder), m_withOutline(withOutline), m_fileBase(fileBase), m_title(title)
{
    // The page text is built before the file is opened, so pages are still gathered when opening
    // fails. Only the writes to the file are skipped, through the IsOpen checks.
    m_pageText = std::make_unique<HtmlPageText>(keepOrder, imageExt, globalParams->getTextEncoding());
    m_pageText->SetDocName(fileBase);

    // Attributes go out in this order: author, keywords, date, subject. An absent field writes no
    // attribute, and the title is never among them.
    const std::pair<const char*, const std::optional<std::string>*> fields[] = {
        {"author", &author}, {"keywords", &keywords}, {"date", &date}, {"subject", &subject}};
    for (const auto& [name, value] : fields) {
        if (*value)
            m_meta.push_back({name, **value});
    }

    std::string path = fileBase + ".xml";
    if (!m_xml.Open(path, CTextFile::Mode::Replace)) {
        error(errIO, -1, "Couldn't open html file '{0:s}'", path.c_str());
        // m_opened stays 0, so IsOpen reports false and Finish returns false without writing.
        return;
    }
    std::string head = StrFormat("<?xml version=\"1.0\" encoding=\"%s\"?>\n",
                                 MapEncodingName(globalParams->getTextEncodingName()).c_str());
    WriteRootStart(head);
    m_xml.WriteString(head);
    m_opened = 1;
}

HtmlOutputDev::~HtmlOutputDev()
{
    Finish();
}

bool HtmlOutputDev::Finish()
{
    // A file never opened or already closed gets no second closing tag. The result then rests on
    // whether it ever opened and on the file's error state, so the destructor's call after an
    // explicit Finish writes nothing.
    if (!m_xml.IsOpen())
        return m_opened != 0 && !m_xml.HasError();
    m_xml.WriteString("</pdf2xml>\n");
    if (m_xml.Close())
        return true;
    error(errIO, -1, "Couldn't write html file '{0:s}.xml'", m_fileBase.c_str());
    return false;
}

void HtmlOutputDev::WriteRootStart(std::string& out) const
{
    out += "<pdf2xml";
    for (const HtmlMetaField& field : m_meta)
        out += field.ToAttribute();
    out += ">\n";
}

void HtmlOutputDev::startPage(int pageNum, GfxState* state, XRef* /*xref*/)
{
    // Clear resets the runs, links and drawn glyphs but keeps the font table. It also marks where
    // this page's new fonts begin, so the page writes fontspec lines only for fonts first used on
    // it.
    m_pageNum = pageNum;
    m_nesting.PageStarts();
    m_pageText->Clear();
    // Page width and height are truncated to whole units before they reach the page text and the
    // page element.
    int width = TruncToInt(state->getPageWidth());
    int height = TruncToInt(state->getPageHeight());
    int rotation = state->getRotate();
    m_pageText->SetPage(width, height, rotation);
    if (m_xml.IsOpen()) {
        // The page offsets are always 0.
        m_pageBuffer.clear();
        // The page start is built in the buffer and written with one call.
        StrAppendFormat(m_pageBuffer,
                        "<page pnumber=\"%u\" pposition=\"absolute\" ptop=\"%u\" pleft=\"%u\" pheight=\"%u\" "
                        "pwidth=\"%u\" protation=\"%u\">\n",
                        static_cast<unsigned>(pageNum), 0u, 0u, static_cast<unsigned>(height),
                        static_cast<unsigned>(width), static_cast<unsigned>(rotation));
        m_xml.WriteString(m_pageBuffer);
    }
}

void HtmlOutputDev::endPage()
{
    // The order matters. EndRun closes a run the last string left open. DropRedrawnRuns removes
    // fake-bold repeats before PrepareRuns matches links, so only the runs kept get a link.
    // WriteXml then appends the new fontspec lines and the elements.
    m_pageText->EndRun();
    m_pageText->DropRedrawnRuns();
    m_pageText->PrepareRuns();
    m_pageText->MergeDuplicates();
    m_pageBuffer.clear();
    // The page is always formatted, but it reaches the file only while the file is open.
    m_pageText->WriteXml(m_pageBuffer);
    if (m_xml.IsOpen()) {
        m_pageBuffer += "</page>\n";
        m_xml.WriteString(m_pageBuffer);
    }
}

void HtmlOutputDev::updateFont(GfxState* state)
{
    m_pageText->UpdateFont(state);
}

void HtmlOutputDev::beginString(GfxState* state, const GooString* /*s*/)
{
    m_pageText->BeginRun(state);
}

void HtmlOutputDev::endString(GfxState* /*state*/)
{
    m_pageText->EndRun();
}

void HtmlOutputDev::drawChar(GfxState* state, double x, double y, double dx, double dy, double /*originX*/,
                             double /*originY*/, CharCode /*code*/, int /*nBytes*/, const Unicode* u, int uLen)
{
    // Invisible text (render mode 3, also with clipping) is not part of the page's text.
    if (state->getRender() % 4 == 3)
        return;
    // Render mode 7 (invisible with clipping) also gives 3 modulo 4 and is skipped above.
    m_pageText->AddChar(state, x, y, dx, dy, u, uLen);
}

void HtmlOutputDev::drawImageMask(GfxState* state, Object* ref, Stream* str, int width, int height, bool invert,
                                  bool interpolate, bool inlineImg)
{
    // Images are passed to the base device and never become text.
    OutputDev::drawImageMask(state, ref, str, width, height, invert, interpolate, inlineImg);
}

void HtmlOutputDev::drawImage(GfxState* state, Object* ref, Stream* str, int width, int height,
                              GfxImageColorMap* colorMap, bool interpolate, const int* maskColors, bool inlineImg)
{
    OutputDev::drawImage(state, ref, str, width, height, colorMap, interpolate, maskColors, inlineImg);
}

// Poppler exports no type information for the link classes, which the sanitizers' dynamic
// type check needs to link.
__attribute__((no_sanitize("vptr"))) void HtmlOutputDev::RecordLink(AnnotLink* link, Catalog* catalog)
{
    // The rectangle is in PDF user space. The default transformation maps it to device units, the
    // space of the runs' boxes it is matched against.
    double x1, y1, x2, y2;
    link->getRect(&x1, &y1, &x2, &y2);
    const double* ctm = getDefCTM();
    auto toDevice = [ctm](double x, double y, double* dx, double* dy) {
        *dx = ctm[0] * x + ctm[2] * y + ctm[4];
        *dy = ctm[1] * x + ctm[3] * y + ctm[5];
    };
    double dx1, dy1, dx2, dy2;
    toDevice(x1, y1, &dx1, &dy1);
    // Only two opposite corners are mapped. HtmlLink orders them, so the flip of an upside-down
    // device, or a quarter-turn page rotation, still yields the right box.
    toDevice(x2, y2, &dx2, &dy2);

    std::string dest;
    if (const LinkAction* action = link->getAction()) {
        switch (action->getKind()) {
        case actionGoTo: {
            const auto* goTo = static_cast<const LinkGoTo*>(action);
            std::unique_ptr<LinkDest> named;
            const LinkDest* target = goTo->getDest();
            // A named destination is looked up in the catalog. The unique_ptr keeps the result
            // alive while target points at it.
            if (!target && goTo->getNamedDest() && catalog) {
                named = catalog->findDest(goTo->getNamedDest());
                target = named.get();
            }
            if (target) {
                int page = target->isPageRef() && catalog ? catalog->findPage(target->getPageRef())
                                                          : target->getPageNum();
                // The destination becomes the file name of the base, ".xml#", then the page
                // number.
                dest = FileNameOf(m_fileBase) + ".xml#" + std::to_string(page);
            }
            break;
        }
        case actionGoToR:
            if (const GooString* file = static_cast<const LinkGoToR*>(action)->getFileName())
                dest = file->toStr();
            break;
        case actionLaunch:
            if (const GooString* file = static_cast<const LinkLaunch*>(action)->getFileName())
                dest = file->toStr();
            break;
        case actionURI:
            dest = static_cast<const LinkURI*>(action)->getURI();
            break;
        default:
            break;
        }
    }
    // A link with no action, or with an action kind not handled above, still adds its area with an
    // empty destination.
    m_pageText->Links().Add(HtmlLink(dx1, dy1, dx2, dy2, std::move(dest)));
}
