/*
 * Works out which part of a sprite a percentage leaves showing and submits it as quads cut from
 * the sprite's own quad. The setters only store values, clamped where they have a range, and
 * compute no geometry. The quads are rebuilt from that state both by getQuads() and by draw(), so
 * a change to the sprite's quad is picked up without any notification. rebuild() picks the bar or
 * the radial builder, both of which sample the sprite through vertexAt(), and then colours the
 * result.
 */
#include "gx/scene/ProgressTimer.h"

#include "gx/render/Renderer.h"
#include "gx/scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace gx {

namespace {

constexpr float kTwoPi = 6.28318530717958647f;

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Fills only position and texture coordinates; the colour is left for rebuild() to set on the
// finished quads.
QuadVertex lerp(const QuadVertex& a, const QuadVertex& b, float t) {
    QuadVertex out;
    out.pos = Point::lerp(a.pos, b.pos, t);
    out.u = a.u + (b.u - a.u) * t;
    out.v = a.v + (b.v - a.v) * t;
    return out;
}

// Where the ray from `m` (inside the unit square) in direction `d` leaves it.
Point edgeHit(const Point& m, const Point& d) {
    constexpr float kTiny = 1e-6f;
    // With a direction of length 1 the longest way out is the diagonal, about 1.414, so 2 never
    // wins over a real exit.
    float s = 2; // longer than any way out of the square
    if (d.x > kTiny)
        s = std::min(s, (1 - m.x) / d.x);
    else if (d.x < -kTiny)
        s = std::min(s, -m.x / d.x);
    // The nearer of the two exits counts: from (0.5, 0.5) along (0.6, 0.8), x leaves at 0.833 and
    // y at 0.625, so the ray hits the top at (0.875, 1).
    if (d.y > kTiny)
        s = std::min(s, (1 - m.y) / d.y);
    else if (d.y < -kTiny)
        s = std::min(s, -m.y / d.y);
    Point p = m + d * s;
    // Rounding can land a hair outside the square, which would sample beyond the sprite's quad.
    return Point(clamp01(p.x), clamp01(p.y));
}

} // namespace

ProgressTimer::ProgressTimer() {
    m_anchorPoint = Point(0.5f, 0.5f);
}

ProgressTimer::~ProgressTimer() {
    GX_SAFE_RELEASE(m_sprite);
}

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* p = new ProgressTimer();
    if (!p->initWithSprite(sprite)) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!sprite)
        return false;
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    if (sprite == m_sprite)
        return;
    // Retained before the old one is released, in case the old sprite held the last other
    // reference to the new one.
    GX_SAFE_RETAIN(sprite);
    GX_SAFE_RELEASE(m_sprite);
    m_sprite = sprite;
    if (m_sprite) {
        setContentSize(m_sprite->getContentSize());
        // Calls the base versions, since the overrides would write the same values straight back
        // to the sprite.
        Node::setColor(m_sprite->getColor());
        Node::setOpacity(m_sprite->getOpacity());
    }
}

void ProgressTimer::setType(Type type) {
    m_type = type;
}

void ProgressTimer::setPercentage(float percentage) {
    // std::clamp lets NaN through, as its comparisons are all false, and the builders would then
    // produce NaN vertices.
    if (std::isnan(percentage))
        percentage = 0;
    m_percentage = std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::setMidpoint(const Point& midpoint) {
    m_midpoint = Point(clamp01(midpoint.x), clamp01(midpoint.y));
}

void ProgressTimer::setBarChangeRate(const Point& rate) {
    m_barChangeRate = Point(clamp01(rate.x), clamp01(rate.y));
}

void ProgressTimer::setReverseDirection(bool reverse) {
    m_reverse = reverse;
}

void ProgressTimer::setColor(const Color3B& color) {
    Node::setColor(color);
    if (m_sprite)
        m_sprite->setColor(color);
}

void ProgressTimer::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    if (m_sprite)
        m_sprite->setOpacity(opacity);
}

QuadVertex ProgressTimer::vertexAt(float x, float y) const {
    const TexturedQuad& q = m_sprite->getQuad();
    // Bilinear: x picks a point on the bottom and on the top edge, then y goes between the two.
    return lerp(lerp(q.bl, q.br, x), lerp(q.tl, q.tr, x), y);
}

const std::vector<TexturedQuad>& ProgressTimer::getQuads() const {
    rebuild();
    return m_quads;
}

void ProgressTimer::rebuild() const {
    m_quads.clear();
    if (!m_sprite || m_percentage <= 0)
        return;
    if (m_type == Type::Bar)
        buildBar();
    else
        buildRadial();
    // Done after building, because the builders leave the vertex colours unset.
    Color3B c = getDisplayedColor();
    for (TexturedQuad& q : m_quads)
        q.setColor(Color4B(c.r, c.g, c.b, getDisplayedOpacity()));
}

void ProgressTimer::buildBar() const {
    float alpha = m_percentage / 100;
    // Extent along each axis: whole where the rate is 0, alpha where it is 1.
    float fx = (1 - m_barChangeRate.x) + alpha * m_barChangeRate.x;
    float fy = (1 - m_barChangeRate.y) + alpha * m_barChangeRate.y;
    // Centres the extent on the midpoint, then shifts it back inside 0..1 without shrinking it. At
    // 25 % with midpoint 0 and rate 1, -0.125..0.125 becomes 0..0.25.
    auto span = [](float mid, float extent, float& lo, float& hi) {
        lo = mid - extent / 2;
        hi = mid + extent / 2;
        if (lo < 0) {
            hi -= lo;
            lo = 0;
        }
        if (hi > 1) {
            lo -= hi - 1;
            hi = 1;
        }
        lo = clamp01(lo);
        hi = clamp01(hi);
    };
    float x0, x1, y0, y1;
    span(m_midpoint.x, fx, x0, x1);
    span(m_midpoint.y, fy, y0, y1);
    if (x1 <= x0 || y1 <= y0)
        return;
    TexturedQuad q;
    q.bl = vertexAt(x0, y0);
    q.br = vertexAt(x1, y0);
    q.tl = vertexAt(x0, y1);
    q.tr = vertexAt(x1, y1);
    m_quads.push_back(q);
}

void ProgressTimer::buildRadial() const {
    float alpha = m_percentage / 100;
    // Counter-clockwise is clockwise in the mirrored square.
    Point m = m_reverse ? Point(1 - m_midpoint.x, m_midpoint.y) : m_midpoint;
    float sweep = alpha * kTwoPi;

    std::vector<Point> edge;
    edge.reserve(6);
    edge.emplace_back(m.x, 1);
    // The corners in clockwise order from straight up.
    const Point corners[4] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
    for (const Point& c : corners) {
        // The arguments are swapped from the usual (y, x), which measures the angle clockwise from
        // straight up. From the centre the corners lie at 45, 135, 225 and 315 degrees; the last
        // two come out negative and are wrapped.
        float a = std::atan2(c.x - m.x, c.y - m.y);
        if (a < 0)
            a += kTwoPi;
        // At 25 % from the centre the sweep is 90 degrees, so only (1, 1) is taken; the sweep's
        // end then adds (1, 0.5), giving two triangles. A full sweep takes the corners without
        // comparing angles, so rounding cannot drop one.
        if (alpha >= 1 || a < sweep)
            edge.push_back(c);
    }
    if (alpha >= 1)
        edge.emplace_back(m.x, 1);
    else
        edge.push_back(edgeHit(m, Point(std::sin(sweep), std::cos(sweep))));

    auto unmirror = [this](const Point& p) { return m_reverse ? Point(1 - p.x, p.y) : p; };
    // Uses the stored midpoint, not the mirrored m, because the edge points are mirrored back
    // before they are sampled.
    QuadVertex centre = vertexAt(m_midpoint.x, m_midpoint.y);
    for (size_t i = 0; i + 1 < edge.size(); ++i) {
        Point a = unmirror(edge[i]);
        Point b = unmirror(edge[i + 1]);
        TexturedQuad q;
        q.bl = centre;
        q.br = centre;
        q.tl = vertexAt(a.x, a.y);
        q.tr = vertexAt(b.x, b.y);
        m_quads.push_back(q);
    }
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!m_sprite || !m_sprite->getTexture())
        return;
    // Must come before the quad pointer is taken, as it refills the vector the draw command points
    // into.
    rebuild();
    if (m_quads.empty())
        return;
    QuadDraw d;
    d.texture = m_sprite->getTexture();
    d.quads = m_quads.data();
    d.count = m_quads.size();
    d.blend = m_sprite->getBlendFunc();
    d.program = m_sprite->getShaderProgram();
    renderer.drawQuads(*this, nodeToWorld, d);
}

} // namespace gx
