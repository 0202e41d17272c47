#include "converter/pdf/content_cut.h"

#include "converter/pdf/strict_object_reader.h"

#include <Error.h>
#include <Lexer.h>
#include <Stream.h>

#include <algorithm>
#include <cstring>

namespace {

using EResult = CStrictObjectReader::EResult;

// What an inline image's dictionary says about the size of its data (none for what it
// does not say).
struct ImageLayout {
    Object width, height, bits, colorSpace, mask, filter;
};

enum class EImage {
    Drawn,     // the content goes on after its "EI"
    Malformed, // its dictionary does not parse: not drawn, the content goes on from there
    Endless,   // the content ends inside it: nothing after it runs
};

bool IsWhite(char c)
{
    return Lexer::isSpace(static_cast<unsigned char>(c));
}

bool IsKey(const Object& key, const char* shortName, const char* longName)
{
    return key.isName() && (std::strcmp(key.getName(), shortName) == 0 || std::strcmp(key.getName(), longName) == 0);
}

// Components per sample of a device colour space named in an inline image; 0 for any other
// colour space, whose size the dictionary alone does not tell.
int Components(const Object& colorSpace)
{
    if (!colorSpace.isName())
        return 0;
    const char* name = colorSpace.getName();
    if (std::strcmp(name, "G") == 0 || std::strcmp(name, "DeviceGray") == 0)
        return 1;
    if (std::strcmp(name, "RGB") == 0 || std::strcmp(name, "DeviceRGB") == 0)
        return 3;
    if (std::strcmp(name, "CMYK") == 0 || std::strcmp(name, "DeviceCMYK") == 0)
        return 4;
    return 0;
}

// The bytes the core's devices read of unfiltered data, as the core computes them; none
// where the data is filtered or its size is not written plainly.
std::optional<size_t> UnfilteredSize(const ImageLayout& image)
{
    if (!image.filter.isNone() || !image.width.isInt() || !image.height.isInt())
        return std::nullopt;
    const long long width = image.width.getInt();
    const long long height = image.height.getInt();
    if (width < 1 || height < 1)
        return std::nullopt;
    long long bitsPerRow = width;
    if (!(image.mask.isBool() && image.mask.getBool())) {
        const int components = Components(image.colorSpace);
        if (!image.bits.isInt() || components == 0)
            return std::nullopt;
        bitsPerRow = width * components * image.bits.getInt();
    }
    const long long rowBytes = (bitsPerRow + 7) / 8;
    if (rowBytes < 1 || height > (1LL << 40) / rowBytes)
        return std::nullopt;
    return static_cast<size_t>(rowBytes * height);
}

// Where the content goes on after an image whose data starts at dataStart: after the "EI" the
// core finds behind what its devices read. Where that amount is not known, the first "EI" that
// stands between white space and a delimiter ends the data. None when no "EI" follows.
std::optional<size_t> AfterImageData(const std::string& content, size_t dataStart, const ImageLayout& image)
{
    if (const std::optional<size_t> size = UnfilteredSize(image)) {
        if (*size > content.size() - std::min(dataStart, content.size()))
            return std::nullopt;
        const size_t at = content.find("EI", dataStart + *size);
        return at == std::string::npos ? std::nullopt : std::optional<size_t>(at + 2);
    }
    for (size_t at = content.find("EI", dataStart); at != std::string::npos; at = content.find("EI", at + 1)) {
        const bool before = at == dataStart || IsWhite(content[at - 1]);
        const bool after = at + 2 == content.size() || IsWhite(content[at + 2]) ||
                           std::strchr("()<>[]{}/%", content[at + 2]) != nullptr;
        if (before && after)
            return at + 2;
    }
    return std::nullopt;
}

// Reads an inline image from after its "BI". For a drawn image, resume is where the content
// goes on; for a malformed one the reader stands where reading the dictionary stopped.
EImage ReadInlineImage(CStrictObjectReader& reader, const std::string& content, size_t& resume)
{
    ImageLayout image;
    for (;;) {
        const Object& key = reader.Peek();
        if (key.isCmd("ID")) {
            reader.Take();
            // The data begins one byte after "ID".
            const std::optional<size_t> after =
                AfterImageData(content, static_cast<size_t>(reader.TakenEnd()) + 1, image);
            if (!after)
                return EImage::Endless;
            resume = *after;
            return EImage::Drawn;
        }
        if (key.isEOF())
            return EImage::Endless; // the core reports "End of file in inline image"
        if (!key.isName()) {
            // The key is read as a whole object, as the core reads it.
            error(errSyntaxError, reader.TakenEnd(), "Inline image dictionary key must be a name object");
            if (reader.Read(/*allowStreams=*/false) == EResult::Failed && reader.Peek().isError())
                reader.Take();
            return EImage::Malformed;
        }
        Object* field = IsKey(key, "W", "Width")             ? &image.width
                        : IsKey(key, "H", "Height")          ? &image.height
                        : IsKey(key, "BPC", "BitsPerComponent") ? &image.bits
                        : IsKey(key, "CS", "ColorSpace")     ? &image.colorSpace
                        : IsKey(key, "IM", "ImageMask")      ? &image.mask
                        : IsKey(key, "F", "Filter")          ? &image.filter
                                                              : nullptr;
        reader.Take();
        if (reader.Peek().isEOF())
            return EImage::Endless;
        if (field)
            *field = reader.Peek().copy();
        if (reader.Read(/*allowStreams=*/false) == EResult::Failed) {
            if (reader.Peek().isError())
                reader.Take();
            return EImage::Malformed;
        }
    }
}

// Whether an operator still follows in the lexer's stream.
bool OperatorFollows(Lexer& lexer)
{
    for (Object rest = lexer.getObj(); !rest.isEOF(); rest = lexer.getObj())
        if (rest.isCmd())
            return true;
    return false;
}

} // namespace

std::optional<std::vector<ContentRange>> FindRunningParts(const std::string& content)
{
    Lexer lexer(nullptr, new MemStream(content.data(), 0, static_cast<Goffset>(content.size()), Object(objNull)));
    CStrictObjectReader reader(lexer, CStrictObjectReader::ESource::Content);
    std::vector<ContentRange> kept;
    size_t from = 0; // start of the stretch being read
    size_t lastOperatorEnd = 0;
    bool changed = false;
    for (;;) {
        const Object& token = reader.Peek();
        if (token.isEOF())
            break;
        if (token.isCmd("BI")) {
            const size_t start = static_cast<size_t>(reader.TakenEnd());
            reader.Take();
            size_t resume = 0;
            const EImage image = ReadInlineImage(reader, content, resume);
            if (image == EImage::Endless)
                break;
            if (image == EImage::Drawn) {
                reader.Restart(static_cast<Goffset>(resume));
                lastOperatorEnd = resume;
                continue;
            }
            error(errSyntaxError, static_cast<Goffset>(start), "Malformed content. Unable to parse inline image");
            kept.push_back({from, start});
            from = static_cast<size_t>(reader.TakenEnd());
            changed = true;
            continue;
        }
        if (token.isCmd() && !token.isCmd("[") && !token.isCmd("<<")) {
            reader.Take();
            lastOperatorEnd = static_cast<size_t>(reader.TakenEnd());
            continue;
        }
        const Goffset failedAt = lexer.getPos();
        if (reader.Read(/*allowStreams=*/false) != EResult::Failed)
            continue;
        // Only an operator after the broken object would still have run.
        if (!OperatorFollows(lexer))
            break;
        error(errSyntaxError, failedAt, "Cannot parse object. Malformed stream");
        error(errSyntaxError, -1, "Data corrupted");
        kept.push_back({from, std::max(from, lastOperatorEnd)});
        for (ContentRange& range : kept)
            range.end = std::min(range.end, std::max(range.begin, lastOperatorEnd));
        std::erase_if(kept, [](const ContentRange& range) { return range.begin == range.end; });
        return kept;
    }
    if (!changed)
        return std::nullopt;
    kept.push_back({from, content.size()});
    std::erase_if(kept, [](const ContentRange& range) { return range.begin == range.end; });
    return kept;
}
