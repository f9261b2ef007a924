#pragma once
// A picture drawn at run time: begin (or beginWithClear) a pass, visit
// nodes into it, end the pass. Nodes visited into it are placed by their own
// position, rotation and scale (not their parents'), relative to the
// picture's lower-left corner, in its pixels. The render texture is a node
// of the picture's size, anchored at its centre, whose sprite child (made
// with it) shows the picture; the sprite's texture is the target.
//
// Passes go to the director's renderer of the moment: a drawing back-end
// fills the target's pixels, the null back-end records the pass (start,
// the commands drawn into it, end) and leaves the pixels transparent. A
// pass may be made inside or between frames and must end before the
// renderer changes. Retains its texture (through the sprite too). Main
// thread only.

#include "gx/core/Color.h"
#include "gx/scene/Node.h"
#include "gx/texture/PixelFormat.h"

namespace gx {

class Renderer;
class Sprite;
class Texture2D;

class RenderTexture : public Node {
public:
    static constexpr int kMaxSide = 4096;

    // Null (and a log line) for a side of 0 or less or above kMaxSide.
    static RenderTexture* create(int width, int height, PixelFormat format = PixelFormat::RGBA8888);
    ~RenderTexture() override;

    // Starts a pass that draws over what the picture holds.
    void begin();
    // Starts a pass that first fills the picture with the colour (0..1).
    void beginWithClear(float r, float g, float b, float a);
    // Visits the node (and its children) into the pass; outside a pass it
    // is logged and nothing is drawn.
    void visitNode(Node* node);
    void end();
    // A pass that only fills the picture.
    void clear(float r, float g, float b, float a);
    bool isDrawing() const { return m_passRenderer != nullptr; }

    Sprite* getSprite() const { return m_sprite; }
    Texture2D* getTexture() const { return m_texture; }

protected:
    RenderTexture() = default;
    bool initWithSize(int width, int height, PixelFormat format);
    void startPass(bool clear, const Color4F& color);

    Texture2D* m_texture = nullptr; // retained
    Sprite* m_sprite = nullptr;     // a child
    Renderer* m_passRenderer = nullptr;
};

} // namespace gx
