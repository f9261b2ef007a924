#pragma once
// The recruit screen: run type 0 when the hub opens it (its back button makes
// the hub open its street), 1 when it is a street page. Until the screen
// exists it is a stand-in screen showing its name and run type; what is built
// of it is the reveal of a pull (GachaReveal, this screen's reveal frame),
// which ends in the result view: the generals' detail view of kind 2 (one
// card, or a walk through the result), whose back closes the result.
// Owns the reveal and the result view as children. Main thread only.

#include "town/layerStandIn.h"

enum ESELECT_GACHA_RUN_TYPE : int {
    ESELECT_GACHA_RUN_TYPE_HUB = 0,
    ESELECT_GACHA_RUN_TYPE_STREET = 1,
};

class GachaReveal;

class layerSelectGacha : public layerStandIn {
public:
    static constexpr int kDetailViewZOrder = 2;

    // Autoreleased; null when it cannot be made.
    static layerSelectGacha* create(ESELECT_GACHA_RUN_TYPE run);
    ESELECT_GACHA_RUN_TYPE GetRunType() const { return m_eRun; }
    // Resumes the recruit gauge's count-up after a level-up reward closes;
    // the stand-in only counts the calls.
    void CheckGachaGauge() { ++m_nGaugeChecks; }
    int GetGaugeChecks() const { return m_nGaugeChecks; }

    // Reveals the game data's recruit result, then opens the result view.
    void StartAnimation();
    // Drops the textures the reveal kept for the last multi-card result.
    void ReleaseTextures();
    // The result view over this screen (kind 2: the cards just recruited).
    void GachaResultGeneralDetailViewLoad();
    // The result view's leave: the view goes, the screen shows again and
    // the film is made ready for the next pull.
    void CloseGeneralDetailView();
    // The result's counters after a sale (the stand-in counts the calls).
    void UpdateGUICount() { ++m_nCountUpdates; }
    int GetCountUpdates() const { return m_nCountUpdates; }
    // "Scout again" from the result view: the view goes and the reveal
    // plays again for the same number of cards (the stand-in posts no pull).
    void ReStartGacha(int count);

    int GetRestarts() const { return m_nRestarts; }
    GachaReveal* GetReveal() const { return m_pReveal; }
    gx::Node* GetDetailView() const { return m_pDetailView; }

protected:
    layerSelectGacha() = default;

private:
    ESELECT_GACHA_RUN_TYPE m_eRun = ESELECT_GACHA_RUN_TYPE_HUB;
    int m_nGaugeChecks = 0;
    int m_nCountUpdates = 0;
    int m_nRestarts = 0;
    GachaReveal* m_pReveal = nullptr;  // child
    gx::Node* m_pDetailView = nullptr; // child
};
