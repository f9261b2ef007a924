#pragma once
// The free draw's request target. It outlives the screen that sent it, so a
// reply that comes after the player left still keeps the drawn card and the
// next draw time and frees the hub's bars; the screen, while it lives, is
// told to play its reveal. Holds the screen weakly: the screen clears it in
// its destructor. The sender takes a hold for the reply, dropped after the hand-over.
// Main thread only.

#include "gx/core/Ref.h"

class layerFreeGacha;

class FreeGachaRequest : public gx::Ref {
public:
    // Autoreleased.
    static FreeGachaRequest* create(layerFreeGacha* screen);
    void DetachScreen() { m_pScreen = nullptr; }
    void finish_GetGeneralFromGacha(gx::Ref* sender);

private:
    void HandleReply(gx::Ref* sender);
    explicit FreeGachaRequest(layerFreeGacha* screen) : m_pScreen(screen) {}
    layerFreeGacha* m_pScreen;
};
