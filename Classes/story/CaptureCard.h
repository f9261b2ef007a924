#pragma once
// One general of the capture presentation: a captured card and how many of
// that card number the battle brought. Autoreleased records in the
// presentation's array; the card itself stays in g_StoryBattleData's
// captured-card array, which outlives the presentation. Main thread only.

#include "gx/core/Ref.h"

class ZRCardData;

class CaptureCard : public gx::Ref {
public:
    // Autoreleased, with count 1.
    static CaptureCard* create(ZRCardData* card);

    ZRCardData* m_pCard = nullptr; // not owned
    int m_nCount = 1;

protected:
    CaptureCard() = default;
};
