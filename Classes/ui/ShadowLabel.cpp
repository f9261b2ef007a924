/*
 * Draws one text twice, as a dark offset label under a coloured one, and keeps the pair in step.
 * The three factories end in initWith, which makes both labels and adds them as children, so
 * moving the node moves both. The setters then forward to the labels; most of them use the
 * pointers unchecked and so need a finished initWith, while setAnchorPoint and setColor may also
 * run earlier.
 */
#include "ui/ShadowLabel.h"

#include "ui/DisplayText.h"
#include "ui/ZR_Default.h"

#include "gx/actions/Action.h"
#include "gx/core/Create.h"
#include "gx/text/Label.h"

ShadowLabel* ShadowLabel::Create(const char* text, float size, const gx::Point& position,
                                 const gx::Color3B& colour) {
    // A null text becomes an empty one here, since a std::string must not be built from a null
    // pointer.
    auto* node = gx::initialised(new ShadowLabel(), &ShadowLabel::initWith, std::string(text ? text : ""),
                                 ZR_Default::s_FontName, size, colour);
    if (!node)
        return nullptr;
    node->setPosition(position);
    return node;
}

ShadowLabel* ShadowLabel::CreateBox(const char* text, const std::string& font, float size,
                                    const gx::Point& position, const gx::Color3B& colour) {
    ShadowLabel* node = Create(text, size, position, colour);
    if (node)
        node->setFontName(font);
    return node;
}

ShadowLabel* ShadowLabel::Create(gx::Node* parent, int textId, const std::string& font, float size,
                                 const gx::Color3B& colour, const gx::Point& position,
                                 gx::TextHAlignment alignment) {
    auto* node = gx::initialised(new ShadowLabel(), &ShadowLabel::initWith, ZRUI::DisplayText(textId), font,
                                 size, colour);
    if (!node)
        return nullptr;
    // The labels exist only after initWith, so the alignment cannot be set earlier.
    node->setHorizontalAlignment(alignment);
    node->setPosition(position);
    if (parent)
        parent->addChild(node);
    return node;
}

bool ShadowLabel::initWith(const std::string& text, const std::string& font, float size,
                           const gx::Color3B& colour) {
    if (!init())
        return false;
    m_pShadowLabel = gx::Label::create(text, font, size);
    m_pTextLabel = gx::Label::create(text, font, size);
    if (!m_pShadowLabel || !m_pTextLabel)
        return false;
    m_pShadowLabel->setColor(gx::Color3B::black());
    m_pShadowLabel->setOpacity(kShadowOpacity);
    // Two points right and two down of the text, which sits at the node's origin.
    m_pShadowLabel->setPosition(gx::Point(2, -2));
    addChild(m_pShadowLabel);
    m_pTextLabel->setColor(colour);
    m_pTextLabel->setPosition(gx::Point(0, 0));
    addChild(m_pTextLabel);
    return true;
}

void ShadowLabel::setString(const char* text) {
    // The copy also covers a caller that passes this node's own getString: the labels change while
    // s stays whole.
    const std::string s = text ? text : "";
    m_pShadowLabel->setString(s);
    m_pTextLabel->setString(s);
}

const std::string& ShadowLabel::getString() const {
    return m_pTextLabel->getString();
}

void ShadowLabel::setFontName(const std::string& font) {
    m_pShadowLabel->setFontName(font);
    m_pTextLabel->setFontName(font);
}

void ShadowLabel::setOpacity(uint8_t opacity) {
    gx::Node::setOpacity(opacity);
    // The shadow takes the same value as the text, so kShadowOpacity holds only until the first
    // call.
    m_pShadowLabel->setOpacity(opacity);
    m_pTextLabel->setOpacity(opacity);
}

void ShadowLabel::setHorizontalAlignment(gx::TextHAlignment alignment) {
    m_pShadowLabel->setHorizontalAlignment(alignment);
    m_pTextLabel->setHorizontalAlignment(alignment);
}

void ShadowLabel::setDimensionsAndAlignment(const gx::Size& size, gx::TextHAlignment h,
                                            gx::TextVAlignment v) {
    for (gx::Label* label : {m_pShadowLabel, m_pTextLabel}) {
        label->setDimensions(size);
        label->setHorizontalAlignment(h);
        label->setVerticalAlignment(v);
    }
}

void ShadowLabel::setAnchorPoint(const gx::Point& point) {
    // Called by the node's own construction too, before the labels exist.
    if (!m_pTextLabel) {
        gx::Node::setAnchorPoint(point);
        return;
    }
    // initWith assigns the text label second, so once the check above passes the shadow's pointer
    // has been assigned too.
    m_pShadowLabel->setAnchorPoint(point);
    m_pTextLabel->setAnchorPoint(point);
}

void ShadowLabel::setColor(const gx::Color3B& colour) {
    // Before the labels exist the call does nothing; initWith gives the text its first colour
    // itself.
    if (m_pTextLabel)
        m_pTextLabel->setColor(colour);
}

gx::Action* ShadowLabel::runAction(gx::Action* action) {
    if (!action)
        return nullptr;
    // A running action belongs to one target, so the shadow needs its own copy, taken before the
    // original starts. Without a copy only the text is animated. The caller gets the text's action
    // back, so stopping that one leaves the shadow's running.
    if (gx::Action* copy = action->clone())
        m_pShadowLabel->runAction(copy);
    return m_pTextLabel->runAction(action);
}
