#pragma once
#include "converter/pdf/resource_walk.h"

#include <PDFDoc.h>
#include <PSOutputDev.h>

#include <memory>
#include <string>
#include <vector>

// A PostScript device for exactly one page, set up as the page step needs it: plain PostScript
// on the given paper, the page's crop box, no image clip box, no manual page control, text
// not drawn, and never rasterised (a rasterised page would hide its paths and pictures).
// Device is PSOutputDev or a device derived from it with the same constructor.
template <class Device = PSOutputDev>
std::unique_ptr<Device> CreatePagePsDevice(const std::string& psPath, PDFDoc& doc, int page,
                                           int paperWidth, int paperHeight)
{
    auto device = std::make_unique<Device>(psPath.c_str(), &doc, nullptr, std::vector<int>{page},
                                           psModePS, paperWidth, paperHeight, /*noCrop=*/false,
                                           /*duplex=*/true, 0, 0, 0, 0, psNeverRasterize,
                                           /*manualCtrl=*/false);
    device->setDisplayText(false);
    // Text is never drawn, so the page's simple fonts need not be embedded: converting them
    // is most of the cost of a text page. Passed through by name, they are never looked up.
    // Composite fonts stay embedded, since without embedding they are looked up and embedded
    // from the system's fonts instead, which costs more.
    device->setEmbedType1(false);
    device->setEmbedTrueType(false);
    // A damaged file's simple font may have no name to be passed through by, which Poppler
    // does not check: that page's fonts are looked up as usual.
    Page* pdfPage = doc.getPage(page);
    device->setFontPassthrough(pdfPage && SimpleFontsHaveNames(*doc.getXRef(), *pdfPage));
    return device;
}
