#pragma once
#include <OutputDev.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "converter/pdf/state_nesting.h"
#include "converter/text/page_text.h"
#include "platform/text_file.h"

class AnnotLink;
class Catalog;

// The XML name of the PDF core's text encoding ("Latin1" is "ISO-8859-1").
std::string MapEncodingName(const std::string& name);

// One attribute of the root element.
struct HtmlMetaField {
    // " name=\"value\"", the value as the document stores it.
    std::string ToAttribute() const;

    std::string name;
    std::string value;
};

// The text device: receives every page of the document from the PDF core and writes the
// pdf2xml file "<file base>.xml". The file is complete once the device is destroyed.
class HtmlOutputDev : public OutputDev {
public:
    HtmlOutputDev(const std::string& fileBase, const std::string& title, const std::optional<std::string>& author,
                  const std::optional<std::string>& keywords, const std::optional<std::string>& subject,
                  const std::optional<std::string>& date, const std::string& imageExt, int keepOrder, int firstPage,
                  int withOutline);
    ~HtmlOutputDev() override;

    bool upsideDown() override { return true; }
    bool useDrawChar() override { return true; }
    bool interpretType3Chars() override { return false; }
    bool needNonText() override { return false; }

    void startPage(int pageNum, GfxState* state, XRef* xref) override;
    void endPage() override;
    // Counted, so that a page whose states nest too deep stops (Nesting, for the abort check).
    void saveState(GfxState*) override { m_nesting.Saved(); }
    void restoreState(GfxState*) override { m_nesting.Restored(); }
    CStateNesting& Nesting() { return m_nesting; }
    void updateFont(GfxState* state) override;
    void beginString(GfxState* state, const GooString* s) override;
    void endString(GfxState* state) override;
    void drawChar(GfxState* state, double x, double y, double dx, double dy, double originX, double originY,
                  CharCode code, int nBytes, const Unicode* u, int uLen) override;
    void drawImageMask(GfxState* state, Object* ref, Stream* str, int width, int height, bool invert,
                       bool interpolate, bool inlineImg) override;
    void drawImage(GfxState* state, Object* ref, Stream* str, int width, int height, GfxImageColorMap* colorMap,
                   bool interpolate, const int* maskColors, bool inlineImg) override;

    // Whether the file is open and its first two lines are written.
    int IsOpen() const { return m_opened; }
    // Ends the document and closes the file; false when the file did not get all of it (it is
    // then removed). The destructor does it when nobody did.
    bool Finish();
    int DeviceId() const { return 1234; }
    // Adds a link annotation of the current page to the page text.
    void RecordLink(AnnotLink* link, Catalog* catalog);

    // Appends "<pdf2xml", the meta fields' attributes, ">" and a line end.
    void WriteRootStart(std::string& out) const;

    const HtmlPageText& PageText() const { return *m_pageText; }

private:
    CTextFile m_xml;
    std::unique_ptr<HtmlPageText> m_pageText;
    int m_keepOrder;
    int m_withOutline;
    int m_opened = 0;
    int m_pageNum = 0;
    std::string m_fileBase;
    std::string m_title;
    std::vector<HtmlMetaField> m_meta;
    // The page's lines are gathered here and written at its end; kept to reuse its storage.
    std::string m_pageBuffer;
    CStateNesting m_nesting;
};
