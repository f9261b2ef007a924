#pragma once
// A text with a black drop shadow: a grouping node holding two labels of the
// same text, the shadow (black, opacity 204, at (2, -2)) added first so it
// is drawn behind, then the coloured text at (0, 0). Every text operation
// goes to both labels, so they never drift apart; the colour goes to the
// text only. Owns both labels as children. Main thread only.

#include "gx/core/Color.h"
#include "gx/scene/Node.h"
#include "gx/text/TextAlignment.h"

#include <string>

namespace gx {
class Action;
class Label;
} // namespace gx

class ShadowLabel : public gx::Node {
public:
    static constexpr uint8_t kShadowOpacity = 204;

    // In ZR_Default::s_FontName. Autoreleased; null when the node cannot be made.
    static ShadowLabel* Create(const char* text, float size, const gx::Point& position,
                               const gx::Color3B& colour);
    // Create, then the font.
    static ShadowLabel* CreateBox(const char* text, const std::string& font, float size,
                                  const gx::Point& position, const gx::Color3B& colour);
    // The display text of the id, placed and added to the parent (when given).
    static ShadowLabel* Create(gx::Node* parent, int textId, const std::string& font, float size,
                               const gx::Color3B& colour, const gx::Point& position,
                               gx::TextHAlignment alignment);

    void setString(const char* text);
    void setString(const std::string& text) { setString(text.c_str()); }
    // The text label's.
    const std::string& getString() const;
    void setFontName(const std::string& font);
    // Both labels.
    void setOpacity(uint8_t opacity) override;
    void setHorizontalAlignment(gx::TextHAlignment alignment);
    void setDimensionsAndAlignment(const gx::Size& size, gx::TextHAlignment h, gx::TextVAlignment v);
    // Of both labels (the node's own anchor stays).
    void setAnchorPoint(const gx::Point& point) override;
    // The text only; the shadow stays black.
    void setColor(const gx::Color3B& colour) override;
    // The action on the text label and a copy of it on the shadow; returns the former.
    gx::Action* runAction(gx::Action* action);

    gx::Label* GetTextLabel() const { return m_pTextLabel; }
    gx::Label* GetShadowLabel() const { return m_pShadowLabel; }

protected:
    ShadowLabel() = default;
    bool initWith(const std::string& text, const std::string& font, float size, const gx::Color3B& colour);

private:
    gx::Label* m_pTextLabel = nullptr;   // child
    gx::Label* m_pShadowLabel = nullptr; // child
};
