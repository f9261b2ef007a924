#pragma once
// The first-run scene: where a player who has not finished the tutorial
// goes from the title. It keeps the title music running and opens the
// opening story (kinds 0 and 3) or the tutorial driver (1 from its first
// step, 2 past the nickname entry), then starts the tutorial's step
// machine. Owns its layers as children. Main thread only.

#include "ui/ZRSLayer.h"

namespace gx {
class Scene;
}

class layerTutoIntro;

enum EMAIN_SELECT_LAYER_KIND {
    EMAIN_SELECT_LAYER_INTRO = 0,
    EMAIN_SELECT_LAYER_TUTORIAL = 1,
    EMAIN_SELECT_LAYER_TUTORIAL_PASS_NICK = 2,
    EMAIN_SELECT_LAYER_INTRO_NEW = 3,
};

class gsMainSelect : public ZRSLayer {
public:
    // A new scene holding the first-run layer of that kind.
    static gx::Scene* scene(EMAIN_SELECT_LAYER_KIND kind);
    static gsMainSelect* create(EMAIN_SELECT_LAYER_KIND kind);
    bool initWithKind(EMAIN_SELECT_LAYER_KIND kind);

    void NewLayer(EMAIN_SELECT_LAYER_KIND kind);
    void FreeLayer();

    EMAIN_SELECT_LAYER_KIND GetKind() const { return m_eKind; }
    layerTutoIntro* GetIntro() const { return m_pIntro; }

protected:
    gsMainSelect() = default;

private:
    EMAIN_SELECT_LAYER_KIND m_eKind = EMAIN_SELECT_LAYER_INTRO;
    layerTutoIntro* m_pIntro = nullptr; // child
};
