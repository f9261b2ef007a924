#pragma once
// A floating number over a unit: the value in the battle's number font,
// tinted and scaled, centred on the given x; it rises for 1 s while it fades
// out and then removes itself.
//
// Owned by its parent (the caller adds it); owns its label. Main thread only.

#include "gx/core/Color.h"
#include "gx/core/Point.h"
#include "gx/scene/Layer.h"

namespace gx {
class LabelAtlas;
}

class DamageNumberEffect : public gx::Layer {
public:
    static constexpr const char* kNumberFont = "p_battle/common/number_font_24x30.png";
    static constexpr float kRiseSeconds = 1.0f;

    // Autoreleased; SetNumber gives it its number.
    static DamageNumberEffect* create();

    // `rise` times 80 points upwards. Without the number font the effect only
    // waits its time and removes itself.
    void SetNumber(int value, const gx::Color3B& colour, float scale, float rise, const gx::Point& at);

    int GetNumber() const { return m_nValue; }
    const gx::Color3B& GetNumberColour() const { return m_colour; }
    float GetNumberScale() const { return m_fScale; }
    gx::LabelAtlas* GetLabel() const { return m_pLabel; }

private:
    DamageNumberEffect() = default;

    gx::LabelAtlas* m_pLabel = nullptr; // child
    int m_nValue = 0;
    gx::Color3B m_colour;
    float m_fScale = 1.0f;
};
