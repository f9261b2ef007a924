#pragma once
// The result tally of a won story or PvP boss battle, over the boss battle
// after the victory screen's report was accepted. It counts up in a fixed,
// timed sequence what the battle brought (the battle rows and their silver,
// the EXP and its bar, the total silver, the level-up notice, the drops
// opening from their chests one after another), then runs the after-battle
// popups in their order (treasure completed, captured generals, boss battle
// opened, first-clear reward). Its OK button, usable once everything has
// shown, puts the result into the player's record (the report's new level
// and EXP, silver, seals, gold, the drops, a completed treasure and the
// captured generals) and opens a new hub on the story screen, with the
// befriend offer for a borrowed random player.
//
// A finger held on the screen plays the sequence three times as fast (the
// scheduler's time scale); lifting it, a cancelled touch, the end of the
// sequence and the screen's leaving all put the scale back to 1.
//
// Owned by its parent (the boss battle), until the scene changes; owns its
// controls, reward objects and popups. Reads g_StoryBattleData. Main thread
// only.

#include "battle/DropItem.h"
#include "ui/ZRLayer.h"

#include "gx/core/RefVector.h"

#include <string>

namespace gx {
class ControlButton;
class Label;
class Sprite;
} // namespace gx

class objInfoUser;
class RewardItemObject;

class BattleResultLayer : public ZRLayer {
public:
    static constexpr float kFastScale = 3.0f;
    static constexpr float kLineStep = 0.4f;
    static constexpr float kExpAt = 1.6f;
    static constexpr float kSilverAt = 2.0f;
    static constexpr float kNextAt = 2.5f;
    static constexpr float kLevelUpPopupDelay = 2.0f;
    static constexpr float kGaugeWidth = 198;
    static constexpr float kGaugeHeight = 9;
    static constexpr int kTutorialLevelUpStep = 103;
    static constexpr int kPopupZ = 10;
    static constexpr int kRewardPopupZ = 99;
    static constexpr int kOfferZ = 100;

    // Autoreleased; null on failure.
    static BattleResultLayer* create();
    bool init() override;

    void SumUpRewards();
    void AddRewardItem(const DropItem& item);
    void ShowResult();
    void ShowBattleResult();
    void ShowExpResult();
    void ShowSilverResult();
    void AddDelayShowAction(gx::Node* sprite, float delay);
    void ShowLevelUp();
    void PopUp_LevelUp();
    void LevUpOKButton(gx::Ref* sender, unsigned controlEvent);
    void ShowItemResult();
    void ShowCompleteTreasure();
    void ShowCaptureCard();
    void PopUp_BossBattleOpened();
    void PopUp_FirstClearReward();
    void createGUIReward();
    void FirstClearRewardOKButton(gx::Ref* sender, unsigned controlEvent);
    void FinishShow();
    void EnableAllButtons();
    void DisableAllButtons();
    void OKButton(gx::Ref* sender, unsigned controlEvent);
    void EndBattle(int startLayer);
    void UpdateUserData();

    // ---- Read-outs ----
    int GetFieldSilver() const { return m_nSilver[0]; }
    int GetBossSilver() const { return m_nSilver[1]; }
    int GetMagicSilver() const { return m_nSilver[2]; }
    int GetExpSum() const { return m_nExpSum; }
    bool IsLevelUp() const { return m_bLevelUp; }
    const gx::RefVector<RewardItemObject>& GetRewards() const { return m_Rewards; }
    // Panel 0..2, line 0..2.
    gx::Label* GetValueLabel(int panel, int line) const;
    gx::Label* GetExpLabel() const { return m_pExpLabel; }
    gx::Label* GetSilverLabel() const { return m_pSilverLabel; }
    gx::Sprite* GetExpOldFill() const { return m_pExpOld; }
    gx::Sprite* GetExpNewFill() const { return m_pExpNew; }
    gx::ControlButton* GetOKButton() const { return m_pOKButton; }
    gx::Node* GetRewardPopup() const { return m_pRewardPopup; }
    bool IsShowFinished() const { return m_bFinished; }

    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;
    bool onTouchBegan(gx::Touch* touch) override;
    void onTouchEnded(gx::Touch* touch) override;
    void onTouchCancelled(gx::Touch* touch) override;

protected:
    BattleResultLayer() = default;
    ~BattleResultLayer() override;

private:
    void Init_Controls();
    void Init_Panels();
    void Init_ExpAndSilver();
    // After `delay` seconds of this layer's clock.
    void After(float delay, void (BattleResultLayer::*step)());
    void SetLine(int line, const std::string& first, const std::string& second, int value, float at);
    static void SetTimeScale(float scale);

    int m_nSilver[3] = {};
    int m_nExpSum = 0;
    bool m_bLevelUp = false;
    bool m_bFinished = false;
    bool m_bLeft = false;
    gx::RefVector<RewardItemObject> m_Rewards;
    gx::Label* m_pValue[3][3] = {};      // under the panels
    gx::Label* m_pExpLabel = nullptr;    // under the EXP panel
    gx::Label* m_pSilverLabel = nullptr; // under the silver panel
    gx::Sprite* m_pExpOld = nullptr;     // under the EXP panel
    gx::Sprite* m_pExpNew = nullptr;     // under the EXP panel
    gx::ControlButton* m_pOKButton = nullptr;
    gx::Node* m_pRewardPopup = nullptr; // child while shown
    objInfoUser* m_pTopBar = nullptr;   // child
};
