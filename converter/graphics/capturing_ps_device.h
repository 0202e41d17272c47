#pragma once
#include "converter/graphics/page_reports.h"
#include "converter/graphics/ps_file_sink.h"
#include "converter/pdf/state_nesting.h"

#include <Object.h>
#include <PSOutputDev.h>

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

class CIccColorSpaceCarry;
class CRtfShpObject;

// Poppler's PostScript device that also records every path it strokes or fills and every
// picture it draws as a drawing object of the shape list, with a text describing it: the
// clip, the graphics state and the path in PDF operator syntax, or the picture's matrix,
// fill colour and clip. The PostScript itself stays Poppler's. One device prints one page,
// so the counters and clip texts start afresh with each page.
//
// clipToStrokePath and drawMaskedImage are Poppler's own: they record nothing and leave the
// clip texts alone; before a masked picture's image block the device writes
// kUnrecordedPictureLine. Shaded fills record nothing either. A picture with a soft mask is
// drawn laid on white (CImageOnWhite).
//
// The glyphs of Type 3 fonts are set up before the page, where their procedures are painted
// once each, in the glyph's own space. The pictures a glyph paints (an emoji, a logo) are
// pictures of the page where the glyph is shown: while text is omitted, the device has Poppler
// run a glyph's procedure at each place the glyph is shown and records its pictures there, and
// none while the glyph is set up. A glyph's image masks are its shape, the text the text step
// writes: they are recorded nowhere. All else a glyph paints is recorded as it is set up only.
//
// A page may draw without end from a few bytes of a file: its drawing stops once its records
// hold kMostRecords records or kMostRecordedText bytes of text, or its graphics states nest
// deeper than CStateNesting allows (StopsDrawing, Poppler's abort check); the page's report
// tells of it once.
//
// The device writes its file through a CPsFileSink of its own (a base, so that it exists
// before Poppler's device starts writing and is closed after Poppler's device has finished).
class CCapturingPsDevice : private CPsFileSink, public PSOutputDev {
public:
    CCapturingPsDevice(const char* fileName, PDFDoc* doc, char* psTitle, const std::vector<int>& pages,
                       PSOutMode mode, int paperWidth = -1, int paperHeight = -1, bool noCrop = false,
                       bool duplex = true, int imgLLX = 0, int imgLLY = 0, int imgURX = 0, int imgURY = 0,
                       PSForceRasterize forceRasterize = psRasterizeWhenNeeded, bool manualCtrl = false,
                       PSOutCustomCodeCbk customCodeCbk = nullptr, void* customCodeCbkData = nullptr,
                       PSLevel level = psLevel2);

    ~CCapturingPsDevice() override;

    // About four times the busiest real pages (a plot of 26,000 strokes) and twenty times their
    // text (100 KB); a page of as many paths takes some 160 MB to convert.
    static constexpr int32_t kMostRecords = 100'000;
    static constexpr size_t kMostRecordedText = 16u << 20;

    // False when the file could not be created; Poppler's isOk does not know of it.
    bool IsFileOpen() const { return CPsFileSink::IsOpen(); }
    // Poppler's abort check, with the device as its data: true once the page's drawing stopped.
    static bool StopsDrawing(void* device);

    // While on, text is neither drawn nor written.
    void SetOmitText(bool omit) { m_bOmitText = omit; }
    // The device starts with the colour spaces the carry holds and leaves it those it read.
    void CarryColorSpaces(CIccColorSpaceCarry* carry);
    // Where the records go (the shape list, g_shapeList, unless set) and the pictures left out
    // are reported (the current job's parameters, unless set); both must outlive the device.
    void SetShapeList(std::vector<CRtfShpObject*>* shapes) { m_pShapes = shapes; }
    void SetReports(CPageReports* reports) { m_pReports = reports; }

    // Sets the document up on the first call; while text is omitted, only the page's Type 3
    // fonts are set up (CSetupFontFilter).
    bool checkPageSlice(Page* page, double hDPI, double vDPI, int rotate, bool useMediaBox, bool crop,
                        int sliceX, int sliceY, int sliceW, int sliceH, bool printing,
                        bool (*abortCheckCbk)(void* data) = nullptr, void* abortCheckCbkData = nullptr,
                        bool (*annotDisplayDecideCbk)(Annot* annot, void* user_data) = nullptr,
                        void* annotDisplayDecideCbkData = nullptr) override;
    void startPage(int pageNum, GfxState* state, XRef* xref) override;
    void saveState(GfxState* state) override;
    void restoreState(GfxState* state) override;

    // Colour spaces are written by Poppler's device; their ICC-based ones are made ready for it
    // first (PrepareIccPostScript).
    void updateFillColorSpace(GfxState* state) override;
    void updateStrokeColorSpace(GfxState* state) override;
    bool functionShadedFill(GfxState* state, GfxFunctionShading* shading) override;
    bool axialShadedFill(GfxState* state, GfxAxialShading* shading, double tMin, double tMax) override;
    bool radialShadedFill(GfxState* state, GfxRadialShading* shading, double sMin, double sMax) override;
    bool patchMeshShadedFill(GfxState* state, GfxPatchMeshShading* shading) override;

    void stroke(GfxState* state) override;
    void fill(GfxState* state) override;
    void eoFill(GfxState* state) override;
    void clip(GfxState* state) override;
    void eoClip(GfxState* state) override;

    void drawString(GfxState* state, const GooString* s) override;
    bool interpretType3Chars() override { return m_bOmitText || PSOutputDev::interpretType3Chars(); }
    bool beginType3Char(GfxState* state, double x, double y, double dx, double dy, CharCode code, const Unicode* u,
                        int uLen) override;
    void endType3Char(GfxState* state) override;
    void type3D0(GfxState* state, double wx, double wy) override;
    void type3D1(GfxState* state, double wx, double wy, double llx, double lly, double urx, double ury) override;
    bool tilingPatternFill(GfxState* state, Gfx* gfx, Catalog* cat, GfxTilingPattern* tPat, const double* mat,
                           int x0, int y0, int x1, int y1, double xStep, double yStep) override;
    void clipToStrokePath(GfxState* state) override;
    // While text is omitted, its state is not written either: nothing reads it.
    void updateFont(GfxState* s) override { if (!m_bOmitText) PSOutputDev::updateFont(s); }
    void updateTextMat(GfxState* s) override { if (!m_bOmitText) PSOutputDev::updateTextMat(s); }
    void updateCharSpace(GfxState* s) override { if (!m_bOmitText) PSOutputDev::updateCharSpace(s); }
    void updateRender(GfxState* s) override { if (!m_bOmitText) PSOutputDev::updateRender(s); }
    void updateRise(GfxState* s) override { if (!m_bOmitText) PSOutputDev::updateRise(s); }
    void updateWordSpace(GfxState* s) override { if (!m_bOmitText) PSOutputDev::updateWordSpace(s); }
    void updateHorizScaling(GfxState* s) override { if (!m_bOmitText) PSOutputDev::updateHorizScaling(s); }
    void updateTextPos(GfxState* s) override { if (!m_bOmitText) PSOutputDev::updateTextPos(s); }
    void updateTextShift(GfxState* s, double shift) override
    {
        if (!m_bOmitText)
            PSOutputDev::updateTextShift(s, shift);
    }

    void drawImageMask(GfxState* state, Object* ref, Stream* str, int width, int height, bool invert,
                       bool interpolate, bool inlineImg) override;
    void drawImage(GfxState* state, Object* ref, Stream* str, int width, int height,
                   GfxImageColorMap* colorMap, bool interpolate, const int* maskColors,
                   bool inlineImg) override;
    void drawMaskedImage(GfxState* state, Object* ref, Stream* str, int width, int height,
                         GfxImageColorMap* colorMap, bool interpolate, Stream* maskStr, int maskWidth,
                         int maskHeight, bool maskInvert, bool maskInterpolate) override;
    void drawSoftMaskedImage(GfxState* state, Object* ref, Stream* str, int width, int height,
                             GfxImageColorMap* colorMap, bool interpolate, Stream* maskStr, int maskWidth,
                             int maskHeight, GfxImageColorMap* maskColorMap, bool maskInterpolate) override;

private:
    // What is made of a picture about to be painted.
    enum class EPicture {
        Recorded,
        // Painted into the PostScript without a record (a glyph set up, a page that stopped).
        Unrecorded,
        // Not painted at all (an image mask of a glyph shown: the glyph's shape).
        Skipped,
    };
    EPicture PictureFate(bool mask);
    // A glyph of a Type 3 font run at a place it is shown.
    struct CShownGlyph {
        std::pair<int, int> font;
        CharCode code;
        bool run;
        bool paintedPicture = false;
    };
    // Inside a Type 3 glyph shown on the page: only its pictures are painted.
    bool InShownGlyph() const { return !m_shownGlyphs.empty(); }

    // Records the current path with its clip parts (when withClip) and paint operator.
    void CapturePath(GfxState* state, bool withClip, const char* paintOp);
    void CaptureImage(GfxState* state, int width, int height);
    // A record of text bytes is about to be made: false, and the drawing stops, when the page has
    // no room left for it.
    bool RoomFor(size_t text);
    void StopDrawing(const std::string& reason);
    // Before an image block of a picture that gets no record.
    void MarkUnrecorded();
    // Records the picture about to be painted, or marks its block; false when it is not painted.
    bool StartPicture(GfxState* state, int width, int height, bool mask);

    PSLevel m_level;
    std::vector<CRtfShpObject*>* m_pShapes;
    CPageReports m_directReports;
    CPageReports* m_pReports = &m_directReports;
    bool m_bOmitText = false;
    CIccColorSpaceCarry* m_pColorSpaces = nullptr;
    // The ICC profiles whose PostScript form was made for the page (PrepareIccPostScript).
    std::vector<Ref> m_iccPrepared;
    // Poppler paints the glyph procedures of Type 3 fonts while it sets up the document,
    // before the page starts; their strokes are written as "Sf".
    bool m_bPageStarted = false;

    // The glyphs whose procedure is being run where they are shown, innermost last, and those
    // known to paint no picture there.
    std::vector<CShownGlyph> m_shownGlyphs;
    std::set<std::pair<std::pair<int, int>, CharCode>> m_glyphsWithoutPictures;

    CStateNesting m_nesting;
    size_t m_nRecordedText = 0;
    bool m_bStopped = false;

    int32_t m_nZOrderCount = 0;
    int32_t m_nPathCount = 0;
    int32_t m_nImageCount = 0;
    // The last clip of each kind seen on the page, in force or not.
    std::string m_clipText;
    std::string m_eoClipText;

    // Matrices of the saved graphics states, innermost last: a picture's clip is given in
    // the scale of the state it will return to.
    std::vector<std::array<double, 6>> m_savedCtms;

    // Reused for every record, so a page allocates only the records' own copies.
    std::string m_text;
    std::string m_matrixText;
    std::string m_colorText;
};
