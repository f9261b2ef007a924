#pragma once
// A node that shows a rectangle of a texture: from a picture file, a
// rectangle of one (which may be larger than the picture: the sprite takes
// the rectangle's size and the texture's wrap mode, clamp unless changed,
// fills the rest), a sprite frame, or a texture. The quad is in node space;
// its colour is the displayed colour and opacity at draw time. The U and V
// offsets are added to the texture coordinates of all four corners (they
// scroll the picture inside the quad when the texture repeats). Retains its
// texture and program. Main thread only.

#include "gx/render/BlendFunc.h"
#include "gx/render/Renderer.h"
#include "gx/render/TexturedQuad.h"
#include "gx/scene/Node.h"

#include <string>

namespace gx {

class GLProgram;
class SpriteFrame;
class Texture2D;

class Sprite : public Node {
public:
    // No texture: draws nothing until given one.
    static Sprite* create();
    // Null (and a log line) when the picture cannot be loaded; in placeholder
    // mode a missing picture gives a sprite of the placeholder (with a
    // rectangle: a whole placeholder of the rectangle's size).
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // A frame of the sprite-frame cache; in placeholder mode an unknown name
    // shows a placeholder picture of that name.
    static Sprite* createWithSpriteFrameName(const std::string& name);
    ~Sprite() override;

    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithFile(const std::string& file, const Rect& rect);
    // The texture initialisation every other form ends in.
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    bool initWithSpriteFrame(SpriteFrame* frame);

    // A new texture. When the sprite showed the whole of its old texture (or
    // had none), it shows the whole new one; otherwise the rectangle stays.
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return m_texture; }
    // The rectangle of the texture shown; the content size becomes its size
    // (or the untrimmed size given).
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return m_rect; }
    bool isTextureRectRotated() const { return m_rectRotated; }

    void setDisplayFrame(SpriteFrame* frame);
    // The frame shown now, as a new (autoreleased) frame.
    SpriteFrame* displayFrame() const;
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    void setFlipX(bool flip) override;
    void setFlipY(bool flip) override;
    bool isFlipX() const override { return m_flipX; }
    bool isFlipY() const override { return m_flipY; }

    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_blend; }

    // Adds du (dv) to the u (v) coordinate of all four corners; offsets add up.
    void shiftTextureU(float du);
    void shiftTextureV(float dv);
    float getTextureUOffset() const { return m_uOffset; }
    float getTextureVOffset() const { return m_vOffset; }

    // The program it draws with (the position-texture-colour one unless set).
    void setShaderProgram(GLProgram* program);
    GLProgram* getShaderProgram() const { return m_program; }

    // Node-space quad with the texture coordinates now in force.
    const TexturedQuad& getQuad() const { return m_quad; }
    // Lower-left corner of the shown rectangle inside the content box.
    const Point& getOffsetPosition() const { return m_offsetPosition; }

    // The shown rectangle stays centred (plus the frame offset) in the box.
    void setContentSize(const Size& size) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    Sprite();
    void updateQuad();
    virtual DrawKind drawKind() const { return DrawKind::Quad; }

    Texture2D* m_texture = nullptr; // retained
    Rect m_rect;
    bool m_rectRotated = false;
    Point m_unflippedOffset; // the frame's offset, y up
    Point m_offsetPosition;
    bool m_flipX = false;
    bool m_flipY = false;
    BlendFunc m_blend;
    float m_uOffset = 0;
    float m_vOffset = 0;
    GLProgram* m_program = nullptr; // retained
    TexturedQuad m_quad;
};

} // namespace gx
