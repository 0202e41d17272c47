#pragma once
#include "platform/text_measurer.h"

#include <memory>

// Text measuring with FreeType over the installed faces, in place of the screen's text extents.
//
// Widths are the sum of the glyphs' unhinted advances, scaled to the em height once for the
// whole text and rounded; no kerning, as the screen's extents have none. The height is the
// face's ascent plus descent (its Windows metrics where the face has them), each scaled and
// rounded. Bytes are characters of code page 1252; further characters are looked up in the face
// by code point, one em wide where it has no glyph for them.
//
// Which face a request is measured in:
// - a family the catalogue lists: its face of the requested weight and slant. A style the
//   family lacks is measured in its nearest face (same weight first, then same slant) with
//   that face's advances as they are: the screen would slant or thicken the outlines, and
//   slanting leaves advances alone; thickening is not imitated.
// - a family that is not installed: the face fontconfig substitutes for the name in the
//   requested weight and slant, as the screen's font mapper substitutes some face for any name.
// - a face file that cannot be loaded, or an em height below 1: no font, so the extent (0, 0).
// Each face file is loaded once; the advances of its 256 bytes are read when it is loaded, those of
// further characters when they are first measured.
class CFreeTypeMeasurer final : public CTextMeasurer {
public:
    CFreeTypeMeasurer();
    ~CFreeTypeMeasurer() override;
    CFreeTypeMeasurer(const CFreeTypeMeasurer&) = delete;
    CFreeTypeMeasurer& operator=(const CFreeTypeMeasurer&) = delete;

    TextExtent Measure(std::string_view face, int32_t pixelHeight, bool bold, bool italic,
                       std::string_view bytes, std::u32string_view further = {}) override;

private:
    struct State;
    std::unique_ptr<State> m_state;
};
