#pragma once
// The robbery start an opponent list has out: the opponent it was asked
// for (retained) and the rob button it was asked from. Finish makes the
// robbery from the reply and, for a good start, disables that button and
// replaces the running scene with it; a bad start leaves the button as it
// was (the scene's factory has shown the box). Owned by its list; main
// thread only.

namespace gx {
class ControlButton;
class Ref;
} // namespace gx

class BattleUser;
class PvPScene;
class ZRReply;

class PvPRobStart {
public:
    PvPRobStart() = default;
    PvPRobStart(const PvPRobStart&) = delete;
    PvPRobStart& operator=(const PvPRobStart&) = delete;
    ~PvPRobStart();

    // The start of a robbery of the opponent went out from the button.
    void Hold(BattleUser* opponent, gx::Ref* button);
    // The robbery of the kind (and piece) for the opponent held, shown; null
    // when none was held or the reply is no good start. Forgets both.
    PvPScene* Finish(int kind, int itemSq, const ZRReply& reply);
    // Shows a made robbery: the button disabled, the running scene replaced.
    static void Show(PvPScene* scene, gx::ControlButton* button);

private:
    BattleUser* m_pOpponent = nullptr;      // retained
    gx::ControlButton* m_pButton = nullptr; // in the list's table
};
