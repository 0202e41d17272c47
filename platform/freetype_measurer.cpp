/*
 * Measures text with FreeType by summing font-unit advances and scaling them to a pixel em height.
 * Measure asks State::Find for a face's metrics. Find caches by lower-cased family and style bits,
 * picks the nearest catalogued face or else a fontconfig substitute, and loads each file and index
 * only once through Load. Load reads em size, ascent, descent and the advances of all 256 bytes,
 * then closes the face. FurtherAdvance reopens the face for other code points and keeps it open
 * until destruction.
 */
#include "platform/freetype_measurer.h"

#include "platform/ascii_case.h"
#include "platform/font_catalog.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <unordered_map>

namespace {

// Code page 1252 where it differs from ISO-8859-1. Its five unassigned bytes map to the C1
// control of the same value, which no face draws.
constexpr char32_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t CodePoint1252(unsigned byte)
{
    // Only 0x80 to 0x9F go through the table. For example, byte 0x80 becomes U+20AC, while 0xE9
    // stays U+00E9.
    return byte >= 0x80 && byte < 0xA0 ? kWindows1252High[byte - 0x80] : char32_t(byte);
}

// value * pixels / unitsPerEm rounded to the nearest pixel, halves up.
int64_t Scale(int64_t value, int64_t pixels, int64_t unitsPerEm)
{
    // Adding half the divisor rounds to nearest. For example, value 1000 at 12 pixels in 2048
    // units gives (24000 + 2048) / 4096 = 6, since 5.86 rounds up.
    return (2 * value * pixels + unitsPerEm) / (2 * unitsPerEm);
}

int32_t Clamp32(int64_t value)
{
    // Negative sums become 0 and huge ones stop at INT32_MAX instead of wrapping in the narrowing
    // cast.
    return static_cast<int32_t>(std::clamp<int64_t>(value, 0, std::numeric_limits<int32_t>::max()));
}


// The style name a face of that weight and slant usually carries.
std::string_view PlainStyleName(bool bold, bool italic)
{
    return bold ? (italic ? "Bold Italic" : "Bold") : (italic ? "Italic" : "Regular");
}

// The nearest face of a family: weight counts before slant, the usual style name breaks ties,
// and the first listed wins among equals.
const FontFace* NearestFace(const std::vector<const FontFace*>& faces, bool bold, bool italic)
{
    const FontFace* best = nullptr;
    int bestScore = -1;
    for (const FontFace* face : faces) {
        // Weight is worth 4, slant 2 and style name 1, so weight alone (4) beats slant plus name
        // (3). The strict > keeps the first of equal scores.
        int score = (face->bold == bold ? 4 : 0) + (face->italic == italic ? 2 : 0) +
                    (EqualsNoCase(face->style, PlainStyleName(bold, italic)) ? 1 : 0);
        if (score > bestScore) {
            best = face;
            bestScore = score;
        }
    }
    return best;
}

} // namespace

// What measuring needs of a face file, read once; the file is closed again until a character
// beyond its bytes is asked for.
struct FaceMetrics {
    int64_t unitsPerEm = 0;
    int64_t ascent = 0;
    int64_t descent = 0;
    std::array<int64_t, 256> advance{}; // font units, per byte
    std::string file;
    int index = 0;
    // Characters beyond the bytes, read from the face as they are asked for; it stays open.
    FT_Face face = nullptr;
    // Filled by FurtherAdvance. A code point without a glyph is stored as one em.
    std::unordered_map<char32_t, int64_t> further;
};

struct CFreeTypeMeasurer::State {
    FT_Library library = nullptr;
    FcConfig* substitutes = nullptr;
    // Set after the first attempt, so a failed fontconfig load is not retried for each
    // substitution.
    bool substitutesTried = false;
    // The catalogue the requests were resolved in; another one starts them afresh.
    const CFontCatalog* catalog = nullptr;
    // "file\nindex" -> metrics; null when the file cannot be read as a face.
    std::unordered_map<std::string, std::unique_ptr<FaceMetrics>> files;
    // Lower-cased family and style bits -> metrics (null: no font).
    std::unordered_map<std::string, FaceMetrics*> requests;
    std::string key;

    FaceMetrics* Find(std::string_view family, bool bold, bool italic);
    FaceMetrics* Load(const std::string& file, int index);
    int64_t FurtherAdvance(FaceMetrics& metrics, char32_t character);
    bool Substitute(std::string_view family, bool bold, bool italic, std::string& file, int& index);
};

FaceMetrics* CFreeTypeMeasurer::State::Find(std::string_view family, bool bold, bool italic)
{
    const CFontCatalog& installed = InstalledFonts();
    // Comparing addresses catches an override being set or cleared. Cached requests are dropped,
    // but loaded files stay, since they are keyed by path.
    if (catalog != &installed) {
        catalog = &installed;
        requests.clear();
    }
    key.assign(family);
    for (char& c : key)
        c = LowerAscii(c);
    key.push_back('\n');
    // Bold adds 1 and italic 2, so bold italic "serif" keys as "serif\n3".
    key.push_back(static_cast<char>('0' + (bold ? 1 : 0) + (italic ? 2 : 0)));
    auto found = requests.find(key);
    if (found != requests.end())
        return found->second;

    FaceMetrics* metrics = nullptr;
    if (const FontFace* face = NearestFace(installed.FacesOf(family), bold, italic)) {
        metrics = Load(face->file, face->index);
    } else {
        std::string file;
        int index = 0;
        if (Substitute(family, bold, italic, file, index))
            metrics = Load(file, index);
    }
    // A null result is cached too, so a family with no loadable face is not searched again.
    requests.emplace(key, metrics);
    return metrics;
}

FaceMetrics* CFreeTypeMeasurer::State::Load(const std::string& file, int index)
{
    // Path and face index are joined, so faces of one collection file are cached apart.
    std::string fileKey = file + '\n' + std::to_string(index);
    auto found = files.find(fileKey);
    if (found != files.end())
        return found->second.get();

    std::unique_ptr<FaceMetrics> metrics;
    FT_Face face = nullptr;
    if (library && FT_New_Face(library, file.c_str(), index, &face) == 0) {
        // Only scalable faces with a positive em size get metrics. Anything else stays null and is
        // cached as no font.
        if (FT_IS_SCALABLE(face) && face->units_per_EM > 0) {
            metrics = std::make_unique<FaceMetrics>();
            metrics->unitsPerEm = face->units_per_EM;
            metrics->file = file;
            metrics->index = index;
            const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
            // Uses the OS/2 usWinAscent and usWinDescent unless the version reads 0xFFFF or both
            // are zero. Otherwise it uses the ascender and the negated descender.
            if (os2 && os2->version != 0xFFFF && (os2->usWinAscent || os2->usWinDescent)) {
                metrics->ascent = os2->usWinAscent;
                metrics->descent = os2->usWinDescent;
            } else {
                metrics->ascent = face->ascender;
                metrics->descent = -face->descender;
            }
            // Symbol faces map their glyphs at U+F000 plus the byte.
            const bool symbol = FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0 &&
                                FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL) == 0;
            // The symbol charmap is tried only when Unicode is missing. Whichever select succeeded
            // stays active for these lookups, at 0xF000 plus the byte for symbol faces.
            for (unsigned byte = 0; byte < 256; ++byte) {
                FT_ULong code = symbol ? 0xF000 + byte : CodePoint1252(byte);
                FT_Fixed advance = 0;
                // An unmapped character gets glyph 0's advance, and a failed advance leaves 0.
                if (FT_Get_Advance(face, FT_Get_Char_Index(face, code), FT_LOAD_NO_SCALE, &advance) == 0)
                    metrics->advance[byte] = advance;
            }
        }
        // Closed once the bytes are read. FurtherAdvance reopens the file only for characters
        // outside them.
        FT_Done_Face(face);
    }
    FaceMetrics* result = metrics.get();
    // A failure is stored as null too, so an unreadable file is tried only once.
    files.emplace(std::move(fileKey), std::move(metrics));
    return result;
}

int64_t CFreeTypeMeasurer::State::FurtherAdvance(FaceMetrics& metrics, char32_t character)
{
    auto found = metrics.further.find(character);
    if (found != metrics.further.end())
        return found->second;
    // Opened lazily and kept until the destructor closes it.
    if (!metrics.face && library)
        FT_New_Face(library, metrics.file.c_str(), metrics.index, &metrics.face);
    // One em is used when the face cannot be opened, the code point has no glyph, or the advance
    // fails.
    int64_t units = metrics.unitsPerEm;
    FT_Fixed advance = 0;
    if (metrics.face) {
        const FT_UInt glyph = FT_Get_Char_Index(metrics.face, character);
        if (glyph != 0 && FT_Get_Advance(metrics.face, glyph, FT_LOAD_NO_SCALE, &advance) == 0)
            units = advance;
    }
    metrics.further.emplace(character, units);
    return units;
}

bool CFreeTypeMeasurer::State::Substitute(std::string_view family, bool bold, bool italic, std::string& file,
                                          int& index)
{
    if (!substitutesTried) {
        substitutesTried = true;
        // A separate configuration from the catalogue's, held until the destructor.
        substitutes = FcInitLoadConfigAndFonts();
    }
    if (!substitutes)
        return false;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        return false;
    const std::string name(family);
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // Configuration and default substitution fill in the pattern, so FcFontMatch can return a face
    // for a family that is not installed.
    FcConfigSubstitute(substitutes, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(substitutes, pattern, &result);
    bool found = false;
    if (match) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
            file = reinterpret_cast<const char*>(path);
            index = 0;
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            found = true;
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return found;
}

CFreeTypeMeasurer::CFreeTypeMeasurer() : m_state(std::make_unique<State>())
{
    // On failure the library stays null, so no face loads and every request measures (0, 0).
    if (FT_Init_FreeType(&m_state->library) != 0)
        m_state->library = nullptr;
}

CFreeTypeMeasurer::~CFreeTypeMeasurer()
{
    for (auto& [key, metrics] : m_state->files)
        if (metrics && metrics->face)
            FT_Done_Face(metrics->face);
    if (m_state->substitutes)
        FcConfigDestroy(m_state->substitutes);
    if (m_state->library)
        FT_Done_FreeType(m_state->library);
}

TextExtent CFreeTypeMeasurer::Measure(std::string_view face, int32_t pixelHeight, bool bold, bool italic,
                                      std::string_view bytes, std::u32string_view further)
{
    if (pixelHeight < 1)
        return {};
    FaceMetrics* metrics = m_state->Find(face, bold, italic);
    if (!metrics)
        return {};
    int64_t units = 0;
    // Bytes index the table through unsigned char, so high bytes never index negatively.
    for (char c : bytes)
        units += metrics->advance[static_cast<unsigned char>(c)];
    for (char32_t c : further)
        units += m_state->FurtherAdvance(*metrics, c);
    TextExtent extent;
    // Summing before a single scaling rounds once for the whole text rather than once per glyph.
    extent.cx = Clamp32(Scale(units, pixelHeight, metrics->unitsPerEm));
    extent.cy = Clamp32(Scale(metrics->ascent, pixelHeight, metrics->unitsPerEm) +
                        Scale(metrics->descent, pixelHeight, metrics->unitsPerEm));
    return extent;
}
