#pragma once
// The texts the capturing device hands to the drawing-object records: paths in PDF operator
// syntax, the graphics state and colours, the picture matrix. Numbers are written like
// printf's "%g" in the "C" locale, whatever locale the process runs in, since the readers of
// these texts parse them locale-independently.
#include <PSOutputDev.h>

#include <string>

class GfxPath;
class GfxState;

// Appends a path: one "re" line for a closed axis-aligned rectangle, else m/l/c lines with
// "h" after each closed subpath. Coordinates are the path's own, untransformed.
void AppendPathText(std::string& out, const GfxPath& path);

// Appends the matrix, dash, flatness, join, cap, miter limit and width lines, then the fill
// and the stroke colour.
void AppendGraphicsStateText(std::string& out, GfxState& state, PSLevel level);

// Appends the fill colour ("g", "rg", "k", "ck") or the stroke colour ("G", "RG", "K", "CK")
// as the PostScript level writes it.
void AppendFillColorText(std::string& out, GfxState& state, PSLevel level);
void AppendStrokeColorText(std::string& out, GfxState& state, PSLevel level);

// Appends "[a b c d e f]" of the state's transformation matrix, with no line end.
void AppendMatrixText(std::string& out, const GfxState& state);

// Appends one number as "%g" does (six significant digits), or as "%d" does.
void AppendG(std::string& out, double value);
void AppendD(std::string& out, int value);
