/*
 * Computes a command's bounding box and writes the command as one line of text. describe()
 * branches on the kind: passes return early with their target, clips stop after the source or the
 * rectangle, and the drawing kinds go on to colour, opacity and blend. The program is not printed,
 * so two draws that differ only in it read alike.
 */
#include "gx/render/DrawCommand.h"

#include "gx/texture/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace gx {

namespace {

// Three decimals at most, no trailing zeros, no "-0".
std::string num(float v) {
    // A small negative such as -0.0002 would print as "-0.000" and be trimmed to "-0"; it is made
    // a plain zero first.
    if (std::fabs(v) < 0.0005f)
        v = 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    std::string s = buf;
    // The decimal point stops the stripping, so 100 goes from "100.000" to "100." and then "100",
    // keeping its own zeros.
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s;
}

const char* kindName(DrawCommand::Kind k) {
    switch (k) {
    case DrawCommand::Kind::Quad:
        return "quad";
    case DrawCommand::Kind::Label:
        return "label";
    case DrawCommand::Kind::Solid:
        return "solid";
    case DrawCommand::Kind::PassBegin:
        return "pass-begin";
    case DrawCommand::Kind::PassEnd:
        return "pass-end";
    case DrawCommand::Kind::ClipBegin:
        return "clip-begin";
    case DrawCommand::Kind::ClipEnd:
        return "clip-end";
    }
    // Reached only by a value outside the enum. With no default case above, a compiler that checks
    // enum switches can report a kind left out.
    return "?";
}

} // namespace

Rect DrawCommand::worldRect() const {
    const Point* p[4] = {&quad.bl.pos, &quad.br.pos, &quad.tl.pos, &quad.tr.pos};
    // Starts from a real corner, not from zero, which would pull the origin into the box. All four
    // corners are compared because a rotated or flipped quad need not have bl lowest or leftmost.
    float x0 = p[0]->x, x1 = p[0]->x, y0 = p[0]->y, y1 = p[0]->y;
    for (const Point* q : p) {
        x0 = std::min(x0, q->x);
        x1 = std::max(x1, q->x);
        y0 = std::min(y0, q->y);
        y1 = std::max(y1, q->y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

std::string DrawCommand::describe() const {
    if (kind == Kind::PassBegin || kind == Kind::PassEnd) {
        std::string out = std::string(kindName(kind)) + " tex=" + textureName;
        if (kind == Kind::PassBegin && texture)
            out += " size=[" + std::to_string(texture->getPixelsWide()) + ", " +
                   std::to_string(texture->getPixelsHigh()) + "]";
        if (kind == Kind::PassBegin && clear)
            out += " clear=rgba(" + num(clearColor.r) + "," + num(clearColor.g) + "," + num(clearColor.b) +
                   "," + num(clearColor.a) + ")";
        return out;
    }
    Rect r = worldRect();
    // The colour comes from the bottom-left corner alone; differing colours at the other corners
    // do not show in the line.
    const Color4B& c = color();
    std::string out = kindName(kind);
    if (!source.empty())
        out += " " + source;
    if (kind == Kind::ClipEnd)
        return out;
    if (kind == Kind::ClipBegin)
        return out + " rect=[" + num(r.origin.x) + ", " + num(r.origin.y) + ", " + num(r.size.width) + ", " +
               num(r.size.height) + "]";
    if (kind != Kind::Solid)
        out += " tex=" + textureName;
    out += " rect=[" + num(r.origin.x) + ", " + num(r.origin.y) + ", " + num(r.size.width) + ", " +
           num(r.size.height) + "]";
    if (kind != Kind::Solid)
        out += " uv=(" + num(quad.tl.u) + "," + num(quad.tl.v) + ")-(" + num(quad.br.u) + "," +
               num(quad.br.v) + ")";
    out += " color=rgb(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) +
           ") opacity=" + std::to_string(c.a) + " blend=" + blend.describe();
    return out;
}

} // namespace gx
