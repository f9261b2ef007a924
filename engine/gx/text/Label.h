#pragma once
// A TrueType text label (UTF-8). Its font name goes through the font map;
// its size is the measured text, or the box given as dimensions (a height of
// 0: as tall as the wrapped text), in which the text wraps to the width and
// sits by the horizontal and vertical alignment. Every change measures
// again at once; the glyphs are drawn into the label's own alpha texture when
// it is next drawn (or asked for its texture), and the label draws as that
// texture's quad, tinted by its colour. Stroke and shadow are kept for the
// back-ends; they do not change the size. Owns its texture. Main thread only.

#include "gx/scene/Sprite.h"
#include "gx/text/TextAlignment.h"
#include "gx/text/TextLayout.h"

#include <string>

namespace gx {

class Label : public Sprite {
public:
    static Label* create();
    static Label* create(const std::string& text, const std::string& fontName, float fontSize);
    static Label* create(const std::string& text, const std::string& fontName, float fontSize,
                         const Size& dimensions, TextHAlignment hAlignment,
                         TextVAlignment vAlignment = TextVAlignment::Top);

    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return m_fontName; }
    void setFontSize(float size);
    float getFontSize() const { return m_fontSize; }
    // Zero: as big as the text.
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return m_dimensions; }
    void setHorizontalAlignment(TextHAlignment a);
    TextHAlignment getHorizontalAlignment() const { return m_hAlign; }
    void setVerticalAlignment(TextVAlignment a);
    TextVAlignment getVerticalAlignment() const { return m_vAlign; }

    void enableStroke(const Color3B& color, float size);
    void disableStroke() { m_strokeEnabled = false; }
    bool isStrokeEnabled() const { return m_strokeEnabled; }
    const Color3B& getStrokeColor() const { return m_strokeColor; }
    float getStrokeSize() const { return m_strokeSize; }
    void enableShadow(const Size& offset, float opacity, float blur);
    void disableShadow() { m_shadowEnabled = false; }
    bool isShadowEnabled() const { return m_shadowEnabled; }
    const Size& getShadowOffset() const { return m_shadowOffset; }
    float getShadowOpacity() const { return m_shadowOpacity; }
    float getShadowBlur() const { return m_shadowBlur; }

    // The lines as measured.
    const TextLayout& getLayout() const { return m_layout; }
    size_t getLineCount() const { return m_layout.lines.size(); }
    // The glyphs drawn into an A8 texture of the label's size; null when the
    // label is empty.
    Texture2D* getTextTexture();

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    Label() = default;
    DrawKind drawKind() const override { return DrawKind::Label; }

private:
    void relayout();
    void rasterise();

    std::string m_text;
    std::string m_fontName;
    float m_fontSize = 12;
    Size m_dimensions;
    TextHAlignment m_hAlign = TextHAlignment::Left;
    TextVAlignment m_vAlign = TextVAlignment::Top;
    TextLayout m_layout;
    bool m_textureDirty = true;

    bool m_strokeEnabled = false;
    Color3B m_strokeColor = Color3B::black();
    float m_strokeSize = 0;
    bool m_shadowEnabled = false;
    Size m_shadowOffset;
    float m_shadowOpacity = 0;
    float m_shadowBlur = 0;
};

} // namespace gx
