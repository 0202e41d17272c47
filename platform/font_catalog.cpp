/*
 * Builds a catalogue of faces indexed by family, from a fontconfig listing, and hands out one
 * process-wide instance. AddFace appends each face to a vector and files its index under the
 * lower-cased family, so lookups return pointers into that vector in listing order. FromFontconfig
 * copies style, file, index, weight and slant from each listed pattern. InstalledFonts returns the
 * test override when one is set, else a listing built on first call.
 */
#include "platform/font_catalog.h"

#include "platform/ascii_case.h"

#include <fontconfig/fontconfig.h>

#include <atomic>

namespace {

// SetInstalledFontsOverride stores with release and InstalledFonts loads with acquire, so readers
// see a catalogue that was filled before it was stored.
std::atomic<const CFontCatalog*> g_override{nullptr};

} // namespace

void CFontCatalog::AddFace(FontFace face)
{
    // The index is taken before push_back, so it names the slot the face is about to fill.
    // Pointers from FacesOf may dangle once a later AddFace reallocates m_faces.
    m_byFamily[LowerAscii(face.family)].push_back(m_faces.size());
    m_faces.push_back(std::move(face));
}

bool CFontCatalog::HasFamily(std::string_view family) const
{
    return !family.empty() && m_byFamily.count(LowerAscii(family)) != 0;
}

std::vector<const FontFace*> CFontCatalog::FacesOf(std::string_view family) const
{
    std::vector<const FontFace*> faces;
    auto it = m_byFamily.find(LowerAscii(family));
    if (it != m_byFamily.end())
        for (size_t index : it->second)
            faces.push_back(&m_faces[index]);
    return faces;
}

CFontCatalog CFontCatalog::FromFontconfig()
{
    CFontCatalog catalog;
    // A configuration of our own, so FONTCONFIG_FILE is honoured whenever a listing is made.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config)
        return catalog;
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects =
        FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT, static_cast<char*>(nullptr));
    FcFontSet* set = pattern && objects ? FcFontList(config, pattern, objects) : nullptr;
    for (int i = 0; set && i < set->nfont; ++i) {
        FcPattern* font = set->fonts[i];
        FontFace face;
        FcChar8* text = nullptr;
        if (FcPatternGetString(font, FC_STYLE, 0, &text) == FcResultMatch)
            face.style = reinterpret_cast<const char*>(text);
        if (FcPatternGetString(font, FC_FILE, 0, &text) == FcResultMatch)
            face.file = reinterpret_cast<const char*>(text);
        int value = 0;
        if (FcPatternGetInteger(font, FC_INDEX, 0, &value) == FcResultMatch)
            face.index = value;
        // Weight at or above FC_WEIGHT_BOLD counts as bold, and any slant but roman counts as
        // italic.
        if (FcPatternGetInteger(font, FC_WEIGHT, 0, &value) == FcResultMatch)
            face.bold = value >= FC_WEIGHT_BOLD;
        if (FcPatternGetInteger(font, FC_SLANT, 0, &value) == FcResultMatch)
            face.italic = value != FC_SLANT_ROMAN;
        // A pattern with several family names is added once per name, as full copies that differ
        // only in family.
        for (int n = 0; FcPatternGetString(font, FC_FAMILY, n, &text) == FcResultMatch; ++n) {
            face.family = reinterpret_cast<const char*>(text);
            catalog.AddFace(face);
        }
    }
    if (set)
        FcFontSetDestroy(set);
    if (objects)
        FcObjectSetDestroy(objects);
    if (pattern)
        FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return catalog;
}

const CFontCatalog& InstalledFonts()
{
    if (const CFontCatalog* override = g_override.load(std::memory_order_acquire))
        return *override;
    static const CFontCatalog installed = CFontCatalog::FromFontconfig();
    return installed;
}

void SetInstalledFontsOverride(const CFontCatalog* catalog)
{
    g_override.store(catalog, std::memory_order_release);
}
