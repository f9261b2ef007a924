#pragma once
// The announcement of one team bonus: the three cards that form it come
// together under a white flash with the bonus's name, then fly apart; at the
// end the caller's call-back runs and the layer removes itself. Touches pass
// through.
//
// The cards are found among party slots 0..4 of g_StoryBattleData (the
// borrowed ally is not searched): by card_class_no for a "NAME" bonus, by
// card_sq for a "CARD" bonus. A value that matches no card leaves its image
// name empty and shows no picture in its place (logged); the rest plays.
//
// Owned by its parent (the caller adds it at the screen centre). Keeps the
// bonus record retained while it lives. The call-back is retained from
// creation until it is handed to the final action sequence; a layer torn
// down before then calls nothing back. Main thread only.

#include "gx/core/Point.h"
#include "gx/scene/Layer.h"

#include <string>

namespace gx {
class FiniteTimeAction;
class Label;
class Sprite;
} // namespace gx

class TeamBonusData;

class TeamBonusAnim : public gx::Layer {
public:
    static constexpr int kSound = 24;
    static constexpr float kPhase2Time = 0.5f;
    static constexpr float kPhase3Time = kPhase2Time + 0.6f;
    static constexpr float kPhase4Time = kPhase3Time + 1.4f;
    static constexpr float kCallBackTime = kPhase4Time + 0.4f;

    // Autoreleased; null without a bonus. The call-back may be null.
    static TeamBonusAnim* Create(TeamBonusData* bonus, gx::FiniteTimeAction* callBack);
    // The card image names of the bonus's three values among party slots
    // 0..4 of g_StoryBattleData ("" for a value matching none).
    static void FindCardImages(const TeamBonusData& bonus, std::string (&names)[3]);

    // Moves the group of cards, brush and title (the backdrop and the flash
    // stay centred).
    void SetPosition(const gx::Point& point);

    const std::string& GetCardImage(int i) const { return m_strCardImg[i]; }
    // Null where no picture could be made.
    gx::Sprite* GetCard(int i) const { return m_pCard[i]; }
    gx::Node* GetGroup() const { return m_pGroup; }
    gx::Sprite* GetBrush() const { return m_pBrush; }
    gx::Label* GetTitle() const { return m_pTitle; }
    gx::Sprite* GetWhiteFlash() const { return m_pWhiteFlash; }
    gx::Sprite* GetBackdrop() const { return m_pBackdrop; }
    int GetPhase() const { return m_nPhase; }

private:
    TeamBonusAnim() = default;
    ~TeamBonusAnim() override;
    bool Init(TeamBonusData* bonus, gx::FiniteTimeAction* callBack);
    void Phase1();
    void Phase2();
    void Phase3();
    void Phase4();
    void After(float seconds, void (TeamBonusAnim::*phase)());

    TeamBonusData* m_pBonus = nullptr; // retained
    gx::Node* m_pGroup = nullptr;      // child
    std::string m_strCardImg[3];
    gx::Sprite* m_pCard[3] = {};                 // children of the group
    gx::Sprite* m_pBrush = nullptr;              // child of the group
    gx::Label* m_pTitle = nullptr;               // child of the group
    gx::Sprite* m_pWhiteFlash = nullptr;         // child
    gx::Sprite* m_pBackdrop = nullptr;           // child
    gx::FiniteTimeAction* m_pCallBack = nullptr; // retained until handed on
    int m_nPhase = 0;
};
