#pragma once
// How a mode's list starts its page tour and lets it go: Start makes the
// driver when the game data's done flags exist and the tour's flag is clear,
// keeps it in g_pLayerPageTutoMgr, starts the tour and puts the driver on
// the running scene; Report hands a player's action to the running driver;
// Drop takes the driver, its popup and its pointer away after a failure
// (the page step counter goes with the driver); GiveUp does the same for a
// tour's failed request and tells the player why in a battle box on the
// running scene. Main thread only.

#include <string>

class PageTourStart {
public:
    static constexpr int kDriverZOrder = 5;
    static constexpr int kBoxZOrder = 100;

    // The tour of this type is due: the flags exist and its own is clear.
    static bool Due(int type);
    // Starts the tour when due and none runs; true when one now runs.
    static bool Start(int type);
    // The player did what the running tour's step waits for.
    static void Report();
    // The tour given up: the HUD unlocked and the driver gone.
    static void Drop();
    // Drop, then the "Error !" box with the server's message and code, or
    // the network-error box when no reply came (an empty message).
    static void GiveUp(const std::string& message, const std::string& code);
    // The server's message and code for a refused reply's "result".
    static std::string RefusalText(int result);
};
