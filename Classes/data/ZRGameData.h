#pragma once
// The one object holding the logged-in player's state for the whole run.
// Created on first use by GetInst() and kept in g_pGameData; destroyed by
// Release(). Screens read and write the public fields directly. Main thread.

#include "data/USERLOCAL_DATA.h"
#include "gx/scene/Node.h"

class ZRGameData : public gx::Node {
public:
    static ZRGameData* GetInst();
    static void Release();

    // Text language of the player: 0 Japanese, 1 Korean, 2 English, 3 Thai.
    int m_eLanguage = 1;
    // Language of the guide voice.
    int m_eVoiceLocal = 1;
    // The local settings row (the user database keeps it across runs).
    USERLOCAL_DATA m_UserLocal;

    void SetVoiceLocal(int local) { m_eVoiceLocal = local; }
    int GetVoiceLocal() const { return m_eVoiceLocal; }

protected:
    ZRGameData() = default;
    ~ZRGameData() override = default;
};

extern ZRGameData* g_pGameData;
