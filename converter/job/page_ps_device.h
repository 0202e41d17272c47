#pragma once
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
std::unique_ptr<PSOutputDev> CreatePagePsDevice(const std::string& psPath, PDFDoc& doc, int page,
                                                int paperWidth, int paperHeight)
{
    auto device = std::make_unique<Device>(psPath.c_str(), &doc, nullptr, std::vector<int>{page},
                                           psModePS, paperWidth, paperHeight, /*noCrop=*/false,
                                           /*duplex=*/true, 0, 0, 0, 0, psNeverRasterize,
                                           /*manualCtrl=*/false);
    device->setDisplayText(false);
    return device;
}
