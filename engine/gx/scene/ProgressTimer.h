#pragma once
// Shows part of a sprite by a percentage (0..100): a bar, or a radial sweep.
//
// Bar: the shown rectangle grows around the midpoint along the axes whose
// change rate is 1 and stays whole along those whose rate is 0 (rates in
// between mix the two); where it would leave the picture it is pushed back
// inside. Midpoint (0, 0.5) with rate (1, 0) fills from the left, (1, 0.5)
// with (1, 0) from the right, (0.5, 0) with (0, 1) from the bottom. It is
// drawn as one quad whose corners and texture coordinates are cut from the
// sprite's own quad.
//
// Radial: a sweep around the midpoint, clockwise from straight up (counter-
// clockwise with the reverse flag), an angle of percentage x 3.6 degrees. It
// is drawn as a fan of triangles around the midpoint, each handed to the
// renderer as a quad whose two bottom corners are both the midpoint (bl = br
// = centre, tl and tr the fan's edge points in sweep order), with the
// texture coordinates the sprite's quad gives at those points. A full sweep
// is five triangles: up, the four corners, and up again.
//
// Both are drawn with the sprite's texture, blend function and program, in
// the timer's displayed colour and opacity (the timer starts with the
// sprite's colour and opacity, and setting them sets the sprite's too). The
// timer takes the sprite's content size when given it; the sprite is
// retained, not added as a child, and drawn only through the timer.
// Main thread only.

#include "gx/render/TexturedQuad.h"
#include "gx/scene/Node.h"

#include <vector>

namespace gx {

class Sprite;

class ProgressTimer : public Node {
public:
    enum class Type { Radial, Bar };

    // Null without a sprite. Radial, 0 %, midpoint (0.5, 0.5), rate (1, 1),
    // anchor (0.5, 0.5).
    static ProgressTimer* create(Sprite* sprite);
    ~ProgressTimer() override;

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return m_sprite; }
    void setType(Type type);
    Type getType() const { return m_type; }
    // Clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return m_percentage; }
    // Both clamped to 0..1 per axis.
    void setMidpoint(const Point& midpoint);
    const Point& getMidpoint() const { return m_midpoint; }
    void setBarChangeRate(const Point& rate);
    const Point& getBarChangeRate() const { return m_barChangeRate; }
    // Radial only: sweep counter-clockwise.
    void setReverseDirection(bool reverse);
    bool isReverseDirection() const { return m_reverse; }

    void setColor(const Color3B& color) override;
    void setOpacity(uint8_t opacity) override;

    // The quads of the shown part in node space (empty at 0 %), as drawn;
    // worked out afresh from the sprite's quad on every call.
    const std::vector<TexturedQuad>& getQuads() const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    ProgressTimer();
    bool initWithSprite(Sprite* sprite);
    void rebuild() const;
    void buildBar() const;
    void buildRadial() const;
    // Position and texture coordinates at a point of the sprite's quad given
    // in unit coordinates (0..1, y up).
    QuadVertex vertexAt(float x, float y) const;

    Sprite* m_sprite = nullptr; // retained
    Type m_type = Type::Radial;
    float m_percentage = 0;
    Point m_midpoint{0.5f, 0.5f};
    Point m_barChangeRate{1, 1};
    bool m_reverse = false;

    mutable std::vector<TexturedQuad> m_quads;
};

} // namespace gx
