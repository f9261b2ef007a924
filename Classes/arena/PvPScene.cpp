/*
 * Supplies the path and body of a robbery's start request and turns the reply into a finished
 * scene. Both factories run through Init_Battle, which judges the reply, fills the battle record
 * and only then makes the versus layer, because that layer works on a pointer to the record. A
 * running page tour changes both path and body of a silver start, so the two must be asked for
 * under the same tour state.
 */
#include "arena/PvPScene.h"

#include "RVP.h"
#include "ZRUTIL.h"
#include "arena/PvPMainLayer.h"
#include "arena/PvPReplyBox.h"
#include "data/ZRGameData.h"
#include "data/ZRReply.h"
#include "network/ZRFormBody.h"
#include "tutorial/ZRPageTutorialMgr.h"
#include "tutorial/ZRTutorialMgr.h"
#include "ui/Defaults.h"

#include "gx/core/Create.h"
#include "gx/scene/Director.h"
#include "gx/scene/Sprite.h"

namespace {

// The picture at the point and z-order in the parent; null when it cannot be loaded.
gx::Sprite* Place(gx::Node* parent, const char* image, const gx::Point& at, int z) {
    gx::Sprite* sprite = Defaults::MakeSprite(parent, image, at);
    if (sprite)
        parent->reorderChild(sprite, z);
    return sprite;
}

constexpr float kTallWindow = 1136;

} // namespace

const char* PvPScene::StartPath(int kind) {
    if (kind == PvPBattleData::kTreasure)
        return kPieceStartPath;
    return g_pPageTutorialMgr ? kSilverTutorialStartPath : kSilverStartPath;
}

ZRFormBody PvPScene::StartBody(int kind, const BattleUser& opponent, int itemSq) {
    if (kind == PvPBattleData::kTreasure)
        return ZRFormBody().add("fm_usersq", opponent.user_sq).add("fm_itemsq", itemSq);
    if (g_pPageTutorialMgr)
        return ZRFormBody();
    return ZRFormBody().add("fm_usersq", opponent.user_sq);
}

ZRReply PvPScene::TutorialTreasureStart() {
    return g_pTutorialMgr ? ZRReply(g_pTutorialMgr->GetJSONData(EJSON_TUTO_PVP_BATTLE_DATA)) : ZRReply();
}

PvPScene* PvPScene::CreateSilverBattle(const BattleUser* opponent, const ZRReply& reply) {
    return gx::initialised(new PvPScene(), &PvPScene::Init_Battle, int(PvPBattleData::kSilver), opponent, 0,
                           reply);
}

PvPScene* PvPScene::CreateTreasureBattle(const BattleUser* opponent, int itemSq, const ZRReply& reply) {
    return gx::initialised(new PvPScene(), &PvPScene::Init_Battle, int(PvPBattleData::kTreasure), opponent,
                           itemSq, reply);
}

bool PvPScene::Init_Battle(int kind, const BattleUser* opponent, int itemSq, const ZRReply& reply) {
    // The checks stop at the first failure: a missing opponent fails without a box, and a refused
    // reply fails before the base scene is set up.
    if (!opponent || !PvPReplyBox::Accept(reply) || !gx::Scene::init())
        return false;
    // Only a window exactly 1136 high gets the two strips. Half of that is 568, so their centres
    // at 523 lie 45 inside the upper and lower edge.
    if (gx::Director::getInstance()->getWinSize().height == kTallWindow) {
        const gx::Point centre = RVP::GetGameCenter();
        const std::string tile = ZRUTIL::GetResDir(11, "tile");
        Place(this, tile.c_str(), centre + gx::Point(0, 523), 2);
        if (gx::Sprite* lower = Place(this, tile.c_str(), centre + gx::Point(0, -523), 2))
            lower->setRotation(180);
    }
    m_Data.kind = kind;
    m_Data.opponent = *opponent;
    m_Data.item_sq = kind == PvPBattleData::kTreasure ? itemSq : 0;
    SetPvPBattleData(reply);
    PvPMainLayer* versus = PvPMainLayer::create(&m_Data);
    if (!versus)
        return false;
    addChild(versus);
    return true;
}

void PvPScene::SetPvPBattleData(const ZRReply& reply) {
    ZRGameData* data = ZRGameData::GetInst();
    // A reply without "mem_bp" or "bp_time" leaves the stored value as it is instead of setting it
    // to 0.
    int bp = 0;
    if (reply.Read("mem_bp", bp))
        data->mem_bp = bp;
    long bpTime = 0;
    if (reply.Read("bp_time", bpTime))
        data->bp_time = bpTime;
    m_Data.Read(reply);
    // The flag comes from the Read just above, so the order matters. Each call counts one attack;
    // calling this twice with the same reply would count the robbery twice.
    if (m_Data.win)
        ++data->pvp_atk_win;
    else
        ++data->pvp_atk_lose;
}
