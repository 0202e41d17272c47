#pragma once
#include <GfxState.h>
#include <Stream.h>

#include <cstdint>
#include <memory>
#include <vector>

// A picture with a soft mask as a plain picture of 8-bit RGB samples: each pixel laid on white
// as much as its mask lets it through (the colour a mask's Matte was premultiplied with taken out
// first). A reader that ignores the mask would show the picture's colours where it is transparent,
// often black. The samples are made a row at a time, at the given size, which may be smaller than
// the picture's: each sample takes the picture's and the mask's pixel under its centre. The data
// ends where the picture's source does.
class CImageOnWhite final : public Stream {
public:
    CImageOnWhite(Stream* image, int imageWidth, int imageHeight, GfxImageColorMap* colorMap, Stream* mask,
                  int maskWidth, int maskHeight, GfxImageColorMap* maskColorMap, int width, int height);
    ~CImageOnWhite() override;

    // The colour map of the samples: DeviceRGB, 8 bits.
    GfxImageColorMap* ColorMap() { return &m_colorMap; }

    StreamKind getKind() const override { return strWeird; }
    void reset() override;
    void close() override;
    int getChar() override;
    int lookChar() override;
    GooString* getPSFilter(int, const char*) override { return nullptr; }
    bool isBinary(bool = true) const override { return true; }
    int getUnfilteredChar() override { return getChar(); }
    void unfilteredReset() override { reset(); }
    BaseStream* getBaseStream() override { return m_image->getBaseStream(); }
    Stream* getUndecodedStream() override { return this; }
    Dict* getDict() override { return nullptr; }
    Object* getDictObject() override { return nullptr; }
    Goffset getPos() override { return m_nPos; }
    void setPos(Goffset, int) override {}

private:
    // The next row of samples into m_row; false at the end of the data.
    bool NextRow();
    // Reads rows on to the given one, into line; false when there is none (stopAtEnd: when the
    // source ends before it).
    static bool ReadOn(ImageStream& rows, Stream& source, int& rowsRead, int row, unsigned char*& line,
                       bool stopAtEnd);

    Stream* m_image;
    Stream* m_mask;
    int m_nImageWidth, m_nImageHeight;
    GfxImageColorMap* m_pImageColors;
    int m_nMaskWidth, m_nMaskHeight;
    GfxImageColorMap* m_pMaskColors;
    int m_nWidth, m_nHeight;
    GfxImageColorMap m_colorMap;
    // 255 - the RGB of the Matte, where the mask has one.
    bool m_bMatte = false;
    unsigned char m_matteGap[3] = {0, 0, 0};

    std::unique_ptr<ImageStream> m_imageRows;
    std::unique_ptr<ImageStream> m_maskRows;
    unsigned char* m_imageLine = nullptr;
    unsigned char* m_maskLine = nullptr;
    int m_nImageRowsRead = 0;
    int m_nMaskRowsRead = 0;
    // For each sample column, the picture's and the mask's column under it.
    std::vector<int> m_imageColumns;
    std::vector<int> m_maskColumns;
    std::vector<unsigned char> m_imageRgb;
    std::vector<unsigned char> m_maskGray;
    std::vector<unsigned char> m_row;
    size_t m_nAt = 0;
    int m_nRow = 0;
    Goffset m_nPos = 0;
};
