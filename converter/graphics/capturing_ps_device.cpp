/*
 * A poppler PostScript device that writes the page through its CPsFileSink part and also records
 * each path and picture it paints as a drawing record in a shape list, numbered in z-order. Paths
 * become line records built from the capture_text operator texts. Pictures become image records; a
 * picture that gets no record is marked by a line in the PostScript, so picture blocks and records
 * still pair up in order. Type 3 glyphs being shown are kept on a stack, and drawing inside them
 * is left to the glyph. Once a limit on records, recorded text or state nesting is passed,
 * recording stops for good and one reason is reported.
 */
#include "converter/graphics/capturing_ps_device.h"

#include "converter/graphics/capture_text.h"
#include "converter/graphics/icc_color_space_carry.h"
#include "converter/graphics/image_on_white.h"
#include "converter/graphics/setup_font_filter.h"
#include "converter/images/ps_numbers.h"
#include "converter/images/raster_size.h"
#include "platform/format.h"
#include "xml2rtf/shapes/shape_list.h"

#include <GfxFont.h>
#include <GfxState.h>
#include <PDFDoc.h>
#include <Page.h>

#include <optional>

// The device's own CPsFileSink part is the write target handed to PSOutputDev; records go to
// g_shapeList.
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

// The carry lent to this device in CarryColorSpaces takes back what it lent.
CCapturingPsDevice::~CCapturingPsDevice()
{
    if (m_pColorSpaces)
        m_pColorSpaces->TakeFrom(*this);
}

// A null carry only stops the noting. A carry is lent at once, and afterwards each colour space
// update and each drawn image notes its space with it.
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
    // The ICC space is prepared before the base class writes the colour space; every call shares
    // m_iccPrepared.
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
    // Inside a shown glyph, returning true tells poppler the shading is done, so nothing of it is
    // written or recorded.
    if (InShownGlyph())
        return true;
    PrepareIccPostScript(shading->getColorSpace(), m_iccPrepared);
    return PSOutputDev::functionShadedFill(state, shading);
}

bool CCapturingPsDevice::axialShadedFill(GfxState* state, GfxAxialShading* shading, double tMin, double tMax)
{
    if (InShownGlyph())
        return true;
    PrepareIccPostScript(shading->getColorSpace(), m_iccPrepared);
    return PSOutputDev::axialShadedFill(state, shading, tMin, tMax);
}

bool CCapturingPsDevice::radialShadedFill(GfxState* state, GfxRadialShading* shading, double sMin, double sMax)
{
    if (InShownGlyph())
        return true;
    PrepareIccPostScript(shading->getColorSpace(), m_iccPrepared);
    return PSOutputDev::radialShadedFill(state, shading, sMin, sMax);
}

bool CCapturingPsDevice::patchMeshShadedFill(GfxState* state, GfxPatchMeshShading* shading)
{
    if (InShownGlyph())
        return true;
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
    // The filter exists only while text is omitted and no page has started, and only for the
    // length of the base call, since the optional ends with this function.
    std::optional<CSetupFontFilter> filter;
    if (m_bOmitText && !m_bPageStarted)
        filter.emplace(*page, page->getDoc()->getXRef());
    return PSOutputDev::checkPageSlice(page, hDPI, vDPI, rotate, useMediaBox, crop, sliceX, sliceY, sliceW,
                                       sliceH, printing, abortCheckCbk, abortCheckCbkData,
                                       annotDisplayDecideCbk, annotDisplayDecideCbkData);
}

void CCapturingPsDevice::startPage(int pageNum, GfxState* state, XRef* xref)
{
    // Work done before this point counts as set-up: PictureFate leaves its pictures unrecorded and
    // stroke records its paths with "Sf".
    PSOutputDev::startPage(pageNum, state, xref);
    m_bPageStarted = true;
    m_nesting.PageStarts();
}

void CCapturingPsDevice::saveState(GfxState* state)
{
    // The CTM at each save is kept so CaptureImage can scale clip paths by it; restoreState pops
    // it.
    const double* ctm = state->getCTM();
    m_savedCtms.push_back({ctm[0], ctm[1], ctm[2], ctm[3], ctm[4], ctm[5]});
    m_nesting.Saved();
    // Past the nesting limit recording stops, but the state is still saved in the PostScript, so
    // saves and restores there stay balanced.
    if (m_nesting.TooDeep())
        StopDrawing(StrFormat("its graphics states nest more than %zu deep", CStateNesting::kMostNested));
    PSOutputDev::saveState(state);
}

void CCapturingPsDevice::restoreState(GfxState* state)
{
    // A restore without a matching save finds the stack empty and pops nothing.
    if (!m_savedCtms.empty())
        m_savedCtms.pop_back();
    m_nesting.Restored();
    PSOutputDev::restoreState(state);
}

// Static and taking a bare pointer, so it can be passed as a C-style callback; it reads only the
// stop flag.
bool CCapturingPsDevice::StopsDrawing(void* device)
{
    return static_cast<const CCapturingPsDevice*>(device)->m_bStopped;
}

void CCapturingPsDevice::StopDrawing(const std::string& reason)
{
    // Only the first reason is reported; later limits pass silently.
    if (m_bStopped)
        return;
    m_bStopped = true;
    m_pReports->DrawingsLeftOut(reason);
}

bool CCapturingPsDevice::RoomFor(size_t text)
{
    // The record count is checked first, then the total text including this piece, so the reported
    // reason is the first limit passed. The size is added only when it fits, and once stopped
    // every call returns false. The shift by 20 turns the byte limit into whole megabytes for the
    // message.
    if (!m_bStopped && m_nZOrderCount >= kMostRecords)
        StopDrawing(StrFormat("it has more than %d drawings and pictures", kMostRecords));
    if (!m_bStopped && m_nRecordedText + text > kMostRecordedText)
        StopDrawing(StrFormat("its drawings and pictures take more than %zu MB", kMostRecordedText >> 20));
    if (m_bStopped)
        return false;
    m_nRecordedText += text;
    return true;
}

bool CCapturingPsDevice::beginType3Char(GfxState* state, double, double, double, double, CharCode code,
                                        const Unicode*, int)
{
    const GfxFont* font = state->getFont().get();
    const Ref id = font ? *font->getID() : Ref::INVALID();
    // The glyph is pushed even when it will not run, so endType3Char always pops the entry this
    // call made.
    CShownGlyph glyph{{id.num, id.gen}, code, true};
    // Run where it is shown unless it is known to paint no picture there; invisible text shows
    // nothing.
    glyph.run = (state->getRender() & 3) != 3 && !m_glyphsWithoutPictures.contains({glyph.font, code});
    m_shownGlyphs.push_back(glyph);
    // True tells poppler the glyph is handled and its content stream is not run.
    return !glyph.run;
}

void CCapturingPsDevice::endType3Char(GfxState*)
{
    if (m_shownGlyphs.empty())
        return;
    // A glyph that ran but painted no picture is remembered by font and code, so its later
    // showings skip running it.
    const CShownGlyph glyph = m_shownGlyphs.back();
    m_shownGlyphs.pop_back();
    if (glyph.run && !glyph.paintedPicture)
        m_glyphsWithoutPictures.insert({glyph.font, glyph.code});
}

void CCapturingPsDevice::type3D0(GfxState* state, double wx, double wy)
{
    if (!InShownGlyph())
        PSOutputDev::type3D0(state, wx, wy);
}

void CCapturingPsDevice::type3D1(GfxState* state, double wx, double wy, double llx, double lly, double urx,
                                 double ury)
{
    if (!InShownGlyph())
        PSOutputDev::type3D1(state, wx, wy, llx, lly, urx, ury);
}

bool CCapturingPsDevice::tilingPatternFill(GfxState* state, Gfx* gfx, Catalog* cat, GfxTilingPattern* tPat,
                                           const double* mat, int x0, int y0, int x1, int y1, double xStep,
                                           double yStep)
{
    if (InShownGlyph())
        return true;
    return PSOutputDev::tilingPatternFill(state, gfx, cat, tPat, mat, x0, y0, x1, y1, xStep, yStep);
}

// Inside a glyph a mask is skipped; any other picture marks the glyph as painting one and is
// recorded even before the page starts. Outside glyphs, pictures before startPage stay unrecorded.
// Once stopped, every picture is unrecorded.
CCapturingPsDevice::EPicture CCapturingPsDevice::PictureFate(bool mask)
{
    if (InShownGlyph()) {
        if (mask)
            return EPicture::Skipped;
        m_shownGlyphs.back().paintedPicture = true;
    } else if (!m_bPageStarted) {
        return EPicture::Unrecorded;
    }
    return m_bStopped ? EPicture::Unrecorded : EPicture::Recorded;
}

bool CCapturingPsDevice::StartPicture(GfxState* state, int width, int height, bool mask)
{
    // Skipped returns false, and the caller falls back to OutputDev. Otherwise PSOutputDev writes
    // the picture after either the marker line or a record.
    switch (PictureFate(mask)) {
    case EPicture::Skipped:
        return false;
    case EPicture::Unrecorded:
        MarkUnrecorded();
        break;
    case EPicture::Recorded:
        CaptureImage(state, width, height);
        break;
    }
    return true;
}

void CCapturingPsDevice::MarkUnrecorded()
{
    WriteText(kUnrecordedPictureLine);
    WriteText("\n");
}

void CCapturingPsDevice::CapturePath(GfxState* state, bool withClip, const char* paintOp)
{
    // A stopped device records nothing, yet stroke and fill still pass the path on to PSOutputDev.
    if (m_bStopped)
        return;
    m_text.clear();
    // The clip texts hold the last clip and even-odd clip paths seen; they come first, each with
    // its W or W* operator.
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
    // A path past the limits is dropped whole and the counters stay as they were, so z-order
    // numbers have no gaps.
    if (!RoomFor(m_text.size()))
        return;
    AddLineShape(*m_pShapes, m_text, static_cast<int32_t>(state->getFillOpacity()), m_nZOrderCount, m_nPathCount);
    ++m_nZOrderCount;
    ++m_nPathCount;
}

void CCapturingPsDevice::stroke(GfxState* state)
{
    if (InShownGlyph())
        return;
    // A stroke before the first page start is written with "Sf" rather than "S", which keeps it
    // apart from page strokes.
    CapturePath(state, true, m_bPageStarted ? "S\n" : "Sf\n");
    PSOutputDev::stroke(state);
}

void CCapturingPsDevice::fill(GfxState* state)
{
    if (InShownGlyph())
        return;
    CapturePath(state, true, "f\n");
    PSOutputDev::fill(state);
}

void CCapturingPsDevice::eoFill(GfxState* state)
{
    if (InShownGlyph())
        return;
    // Even-odd fills are recorded without the clip lines.
    CapturePath(state, false, "f*\n");
    PSOutputDev::eoFill(state);
}

void CCapturingPsDevice::clip(GfxState* state)
{
    if (InShownGlyph())
        return;
    // Only the latest clip path is held: each clip replaces the text, and restoreState does not
    // bring an earlier one back.
    m_clipText.clear();
    AppendPathText(m_clipText, *state->getPath());
    PSOutputDev::clip(state);
}

void CCapturingPsDevice::eoClip(GfxState* state)
{
    if (InShownGlyph())
        return;
    m_eoClipText.clear();
    AppendPathText(m_eoClipText, *state->getPath());
    PSOutputDev::eoClip(state);
}

void CCapturingPsDevice::clipToStrokePath(GfxState* state)
{
    if (InShownGlyph())
        return;
    PSOutputDev::clipToStrokePath(state);
}

void CCapturingPsDevice::drawString(GfxState* state, const GooString* s)
{
    // With text omitted, strings never reach the PostScript.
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
        // Each clip path is preceded by an "sx sy w h ctm" line. Its scale comes from the CTM at
        // the last save, or from the current CTM when nothing is saved. For a saved [2 0 0 3 0 0]
        // and a 100 x 50 picture, the line is "2 3 100 50 ctm".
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
    // All three texts count against the limit. A picture that does not fit gets the marker, so its
    // PostScript block still has a partner.
    if (!RoomFor(m_matrixText.size() + m_colorText.size() + m_text.size())) {
        MarkUnrecorded();
        return;
    }
    AddImageShape(*m_pShapes, m_matrixText, m_colorText, m_text, m_nZOrderCount, m_nImageCount);
    ++m_nZOrderCount;
    ++m_nImageCount;
}

void CCapturingPsDevice::drawImageMask(GfxState* state, Object* ref, Stream* str, int width, int height,
                                       bool invert, bool interpolate, bool inlineImg)
{
    if (!StartPicture(state, width, height, /*mask=*/true)) {
        // An inline image's data is read all the same.
        OutputDev::drawImageMask(state, ref, str, width, height, invert, interpolate, inlineImg);
        return;
    }
    PSOutputDev::drawImageMask(state, ref, str, width, height, invert, interpolate, inlineImg);
}

void CCapturingPsDevice::drawImage(GfxState* state, Object* ref, Stream* str, int width, int height,
                                   GfxImageColorMap* colorMap, bool interpolate, const int* maskColors,
                                   bool inlineImg)
{
    if (!StartPicture(state, width, height, /*mask=*/false)) {
        OutputDev::drawImage(state, ref, str, width, height, colorMap, interpolate, maskColors, inlineImg);
        return;
    }
    // Skipped pictures returned above. For the rest, the colour space is noted and its ICC form
    // prepared before PSOutputDev writes the image.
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
    // The fate only decides the numbering, since this picture never becomes a record. Taking it
    // still marks a shown glyph as painting a picture.
    const EPicture fate = PictureFate(/*mask=*/false);
    // Poppler writes its image block below; without the line the filter would pair it with the
    // next picture's record, and every later picture of the page would show the one before it.
    MarkUnrecorded();
    // Counted with the recorded pictures, so the page's pictures are numbered as they are painted.
    if (fate == EPicture::Recorded)
        m_pReports->PictureLeftOut(++m_nImageCount, "it has an explicit mask");
    if (colorMap)
        PrepareIccPostScript(colorMap->getColorSpace(), m_iccPrepared);
    PSOutputDev::drawMaskedImage(state, ref, str, width, height, colorMap, interpolate, maskStr, maskWidth,
                                 maskHeight, maskInvert, maskInterpolate);
}

void CCapturingPsDevice::drawSoftMaskedImage(GfxState* state, Object* ref, Stream* str, int width, int height,
                                             GfxImageColorMap* colorMap, bool interpolate, Stream* maskStr,
                                             int maskWidth, int maskHeight, GfxImageColorMap* maskColorMap,
                                             bool maskInterpolate)
{
    // Only a picture of the page is laid on white; one set up in a glyph is painted where the
    // glyph is shown, and is laid on white there.
    // A picture too large to be rasterised is not read through either.
    if (PictureFate(/*mask=*/false) != EPicture::Recorded || !colorMap || !maskColorMap ||
        double(width) * height > CRasterSize::kMostSourcePixels ||
        double(maskWidth) * maskHeight > CRasterSize::kMostSourcePixels) {
        OutputDev::drawSoftMaskedImage(state, ref, str, width, height, colorMap, interpolate, maskStr, maskWidth,
                                       maskHeight, maskColorMap, maskInterpolate);
        return;
    }
    // As many samples as the picture will be rasterised with: no more need be written.
    m_matrixText.clear();
    // The matrix is written as text and read back into floats, so the raster size comes from the
    // same numbers an image record carries.
    AppendMatrixText(m_matrixText, *state);
    float matrix[6] = {};
    psimage::ReadNumbers(m_matrixText, matrix);
    const CRasterSize size = CRasterSize::For(width, height, matrix);
    const int sampleWidth = static_cast<int>(size.width);
    const int sampleHeight = static_cast<int>(size.height);
    // The report uses m_nImageCount + 1 because the drawImage call below records this picture
    // under that number.
    if (size.CutsDown(width, height))
        m_pReports->PictureCutDown(m_nImageCount + 1, StrFormat("its %d x %d pixels are rasterised as %d x %d",
                                                                width, height, sampleWidth, sampleHeight));
    // The CImageOnWhite stream gives sampleWidth x sampleHeight samples built from the picture and
    // its soft mask, with its own colour map. That colour map is what drawImage receives below.
    CImageOnWhite onWhite(str, width, height, colorMap, maskStr, maskWidth, maskHeight, maskColorMap, sampleWidth,
                          sampleHeight);
    // Its samples are handed over as an inline picture's: Poppler then reads them from the stream
    // wherever it writes them, never from a copy it made of the picture's own.
    drawImage(state, nullptr, &onWhite, sampleWidth, sampleHeight, onWhite.ColorMap(), interpolate, nullptr,
              /*inlineImg=*/true);
}
