/*
 * Turns a poppler path and graphics state into the operator texts of the drawing records. Each
 * helper appends to the caller's string and never clears it, so a record is built by calling them
 * one after another. Every number goes through AppendG or AppendD, which use std::to_chars and so
 * ignore the process locale. AppendGraphicsStateText writes the state lines and then the two
 * colours; fill and stroke share AppendColorText and differ only in their operator set.
 */
#include "converter/graphics/capture_text.h"

#include <GfxState.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>

void AppendG(std::string& out, double value)
{
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 6).ptr;
    out.append(digits, end);
}

// Sixteen chars hold the longest 32-bit int, "-2147483648", which takes eleven.
void AppendD(std::string& out, int value)
{
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

namespace {

// Numbers separated by blanks, then the operator and the line end.
void AppendLine(std::string& out, std::initializer_list<double> numbers, const char* op)
{
    // Every number takes a trailing blank, not just those between numbers, so {3, 4.5} with "m"
    // gives "3 4.5 m\n".
    for (double number : numbers) {
        AppendG(out, number);
        out += ' ';
    }
    out += op;
    out += '\n';
}

// Exact comparison: four corners and a closing fifth point equal to the first, with edges
// alternating vertical and horizontal from either start. (0,0),(0,10),(5,10),(5,0),(0,0) passes
// the first test; a rotated shape falls back to m/l lines.
bool IsRectangle(const GfxSubpath& sub)
{
    if (sub.getNumPoints() != 5 || sub.getX(4) != sub.getX(0) || sub.getY(4) != sub.getY(0))
        return false;
    const double x0 = sub.getX(0), x1 = sub.getX(1), x2 = sub.getX(2), x3 = sub.getX(3);
    const double y0 = sub.getY(0), y1 = sub.getY(1), y2 = sub.getY(2), y3 = sub.getY(3);
    return (x0 == x1 && x2 == x3 && y0 == y3 && y1 == y2) || (x0 == x3 && x1 == x2 && y0 == y1 && y2 == y3);
}

struct ColorOps {
    const char* gray;
    const char* rgb;
    const char* cmyk;
    const char* custom;
};

constexpr ColorOps kFillOps{"g", "rg", "k", "ck"};
constexpr ColorOps kStrokeOps{"G", "RG", "K", "CK"};

void AppendCmyk(std::string& out, const GfxCMYK& cmyk, const char* op)
{
    AppendLine(out, {colToDbl(cmyk.c), colToDbl(cmyk.m), colToDbl(cmyk.y), colToDbl(cmyk.k)}, op);
}

// The tint, the colourant at full tint in CMYK, and its name.
void AppendSeparationText(std::string& out, GfxColorSpace& space, const GfxColor& color, const char* op)
{
    // The tint-1 colour is converted too, so the line reads "tint c m y k (name) op" with the
    // colourant's full appearance beside the actual tint.
    const auto& separation = static_cast<const GfxSeparationColorSpace&>(space);
    GfxColor fullTint;
    fullTint.c[0] = gfxColorComp1;
    GfxCMYK cmyk;
    space.getCMYK(&fullTint, &cmyk);
    for (double number : {colToDbl(color.c[0]), colToDbl(cmyk.c), colToDbl(cmyk.m), colToDbl(cmyk.y),
                          colToDbl(cmyk.k)}) {
        AppendG(out, number);
        out += ' ';
    }
    out += '(';
    out += separation.getName()->toStr();
    out += ") ";
    out += op;
    out += '\n';
}

void AppendColorText(std::string& out, GfxColorSpace& space, const GfxColor& color, PSLevel level,
                     const ColorOps& ops)
{
    // Level 1 writes gray. The separation levels write CMYK, except that levels 2 and 3 keep a
    // separation space by name. Plain levels 2 and 3 leave the switch for the code below.
    switch (level) {
    case psLevel1: {
        GfxGray gray;
        space.getGray(&color, &gray);
        AppendLine(out, {colToDbl(gray)}, ops.gray);
        return;
    }
    case psLevel2Sep:
    case psLevel3Sep:
        if (space.getMode() == csSeparation) {
            AppendSeparationText(out, space, color, ops.custom);
            return;
        }
        [[fallthrough]];
    case psLevel1Sep: {
        GfxCMYK cmyk;
        space.getCMYK(&color, &cmyk);
        AppendCmyk(out, cmyk, ops.cmyk);
        return;
    }
    case psLevel2:
    case psLevel3:
        break;
    }
    // A DeviceCMYK colour stays CMYK. Every other space goes through RGB, and equal components
    // collapse to one gray number, e.g. r=g=b=0.5 gives "0.5 g".
    if (space.getMode() == csDeviceCMYK) {
        GfxCMYK cmyk;
        space.getCMYK(&color, &cmyk);
        AppendCmyk(out, cmyk, ops.cmyk);
        return;
    }
    GfxRGB rgb;
    space.getRGB(&color, &rgb);
    if (rgb.r == rgb.g && rgb.g == rgb.b)
        AppendLine(out, {colToDbl(rgb.r)}, ops.gray);
    else
        AppendLine(out, {colToDbl(rgb.r), colToDbl(rgb.g), colToDbl(rgb.b)}, ops.rgb);
}

} // namespace

void AppendPathText(std::string& out, const GfxPath& path)
{
    // With corners (10,20) at index 0 and (4,8) at index 2, this writes "4 8 6 12 re": the minima
    // give the corner and the absolute differences give the size.
    if (path.getNumSubpaths() == 1 && IsRectangle(*path.getSubpath(0))) {
        const GfxSubpath& sub = *path.getSubpath(0);
        const double xa = sub.getX(0), xb = sub.getX(2), ya = sub.getY(0), yb = sub.getY(2);
        AppendLine(out, {std::min(xa, xb), std::min(ya, yb), std::abs(xb - xa), std::abs(yb - ya)}, "re");
        return;
    }
    for (int i = 0; i < path.getNumSubpaths(); ++i) {
        const GfxSubpath& sub = *path.getSubpath(i);
        const int n = sub.getNumPoints();
        if (n == 0)
            continue;
        AppendLine(out, {sub.getX(0), sub.getY(0)}, "m");
        // A curve point takes the next two points as well. When fewer than two points follow it,
        // it is written as a plain line, so the index never passes n.
        for (int j = 1; j < n;) {
            if (sub.getCurve(j) && j + 2 < n) {
                AppendLine(out, {sub.getX(j), sub.getY(j), sub.getX(j + 1), sub.getY(j + 1),
                                 sub.getX(j + 2), sub.getY(j + 2)}, "c");
                j += 3;
            } else {
                AppendLine(out, {sub.getX(j), sub.getY(j)}, "l");
                ++j;
            }
        }
        if (sub.isClosed())
            out += "h\n";
    }
}

void AppendMatrixText(std::string& out, const GfxState& state)
{
    const double* ctm = state.getCTM();
    out += '[';
    for (int i = 0; i < 6; ++i) {
        if (i)
            out += ' ';
        AppendG(out, ctm[i]);
    }
    out += ']';
}

void AppendGraphicsStateText(std::string& out, GfxState& state, PSLevel level)
{
    AppendMatrixText(out, state);
    out += " cm\n[";
    double phase = 0;
    const std::vector<double>& dash = state.getLineDash(&phase);
    for (size_t i = 0; i < dash.size(); ++i) {
        if (i)
            out += ' ';
        AppendG(out, dash[i]);
    }
    out += "] ";
    AppendLine(out, {phase}, "d");
    AppendD(out, state.getFlatness());
    out += " i\n";
    AppendD(out, state.getLineJoin());
    out += " j\n";
    AppendD(out, state.getLineCap());
    out += " J\n";
    AppendLine(out, {state.getMiterLimit()}, "M");
    AppendLine(out, {state.getLineWidth()}, "w");
    AppendFillColorText(out, state, level);
    AppendStrokeColorText(out, state, level);
}

void AppendFillColorText(std::string& out, GfxState& state, PSLevel level)
{
    AppendColorText(out, *state.getFillColorSpace(), *state.getFillColor(), level, kFillOps);
}

void AppendStrokeColorText(std::string& out, GfxState& state, PSLevel level)
{
    AppendColorText(out, *state.getStrokeColorSpace(), *state.getStrokeColor(), level, kStrokeOps);
}
