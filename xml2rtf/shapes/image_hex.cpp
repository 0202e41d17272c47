// The hexadecimal text copy of a picture's image file, which the picture shape embeds.
#include "xml2rtf/shapes/image.h"

#include <cstdio>
#include <memory>

namespace {

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<FILE, FileCloser>;

} // namespace

void CRtfImage::GetHexFileName(std::string& name) const
{
    name.clear();
    // The extension's dot: one in a folder name is no extension.
    const size_t slash = m_strImageFile.rfind('/');
    const size_t dot = m_strImageFile.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return;
    name = m_strImageFile.substr(0, dot) + ".txt";
}

bool CRtfImage::WriteHexText(std::string& hexFile) const
{
    std::string name;
    GetHexFileName(name);
    if (m_strImageFile.empty() || name.empty())
        return false;
    File image(std::fopen(m_strImageFile.c_str(), "rb"));
    if (!image)
        return false;
    File hex(std::fopen(name.c_str(), "wb"));
    if (!hex)
        return false;
    static constexpr char kDigits[] = "0123456789ABCDEF";
    unsigned char bytes[4096];
    char digits[2 * sizeof bytes];
    bool ok = true;
    for (size_t n; (n = std::fread(bytes, 1, sizeof bytes, image.get())) > 0;) {
        for (size_t i = 0; i < n; ++i) {
            digits[2 * i] = kDigits[bytes[i] >> 4];
            digits[2 * i + 1] = kDigits[bytes[i] & 0x0F];
        }
        ok = ok && std::fwrite(digits, 1, 2 * n, hex.get()) == 2 * n;
    }
    ok = ok && !std::ferror(image.get());
    // A copy that did not get all of the picture would embed a broken one.
    if (std::fclose(hex.release()) != 0 || !ok) {
        std::remove(name.c_str());
        return false;
    }
    hexFile = name;
    return true;
}

void ReadHexPictureText(const CRtfImage& picture, std::string& text)
{
    text.clear();
    File hex(std::fopen(picture.m_strHexFile.c_str(), "rb"));
    if (!hex)
        return;
    char piece[8192];
    for (size_t n; (n = std::fread(piece, 1, sizeof piece, hex.get())) > 0;)
        text.append(piece, n);
}
