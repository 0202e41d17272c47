#include "converter/graphics/capturing_ps_device.h"

#include "converter/graphics/capture_text.h"
#include "converter/graphics/icc_color_space_carry.h"
#include "converter/graphics/setup_font_filter.h"
#include "xml2rtf/shapes/shape_list.h"

#include <GfxState.h>
#include <PDFDoc.h>
#include <Page.h>

#include <optional>

CCapturingPsDevice::CCapturingPsDevice(const char* fileName, PDFDoc* doc, char* psTitle,
                                       const std::vector<int>& pages, PSOutMode mode, int paperWidth,
                                       int paperHeight, bool noCrop, bool duplex, int imgLLX, int imgLLY,
                                       int imgURX, int imgURY, PSForceRasterize forceRasterize,
                                       bool manualCtrl, PSOutCustomCodeCbk customCodeCbk,
                                       void* customCodeCbkData, PSLevel level)
    : CPsFileSink(fileName),
      PSOutputDev(&CPsFileSink::Write, static_cast<CPsFileSink*>(this), psTitle, doc, pages, mode, paperWidth,
                  paperHeight, noCrop, duplex, imgLLX, imgLLY, imgURX, imgURY, forceRasterize, manualCtrl,
                  customCodeCbk, customCodeCbkData, level),
      m_level(level), m_pShapes(&g_shapeList)
{
}

CCapturingPsDevice::~CCapturingPsDevice()
{
    if (m_pColorSpaces)
        m_pColorSpaces->TakeFrom(*this);
}

void CCapturingPsDevice::CarryColorSpaces(CIccColorSpaceCarry* carry)
{
    m_pColorSpaces = carry;
    if (carry)
        carry->LendTo(*this);
}

void CCapturingPsDevice::updateFillColorSpace(GfxState* state)
{
    if (m_pColorSpaces)
        m_pColorSpaces->Note(state->getFillColorSpace());
    PrepareIccPostScript(state->getFillColorSpace(), m_iccPrepared);
    PSOutputDev::updateFillColorSpace(state);
}

void CCapturingPsDevice::updateStrokeColorSpace(GfxState* state)
{
    if (m_pColorSpaces)
        m_pColorSpaces->Note(state->getStrokeColorSpace());
    PrepareIccPostScript(state->getStrokeColorSpace(), m_iccPrepared);
    PSOutputDev::updateStrokeColorSpace(state);
}

bool CCapturingPsDevice::functionShadedFill(GfxState* state, GfxFunctionShading* shading)
{
    PrepareIccPostScript(shading->getColorSpace(), m_iccPrepared);
    return PSOutputDev::functionShadedFill(state, shading);
}

bool CCapturingPsDevice::axialShadedFill(GfxState* state, GfxAxialShading* shading, double tMin, double tMax)
{
    PrepareIccPostScript(shading->getColorSpace(), m_iccPrepared);
    return PSOutputDev::axialShadedFill(state, shading, tMin, tMax);
}

bool CCapturingPsDevice::radialShadedFill(GfxState* state, GfxRadialShading* shading, double sMin, double sMax)
{
    PrepareIccPostScript(shading->getColorSpace(), m_iccPrepared);
    return PSOutputDev::radialShadedFill(state, shading, sMin, sMax);
}

bool CCapturingPsDevice::patchMeshShadedFill(GfxState* state, GfxPatchMeshShading* shading)
{
    PrepareIccPostScript(shading->getColorSpace(), m_iccPrepared);
    return PSOutputDev::patchMeshShadedFill(state, shading);
}

bool CCapturingPsDevice::checkPageSlice(Page* page, double hDPI, double vDPI, int rotate, bool useMediaBox,
                                        bool crop, int sliceX, int sliceY, int sliceW, int sliceH,
                                        bool printing, bool (*abortCheckCbk)(void* data),
                                        void* abortCheckCbkData,
                                        bool (*annotDisplayDecideCbk)(Annot* annot, void* user_data),
                                        void* annotDisplayDecideCbkData)
{
    std::optional<CSetupFontFilter> filter;
    if (m_bOmitText && !m_bPageStarted)
        filter.emplace(*page, page->getDoc()->getXRef());
    return PSOutputDev::checkPageSlice(page, hDPI, vDPI, rotate, useMediaBox, crop, sliceX, sliceY, sliceW,
                                       sliceH, printing, abortCheckCbk, abortCheckCbkData,
                                       annotDisplayDecideCbk, annotDisplayDecideCbkData);
}

void CCapturingPsDevice::startPage(int pageNum, GfxState* state, XRef* xref)
{
    PSOutputDev::startPage(pageNum, state, xref);
    m_bPageStarted = true;
}

void CCapturingPsDevice::saveState(GfxState* state)
{
    const double* ctm = state->getCTM();
    m_savedCtms.push_back({ctm[0], ctm[1], ctm[2], ctm[3], ctm[4], ctm[5]});
    PSOutputDev::saveState(state);
}

void CCapturingPsDevice::restoreState(GfxState* state)
{
    if (!m_savedCtms.empty())
        m_savedCtms.pop_back();
    PSOutputDev::restoreState(state);
}

void CCapturingPsDevice::CapturePath(GfxState* state, bool withClip, const char* paintOp)
{
    m_text.clear();
    if (withClip) {
        if (!m_clipText.empty()) {
            m_text += m_clipText;
            m_text += "W\n";
        }
        if (!m_eoClipText.empty()) {
            m_text += m_eoClipText;
            m_text += "W*\n";
        }
    }
    AppendGraphicsStateText(m_text, *state, m_level);
    AppendPathText(m_text, *state->getPath());
    m_text += paintOp;
    AddLineShape(*m_pShapes, m_text, static_cast<int32_t>(state->getFillOpacity()), m_nZOrderCount, m_nPathCount);
    ++m_nZOrderCount;
    ++m_nPathCount;
}

void CCapturingPsDevice::stroke(GfxState* state)
{
    CapturePath(state, true, m_bPageStarted ? "S\n" : "Sf\n");
    PSOutputDev::stroke(state);
}

void CCapturingPsDevice::fill(GfxState* state)
{
    CapturePath(state, true, "f\n");
    PSOutputDev::fill(state);
}

void CCapturingPsDevice::eoFill(GfxState* state)
{
    CapturePath(state, false, "f*\n");
    PSOutputDev::eoFill(state);
}

void CCapturingPsDevice::clip(GfxState* state)
{
    m_clipText.clear();
    AppendPathText(m_clipText, *state->getPath());
    PSOutputDev::clip(state);
}

void CCapturingPsDevice::eoClip(GfxState* state)
{
    m_eoClipText.clear();
    AppendPathText(m_eoClipText, *state->getPath());
    PSOutputDev::eoClip(state);
}

void CCapturingPsDevice::drawString(GfxState* state, const GooString* s)
{
    if (m_bOmitText)
        return;
    PSOutputDev::drawString(state, s);
}

void CCapturingPsDevice::CaptureImage(GfxState* state, int width, int height)
{
    m_matrixText.clear();
    AppendMatrixText(m_matrixText, *state);
    m_colorText.clear();
    AppendFillColorText(m_colorText, *state, m_level);

    m_text.clear();
    if (!m_clipText.empty() || !m_eoClipText.empty()) {
        const double* ctm = state->getCTM();
        const double scaleX = m_savedCtms.empty() ? ctm[0] : m_savedCtms.back()[0];
        const double scaleY = m_savedCtms.empty() ? ctm[3] : m_savedCtms.back()[3];
        auto appendCtmLine = [&] {
            AppendG(m_text, scaleX);
            m_text += ' ';
            AppendG(m_text, scaleY);
            m_text += ' ';
            AppendD(m_text, width);
            m_text += ' ';
            AppendD(m_text, height);
            m_text += " ctm\n";
        };
        if (!m_clipText.empty()) {
            appendCtmLine();
            m_text += m_clipText;
            m_text += "W\n";
        }
        if (!m_eoClipText.empty()) {
            appendCtmLine();
            m_text += m_eoClipText;
            m_text += "W*\n";
        }
    }
    AddImageShape(*m_pShapes, m_matrixText, m_colorText, m_text, m_nZOrderCount, m_nImageCount);
    ++m_nZOrderCount;
    ++m_nImageCount;
}

void CCapturingPsDevice::drawImageMask(GfxState* state, Object* ref, Stream* str, int width, int height,
                                       bool invert, bool interpolate, bool inlineImg)
{
    CaptureImage(state, width, height);
    PSOutputDev::drawImageMask(state, ref, str, width, height, invert, interpolate, inlineImg);
}

void CCapturingPsDevice::drawImage(GfxState* state, Object* ref, Stream* str, int width, int height,
                                   GfxImageColorMap* colorMap, bool interpolate, const int* maskColors,
                                   bool inlineImg)
{
    CaptureImage(state, width, height);
    if (m_pColorSpaces && colorMap)
        m_pColorSpaces->Note(colorMap->getColorSpace());
    if (colorMap)
        PrepareIccPostScript(colorMap->getColorSpace(), m_iccPrepared);
    PSOutputDev::drawImage(state, ref, str, width, height, colorMap, interpolate, maskColors, inlineImg);
}

void CCapturingPsDevice::drawMaskedImage(GfxState* state, Object* ref, Stream* str, int width, int height,
                                         GfxImageColorMap* colorMap, bool interpolate, Stream* maskStr,
                                         int maskWidth, int maskHeight, bool maskInvert, bool maskInterpolate)
{
    // Poppler writes its image block below; without the line the filter would pair it with the
    // next picture's record, and every later picture of the page would show the one before it.
    WriteText(kUnrecordedPictureLine);
    WriteText("\n");
    // Counted with the recorded pictures, so the page's pictures are numbered as they are painted.
    m_pReports->PictureLeftOut(++m_nImageCount, "it has an explicit mask");
    if (colorMap)
        PrepareIccPostScript(colorMap->getColorSpace(), m_iccPrepared);
    PSOutputDev::drawMaskedImage(state, ref, str, width, height, colorMap, interpolate, maskStr, maskWidth,
                                 maskHeight, maskInvert, maskInterpolate);
}
