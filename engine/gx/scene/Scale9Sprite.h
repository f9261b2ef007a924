#pragma once
// A 9-slice sprite: a rectangle of a texture cut by its cap insets (the
// centre rectangle, in the rectangle's own pixels with y down from its top)
// into corners that keep their size, edges that stretch one way and a centre
// that stretches both, laid over the preferred size (= content size). Zero
// insets mean the middle third. When the preferred size is smaller than the
// two caps, the caps shrink in proportion and the centre vanishes. Retains
// its texture. A placeholder of a missing picture is sliced plain (the
// stretched middle would smear a name); asked to name itself (a button
// without a caption does), it is drawn whole at the preferred size with the
// picture's name written in it. Main thread only.

#include "gx/render/BlendFunc.h"
#include "gx/render/TexturedQuad.h"
#include "gx/scene/Node.h"

#include <string>
#include <vector>

namespace gx {

class SpriteFrame;
class Texture2D;

class Scale9Sprite : public Node {
public:
    // Null (and a log line) when the picture cannot be loaded; a missing
    // picture gives a placeholder in placeholder mode, of the rectangle's
    // size, or big enough to hold the insets, without its name written in it
    // (the stretched middle would smear it). Zero rectangles mean the whole
    // picture.
    static Scale9Sprite* create(const std::string& file, const Rect& rect = Rect(),
                                const Rect& capInsets = Rect());
    static Scale9Sprite* create(const Rect& capInsets, const std::string& file);
    static Scale9Sprite* createWithTexture(Texture2D* texture, const Rect& rect = Rect(),
                                           const Rect& capInsets = Rect());
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect());
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = Rect());
    ~Scale9Sprite() override;

    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Rect& capInsets);
    // Another picture (or frame) with the same preferred size.
    void setSpriteFrame(SpriteFrame* frame);

    void setPreferredSize(const Size& size);
    const Size& getPreferredSize() const { return m_contentSize; }
    void setContentSize(const Size& size) override;
    // Size of the source rectangle.
    const Size& getOriginalSize() const { return m_rect.size; }
    void setCapInsets(const Rect& insets);
    const Rect& getCapInsets() const { return m_insets; }

    Texture2D* getTexture() const { return m_texture; }
    const Rect& getTextureRect() const { return m_rect; }
    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_blend; }

    // Whether a placeholder shows the picture's name (default no).
    void setPlaceholderNameShown(bool shown);
    // The missing picture's name, "" for a real picture.
    const std::string& getPlaceholderName() const { return m_placeholderName; }

    // The slices in node space (up to nine; empty ones are left out).
    const std::vector<TexturedQuad>& getQuads() const { return m_quads; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    Scale9Sprite();
    void updateQuads();

    Texture2D* m_texture = nullptr; // retained
    std::string m_placeholderName;
    bool m_nameShown = false;
    Texture2D* m_written = nullptr; // retained: the named placeholder at the preferred size
    Rect m_rect;
    bool m_rotated = false;
    Rect m_insets; // as given (zero: middle third)
    Rect m_centre; // in force
    std::vector<TexturedQuad> m_quads;
    BlendFunc m_blend;
};

} // namespace gx
