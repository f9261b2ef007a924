#pragma once
// The workshop's side of the treasure-making page tutorial: whether the tour
// runs and at which page step, the start when the list opens for the first
// time, the player's actions reported to the tour, and giving the tour up.
//
// The tour's driver (layerPageTutoMgr, with its guide, popup and pointer) is
// the tutorial's: Start makes it, keeps it in g_pLayerPageTutoMgr, starts
// tour 0 and puts it on the running scene at z-order 5, centred; NextStep
// reports to it; Abandon takes its popup and pointer off and removes it.
// Main thread only.

class MakeTreasureTour {
public:
    // The tour's type and the page steps the workshop acts at.
    static constexpr int kTourType = 0;
    static constexpr int kStepRecipe = 3;
    static constexpr int kStepMade = 10;
    static constexpr int kStepAnimationEnded = 11;
    // The one recipe the tour points at.
    static constexpr int kTourTreasure = 1;
    static constexpr int kDriverZOrder = 5;

    // A tour runs (g_pPageTutorialMgr exists).
    static bool Running();
    // The running tour's page step; 0 without one.
    static int Step();
    // The tour is due: the game data's flags exist and flag 0 is clear.
    static bool Due();
    // Starts the tour when due; true when one now runs.
    static bool Start();
    // The player did what the tour's step waits for.
    static void NextStep();
    // The tour is done: flag 0 set.
    static void SetDone();
    // Gives the tour up: the HUD unlocked, the tour ended and the street back
    // on its town select page. Nothing without a tour.
    static void Abandon();
    // The HUD as the tour leaves it: unlocked (true) or locked.
    static void EnableHUD(bool enable);
};
