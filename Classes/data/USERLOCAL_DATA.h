#pragma once
// The local settings row of the user database: who the player is on this
// device and the sound, push and tutorial switches. A plain value; the
// game-data object keeps the current copy in m_UserLocal. Main thread.

#include <string>

struct USERLOCAL_DATA {
    int user_sq = -1;
    std::string user_nick;
    // The player key.
    std::string user_udid;
    // Country: 0 none, 1..4.
    int user_affil = 0;
    bool user_bgm = true;
    bool user_effect = true;
    bool user_push = true;
    bool user_quality = true;
    int user_voicelang = 1;
    // Voices on when not 0.
    int user_voiceonoff = 1;
    // Tutorial step; finished when above 0.
    int user_tutor = 0;

    bool operator==(const USERLOCAL_DATA&) const = default;
};
