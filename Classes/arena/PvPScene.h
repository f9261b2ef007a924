#pragma once
// The scene of one silver or treasure-piece robbery. The opponent list sends
// the start (StartPath, StartBody) as its own request under the waiting
// layer, so the frame loop never stands still, and hands the reply here:
// CreateSilverBattle and CreateTreasureBattle judge it (no reply: the
// network-error battle box; "result" not 1: "Error !" with the server's
// message; both on the running scene at z-order 100, and no scene) and,
// for a good one, fill the scene's battle record, take the reply's battle
// points and the attack record into the game data, and put up the versus
// layer (PvPMainLayer). The first-run tutorial's piece robbery has a canned
// start instead (TutorialTreasureStart).
//
// Ownership: the caller replaces the running scene with the returned one;
// the scene owns its PvPBattleData, which the versus and result layers
// point at. The scene never touches the engine's shared HTTP client. Main
// thread only.

#include "arena/PvPBattleData.h"

#include "gx/scene/Scene.h"

class BattleUser;
class ZRFormBody;
class ZRReply;

class PvPScene : public gx::Scene {
public:
    static constexpr const char* kSilverStartPath = "/pvp/PVP_RobSilver_Start.php";
    static constexpr const char* kSilverTutorialStartPath = "/pvp/PVP_RobSilver_Start_Tutorial.php";
    static constexpr const char* kPieceStartPath = "/pvp/PVP_RobPiece_Start.php";

    // Where and what the start of a robbery of that kind sends: the silver
    // page tour's start has no body.
    static const char* StartPath(int kind);
    static ZRFormBody StartBody(int kind, const BattleUser& opponent, int itemSq);
    // The first-run tutorial's canned piece-robbery start; null when there is none.
    static ZRReply TutorialTreasureStart();

    // Autoreleased; null (after its box) when the reply is no good start.
    static PvPScene* CreateSilverBattle(const BattleUser* opponent, const ZRReply& reply);
    static PvPScene* CreateTreasureBattle(const BattleUser* opponent, int itemSq, const ZRReply& reply);

    // The reply's battle points and the verdict into the game data.
    void SetPvPBattleData(const ZRReply& reply);

    PvPBattleData* GetBattleData() { return &m_Data; }

protected:
    PvPScene() = default;

private:
    bool Init_Battle(int kind, const BattleUser* opponent, int itemSq, const ZRReply& reply);

    PvPBattleData m_Data;
};
