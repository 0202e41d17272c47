#pragma once
#include "platform/font_catalog.h"

#include <initializer_list>
#include <string>

// Installs a catalogue of the given family names, one regular face each, as the machine's
// faces for one scope.
class ScopedFakeFonts {
public:
    ScopedFakeFonts(std::initializer_list<const char*> families)
    {
        for (const char* family : families) {
            FontFace face;
            face.family = family;
            face.style = "Regular";
            face.file = std::string("/fake/") + family + ".ttf";
            m_catalog.AddFace(face);
        }
        SetInstalledFontsOverride(&m_catalog);
    }
    ~ScopedFakeFonts() { SetInstalledFontsOverride(nullptr); }
    ScopedFakeFonts(const ScopedFakeFonts&) = delete;
    ScopedFakeFonts& operator=(const ScopedFakeFonts&) = delete;

    CFontCatalog& Catalog() { return m_catalog; }

private:
    CFontCatalog m_catalog;
};
