/*
 * Builds the battle scene and passes a running battle on to its next stage. Both creators run the
 * blocking start request inside init and only then make the first layer, because the layers read
 * g_StoryBattleData. The static hand-overs need no scene pointer: they work on the node they are
 * given and on one shared end-screen record. When that record yields no screen, control falls
 * through to ReturnToHub, except that victory and result stay in the scene while the tutorial
 * runs.
 */
#include "battle/StoryBattleScene.h"

#include "AppGlobals.h"
#include "SoundBgm.h"
#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "battle/BossBattleLayer.h"
#include "battle/StoryBattleData.h"
#include "battle/ZakoBattleLayer.h"
#include "data/ZRGameData.h"
#include "town/gsSelectOffice.h"
#include "tutorial/layerTutoMgr.h"

#include "gx/core/Log.h"
#include "gx/core/Scheduler.h"
#include "gx/scene/Director.h"
#include "gx/scene/Sprite.h"

namespace {

// The record is filled from ModuleEndScreens on the first call and then lives for the whole run.
// It is returned by reference, so SetEndScreens and ResetEndScreens replace it for each later
// hand-over.
StoryBattleScene::EndScreens& Screens() {
    static StoryBattleScene::EndScreens screens = StoryBattleScene::ModuleEndScreens();
    return screens;
}

// One line with what the battle ends with, for the log and its readers.
void LogEnd(const char* end, const char* missing) {
    const StoryBattleData& d = g_StoryBattleData;
    gx::log("StoryBattleScene: %s (remaining time %d, magic count %d, continue count %d); no %s screen, "
            "back to the hub",
            end, d.m_nRemainTime, d.m_nMagicCount, d.m_nContinueCount, missing);
}

} // namespace

// The new scene holds one reference. A failed init releases it, which also frees whatever init had
// already added; success hands the reference to the autorelease pool, so the caller must run or
// retain the scene soon.
StoryBattleScene* StoryBattleScene::CreateStoryBattle() {
    auto* scene = new StoryBattleScene();
    if (!scene->Init_StoryBattle()) {
        scene->release();
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

StoryBattleScene* StoryBattleScene::CreatePvPBattle() {
    auto* scene = new StoryBattleScene();
    if (!scene->Init_PvPBattle()) {
        scene->release();
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

// The cast gives null when some other kind of scene is running.
StoryBattleScene* StoryBattleScene::GetRunningBattle() {
    return dynamic_cast<StoryBattleScene*>(gx::Director::getInstance()->getRunningScene());
}

// Drops the reference taken in Init_StoryBattle, which is still held when the battle ends without
// reaching GoToBossBattle, for example after a defeat in the field.
StoryBattleScene::~StoryBattleScene() {
    GX_SAFE_RELEASE(m_pZakoBattleLayer);
    if (g_pGameData)
        g_pGameData->ForceRemoveWaitingLayer();
}

void StoryBattleScene::onExit() {
    // The scheduler belongs to the director and outlives this scene, so a changed battle speed
    // would otherwise carry over into the next scene.
    gx::Director::getInstance()->getScheduler()->setTimeScale(1.0f);
    gx::Scene::onExit();
}

bool StoryBattleScene::Init_StoryBattle() {
    if (!gx::Scene::init())
        return false;
    AddTiles();
    // Must come before the field layer is made, since it fills the record the layer works from. On
    // failure the scene is dropped together with its tiles.
    if (!g_StoryBattleData.Receive_StoryBattleData())
        return false;
    ZakoBattleLayer* field = ZakoBattleLayer::create();
    if (!field) {
        gx::log("StoryBattleScene: the field battle cannot be made");
        return false;
    }
    addChild(field);
    m_pZakoBattleLayer = field;
    // A second reference beside the parent's, so the pointer from GetZakoBattleLayer stays valid
    // even if the layer is taken out of the scene.
    m_pZakoBattleLayer->retain();
    // The town sounds go only after every step that can fail, so a refused start leaves the town
    // still on screen with its sounds.
    if (g_pSoundEffect)
        g_pSoundEffect->ReleaseSETown();
    StartMusic(1);
    return true;
}

bool StoryBattleScene::Init_PvPBattle() {
    if (!gx::Scene::init())
        return false;
    // There is no field battle on this path, so m_pZakoBattleLayer stays null and the boss layer
    // is the first child.
    if (!g_StoryBattleData.Receive_PvPBattleData())
        return false;
    BossBattleLayer* battle = BossBattleLayer::create();
    if (!battle) {
        gx::log("StoryBattleScene: the boss battle cannot be made");
        return false;
    }
    addChild(battle);
    if (g_pSoundEffect)
        g_pSoundEffect->ReleaseSETown();
    StartMusic(2);
    return true;
}

void StoryBattleScene::AddTiles() {
    const gx::Size win = gx::Director::getInstance()->getWinSize();
    // Only this exact window height has bands to cover; with any other the scene gets no tiles.
    if (win.height != kTallWindow)
        return;
    const std::string tile = ZRUTIL::GetResDir(12, "tile");
    for (int side : {1, -1}) {
        gx::Sprite* sprite = tile.empty() ? nullptr : gx::Sprite::create(tile);
        if (!sprite) {
            gx::log("StoryBattleScene: no tile picture");
            return;
        }
        // With a height of 1136 the centres lie at 568 + 523 = 1091 and 568 - 523 = 45, close to
        // the middles of the two 88-point bands. The lower tile is turned by 180 degrees so that
        // both face the play area the same way.
        sprite->setPosition(win.width / 2, win.height / 2 + side * kTileOffset);
        if (side < 0)
            sprite->setRotation(180);
        addChild(sprite, kTileZ);
    }
}

// Does nothing without a sound object or with the music switched off. The field battle uses track
// 1, the PvP boss battle track 2.
void StoryBattleScene::StartMusic(int track) {
    if (!g_pSoundBgm || !g_pSoundBgm->IsBgmOn())
        return;
    g_pSoundBgm->LoopBgm();
    g_pSoundBgm->DefRun(track, true);
}

// ---- The hand-over points ----

void StoryBattleScene::SetEndScreens(EndScreens screens) {
    Screens() = std::move(screens);
}

void StoryBattleScene::ResetEndScreens() {
    Screens() = ModuleEndScreens();
}

bool StoryBattleScene::GoToBossBattle(gx::Node* parent) {
    if (!parent)
        return false;
    // The boss layer is made before anything else is touched, so a failure leaves the parent and
    // its field battle as they were.
    BossBattleLayer* battle = BossBattleLayer::create();
    if (!battle) {
        gx::log("StoryBattleScene: the boss battle cannot be made");
        return false;
    }
    parent->addChild(battle);
    // This gives up only the scene's own reference; it does not take the field layer out of the
    // parent's children.
    if (auto* scene = dynamic_cast<StoryBattleScene*>(parent))
        GX_SAFE_RELEASE(scene->m_pZakoBattleLayer);
    return true;
}

void StoryBattleScene::HandOverVictory(BossBattleLayer* battle, gx::FiniteTimeAction* toResult) {
    // The maker is called only if it is set and there is an action to pass on. Without a screen or
    // a battle to carry it, the code below picks the fallback.
    gx::Node* screen = Screens().victory && toResult ? Screens().victory(toResult) : nullptr;
    if (screen && battle) {
        battle->addChild(screen, kEndZ);
        return;
    }
    if (battle && g_pLayerTutoMgr) {
        // The first-run tutorial lives in this scene: it takes the road on
        // from the result.
        gx::log("StoryBattleScene: no victory screen yet; the tutorial goes on to the result");
        battle->BattleResult();
        return;
    }
    LogEnd("victory", "victory");
    ReturnToHub();
}

void StoryBattleScene::HandOverResult(BossBattleLayer* battle) {
    gx::Node* screen = Screens().result ? Screens().result() : nullptr;
    if (screen && battle) {
        battle->addChild(screen, kEndZ);
        return;
    }
    // In the tutorial the scene is left running with no screen added, and leading the player on is
    // up to the tutorial.
    if (battle && g_pLayerTutoMgr) {
        gx::log("StoryBattleScene: no result screen yet; the tutorial goes on in the battle scene");
        return;
    }
    LogEnd("result", "result");
    ReturnToHub();
}

// Unlike the other two ends this one has no tutorial exception: without a place or a screen it
// goes to the hub. In the log, any defeat kind other than 1 counts as the boss battle.
void StoryBattleScene::HandOverDefeat(gx::Node* place) {
    gx::Node* screen = Screens().defeat && place ? Screens().defeat() : nullptr;
    if (screen) {
        place->addChild(screen, kEndZ);
        return;
    }
    LogEnd(g_StoryBattleData.m_eDefeatKind == 1 ? "defeat in the field battle" : "defeat in the boss battle",
           "defeat");
    ReturnToHub();
}

void StoryBattleScene::ReturnToHub() {
    gx::Director* director = gx::Director::getInstance();
    // onExit resets the scale too, but it does not run when the hub cannot be made and this scene
    // stays.
    director->getScheduler()->setTimeScale(1.0f);
    // The start layer is a static of the hub class, so it has to be set before the hub scene is
    // built.
    gsSelectOffice::s_eStartLayerName = g_StoryBattleData.m_eBattleKind == ESTORY_BATTLE_KIND_PVP_BOSS
                                            ? ESELECT_OFFICE_LAYER_ARENA
                                            : ESELECT_OFFICE_LAYER_STORY;
    if (gx::Scene* hub = gsSelectOffice::scene())
        director->replaceScene(hub);
    else
        gx::log("StoryBattleScene: the hub cannot be made");
}
