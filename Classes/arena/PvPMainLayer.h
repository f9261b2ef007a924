#pragma once
// The versus animation of a robbery: the loading screen caches its
// pictures, then the two decks fly in, the leaders meet under a flash, the
// nicknames slide past, the VS mark plays, four clashes pair one card of
// each side, the leaders clash and shake, and the "touch" texts appear
// (about 8.5 s). Only then does a touch (a tap: its end) open the result
// (PvPResultLayer) on the same battle data, and the layer goes. The outcome
// never depends on the animation.
//
// A side may hold fewer than five cards, none, or slots without a card:
// the clash of a side without cards shows nothing of it, and a slot without
// a card has no sprite. Picture names from the reply become paths only
// when they are plain file names.
//
// Ownership: a child of its PvPScene; points at the scene's battle data
// (never outlives it); owns its sprites (children). Every step runs on the
// main thread as the end of an action sequence or the loading screen's
// call-back.

#include "gx/scene/Layer.h"

#include <string>

namespace gx {
class FiniteTimeAction;
class Node;
class Sprite;
} // namespace gx

struct PvPBattleData;

class PvPMainLayer : public gx::Layer {
public:
    static constexpr int kTouchPriority = 2;
    static constexpr int kLoadingZOrder = 20;
    static constexpr int kCardZOrder = 8;
    static constexpr int kLeaderZOrder = 11;
    static constexpr int kEffectZOrder = 15;
    static constexpr int kPlayer = 0;
    static constexpr int kEnemy = 1;
    static constexpr int kLastPhase = 9;

    // Autoreleased; null without data.
    static PvPMainLayer* create(PvPBattleData* data);
    bool init(PvPBattleData* data);

    void LoadingTextures();
    void Start();
    void Phase1();
    void Phase2();
    void Phase3();
    void Phase4();
    void Phase5();
    void Phase6();
    void Phase7();
    void Phase8();
    void Phase9();
    void LeaderShaking();
    void PlaySound_Spark();
    void ShowResult();

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(gx::Touch* touch) override;
    void onTouchEnded(gx::Touch* touch) override;

    // The phase reached (0 while loading).
    int GetPhase() const { return m_nPhase; }
    gx::Sprite* GetLeader(int side) const {
        return side == kPlayer || side == kEnemy ? m_pLeader[side] : nullptr;
    }
    // Slots 0-4 the player's, 5-9 the opponent's; null for an empty slot.
    gx::Sprite* GetCard(int slot) const { return slot >= 0 && slot < 10 ? m_pCard[slot] : nullptr; }
    gx::Node* GetFrame() const { return m_pFrame; }

    // The picture paths of a card: its vertical portrait, and its awakened
    // card picture for a leader; "" unless the name is a plain file name.
    static std::string PortraitPath(const std::string& name);
    static std::string PicturePath(const std::string& name, const std::string& grade);

private:
    PvPMainLayer() = default;

    void Init_Controls();
    void SetCardImages();
    // Clash k (1..4) of the four.
    void Clash(int k);
    void HideAll();
    // A frame series of `count` pictures, or a wait as long when none loads.
    gx::FiniteTimeAction* Film(const char* pattern, int count, float delay);
    // A sprite of the picture at the point, z-order, in the frame; an empty
    // sprite when it cannot be loaded.
    gx::Sprite* Effect(const std::string& path, const gx::Point& at, int z);
    void Next(float delay, void (PvPMainLayer::*phase)());

    PvPBattleData* m_pData = nullptr;
    gx::Node* m_pFrame = nullptr; // at the window centre
    gx::Sprite* m_pLeader[2] = {};
    gx::Sprite* m_pCard[10] = {};
    int m_nPhase = 0;
    bool m_bTouchReady = false;
    bool m_bShown = false;
};
