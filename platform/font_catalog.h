#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// One installed face: a family in one style, and the file that holds it.
struct FontFace {
    std::string family;
    std::string style;
    std::string file;
    int index = 0; // face within the file
    bool bold = false;
    bool italic = false;
};

// The installed faces by family name. Family names compare without regard to the case of
// ASCII letters. A face listed under several family names is found under each of them.
class CFontCatalog {
public:
    void AddFace(FontFace face);

    bool HasFamily(std::string_view family) const;
    // Every face of the family, in listing order; none when the family is not installed.
    std::vector<const FontFace*> FacesOf(std::string_view family) const;
    size_t FaceCount() const { return m_faces.size(); }

    // The faces fontconfig lists (FcFontList, never FcFontMatch, which always substitutes
    // something). Uses the configuration of FONTCONFIG_FILE when set, else the system's.
    static CFontCatalog FromFontconfig();

private:
    std::vector<FontFace> m_faces;
    // Lower-cased family name -> indexes into m_faces.
    std::unordered_map<std::string, std::vector<size_t>> m_byFamily;
};

// The faces installed on this machine: listed through fontconfig once, at first use, unless an
// override is set.
const CFontCatalog& InstalledFonts();
// Replaces the installed faces (tests); null restores the fontconfig listing. The catalogue
// must outlive its use.
void SetInstalledFontsOverride(const CFontCatalog* catalog);
