/*
 * A Poppler stream that yields a soft-masked picture laid on white, as 8-bit RGB samples at the
 * given width and height. For each output sample, the image and mask sample under its centre is
 * picked: the image's sample is taken to RGB and the mask's to gray, and the colour is pulled
 * towards white by as much as the mask lets through. reset must come before any read, since it
 * opens both sources and starts again at row zero. getChar and lookChar build one row at a time
 * through NextRow, and m_colorMap describes the output as 8-bit DeviceRGB.
 */
#include "converter/graphics/image_on_white.h"

#include <algorithm>

namespace {

// The default decoding.
Object* NoDecode()
{
    // A null decode array leaves the colour space's default ranges in place.
    static Object none(objNull);
    return &none;
}

// For each of count samples, the column of a source width wide under its centre.
std::vector<int> Columns(int count, int width)
{
    std::vector<int> columns(static_cast<size_t>(count));
    for (int x = 0; x < count; ++x)
        columns[static_cast<size_t>(x)] = static_cast<int>((2 * int64_t(x) + 1) * width / (2 * int64_t(count)));
    return columns;
}

int SourceRow(int row, int rows, int sourceRows)
{
    // The same centre rule for rows, so a source row may be skipped or used for several output
    // rows when the heights differ.
    return static_cast<int>((2 * int64_t(row) + 1) * sourceRows / (2 * int64_t(rows)));
}

} // namespace

CImageOnWhite::CImageOnWhite(Stream* image, int imageWidth, int imageHeight, GfxImageColorMap* colorMap,
                             Stream* mask, int maskWidth, int maskHeight, GfxImageColorMap* maskColorMap,
                             int width, int height)
    : m_image(image), m_mask(mask), m_nImageWidth(imageWidth), m_nImageHeight(imageHeight),
      m_pImageColors(colorMap), m_nMaskWidth(maskWidth), m_nMaskHeight(maskHeight), m_pMaskColors(maskColorMap),
      m_nWidth(width), m_nHeight(height), m_colorMap(8, NoDecode(), new GfxDeviceRGBColorSpace()),
      m_imageColumns(Columns(width, imageWidth)), m_maskColumns(Columns(width, maskWidth)),
      m_imageRgb(3 * static_cast<size_t>(imageWidth)), m_maskGray(static_cast<size_t>(maskWidth))
{
    // With a Matte, each channel's gap to white is fixed by the matte colour, read in the image's
    // colour space: a matte component of 200 gives a gap of 55.
    if (const GfxColor* matte = maskColorMap->getMatteColor()) {
        GfxRGB rgb;
        colorMap->getColorSpace()->getRGB(matte, &rgb);
        const GfxColorComp comps[3] = {rgb.r, rgb.g, rgb.b};
        for (int c = 0; c < 3; ++c)
            m_matteGap[c] = static_cast<unsigned char>(255 - colToByte(comps[c]));
        m_bMatte = true;
    }
}

CImageOnWhite::~CImageOnWhite() = default;

void CImageOnWhite::reset()
{
    m_imageRows = std::make_unique<ImageStream>(m_image, m_nImageWidth, m_pImageColors->getNumPixelComps(),
                                                m_pImageColors->getBits());
    m_maskRows = std::make_unique<ImageStream>(m_mask, m_nMaskWidth, 1, m_pMaskColors->getBits());
    m_imageRows->reset();
    m_maskRows->reset();
    // Both sources restart at their first row, so the counts of rows read must too, since ReadOn
    // only moves forward from them.
    m_imageLine = m_maskLine = nullptr;
    m_nImageRowsRead = m_nMaskRowsRead = 0;
    m_row.clear();
    m_nAt = 0;
    m_nRow = 0;
    m_nPos = 0;
}

void CImageOnWhite::close()
{
    if (m_imageRows)
        m_imageRows->close();
    if (m_maskRows)
        m_maskRows->close();
    m_imageRows.reset();
    m_maskRows.reset();
}

int CImageOnWhite::getChar()
{
    // A used-up row is refilled before reading; EOF comes once all m_nHeight rows are made or the
    // image data runs out.
    if (m_nAt >= m_row.size() && !NextRow())
        return EOF;
    ++m_nPos;
    return m_row[m_nAt++];
}

int CImageOnWhite::lookChar()
{
    if (m_nAt >= m_row.size() && !NextRow())
        return EOF;
    return m_row[m_nAt];
}

bool CImageOnWhite::ReadOn(ImageStream& rows, Stream& source, int& rowsRead, int row, unsigned char*& line,
                           bool stopAtEnd)
{
    // Rows before the wanted one are skipped and the wanted one is kept in line; when one source
    // row serves several output rows, the loop does not run and line is reused.
    while (rowsRead <= row) {
        // Only the image is checked for its end before each row; a null line also counts as the
        // row not being read.
        if (stopAtEnd && source.lookChar() == EOF)
            return false;
        if (rowsRead < row)
            rows.skipLine();
        else
            line = rows.getLine();
        ++rowsRead;
    }
    return line != nullptr;
}

bool CImageOnWhite::NextRow()
{
    // No rows are made before reset has opened the sources, nor once the last row is done.
    if (!m_imageRows || m_nRow >= m_nHeight)
        return false;
    if (!ReadOn(*m_imageRows, *m_image, m_nImageRowsRead, SourceRow(m_nRow, m_nHeight, m_nImageHeight), m_imageLine,
                /*stopAtEnd=*/true))
        return false;
    // A mask that ends early lets the rest of the picture through.
    const bool masked = ReadOn(*m_maskRows, *m_mask, m_nMaskRowsRead, SourceRow(m_nRow, m_nHeight, m_nMaskHeight),
                               m_maskLine, /*stopAtEnd=*/false);
    m_pImageColors->getRGBLine(m_imageLine, m_imageRgb.data(), m_nImageWidth);
    if (masked)
        m_pMaskColors->getGrayLine(m_maskLine, m_maskGray.data(), m_nMaskWidth);
    else
        std::fill(m_maskGray.begin(), m_maskGray.end(), 255);
    m_row.resize(3 * static_cast<size_t>(m_nWidth));
    for (size_t x = 0; x < static_cast<size_t>(m_nWidth); ++x) {
        const unsigned char* rgb = &m_imageRgb[3 * static_cast<size_t>(m_imageColumns[x])];
        // through is 0 where the mask gray is 255 (opaque) and 255 where it is 0 (fully let
        // through).
        const int through = 255 - m_maskGray[static_cast<size_t>(m_maskColumns[x])];
        for (int c = 0; c < 3; ++c) {
            // Premultiplied with a Matte m, a sample s holds m + alpha (colour - m): on white it is
            // s + (1 - alpha) (255 - m); without one, s + (1 - alpha) (255 - s).
            const int gap = m_bMatte ? m_matteGap[c] : 255 - rgb[c];
            // Adding 127 rounds to the nearest value and min caps the result at 255: channel 100
            // with mask gray 64 gives through 191 and gap 155, so 100 + (29605 + 127) / 255 = 100
            // + 116 = 216.
            m_row[3 * x + static_cast<size_t>(c)] =
                static_cast<unsigned char>(std::min(255, rgb[c] + (through * gap + 127) / 255));
        }
    }
    m_nAt = 0;
    ++m_nRow;
    return true;
}
