// gsSelectOffice: the scene, initialisation, the layer switch and the
// bottom-bar handlers. The arrival sequence is in gsSelectOfficeArrival.cpp,
// the exit dialog in gsSelectOfficeExit.cpp.

#include "town/gsSelectOffice.h"

#include "RVP.h"
#include "SoundBgm.h"
#include "SoundEffect.h"
#include "ZRScene.h"
#include "ZRUTIL.h"
#include "arena/PvPBattleSelectLayer.h"
#include "arena/layerArenaLobby.h"
#include "arena/layerArenaRanking.h"
#include "arena/layerArenaSelectOpponent.h"
#include "arena/layerVictoriesRanking.h"
#include "battle/StoryBattleData.h"
#include "data/ZRGameData.h"
#include "shop/layerSelectGacha.h"
#include "shop/layerShopMenu.h"
#include "story/StoryChapterLayer.h"
#include "town/layerCountryETCTable.h"
#include "town/layerCountryStreet.h"
#include "town/layerTownSelect.h"
#include "town/objInfoUser.h"
#include "town/objMainButton5.h"
#include "tutorial/ZRTutorialMgr.h"
#include "ui/Defaults.h"
#include "ui/layerLoopNetworkChangeDeck.h"
#include "ui/layerLoopNetworkParty.h"

#include "gx/core/Create.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"
#include "gx/scene/Sprite.h"
#include "gx/texture/TextureCache.h"
#include "gx/ui/ControlButton.h"

// Builds the hub and keeps at most one main layer on show between its bars. init() makes the
// frames and bars, ties the six bottom buttons to their handlers and opens the start layer. After
// that a tap runs through ButtonMayAct(), ChangeLayer() and NewLayer(), which removes the current
// main layer before making the next. The member slots record which layer is up, so a slot has to
// be nulled whenever its layer goes. Both bars are also published through globals, which
// NewLayer() itself reads and the destructor clears.
gsSelectOffice* g_pSelectOffice = nullptr;
// Static, so a choice made under one hub still holds when init() of the next one reads it. With
// ESELECT_OFFICE_LAYER_NONE the new hub opens no main layer.
int gsSelectOffice::s_eStartLayerName = ESELECT_OFFICE_LAYER_STREET;
bool gsSelectOffice::s_bOpenTopNotice = false;

namespace {

constexpr float kTallWindow = 1136;
constexpr float kTileOffset = 523;

// Removes a main layer from its parent and clears its slot.
template <class T> void Free(T*& slot) {
    if (!slot)
        return;
    // The slot is a reference to the hub's member, and removal can destroy the layer, so the
    // member is nulled at once.
    slot->removeFromParent();
    slot = nullptr;
}

} // namespace

// The global is set after create() has returned, so code running inside init() still sees the
// previous hub or null there. If the hub cannot be made, the caller gets a scene without one.
gx::Scene* gsSelectOffice::scene() {
    ZRScene* scene = ZRScene::create();
    if (!scene)
        return nullptr;
    gsSelectOffice* hub = gsSelectOffice::create();
    if (hub) {
        scene->addChild(hub, 0, kSceneTag);
        g_pSelectOffice = hub;
    }
    return scene;
}

gsSelectOffice* gsSelectOffice::create() {
    return gx::initialised(new gsSelectOffice());
}

// Null when no scene is running, when it has no child with the hub's tag, or when that child is of
// another class, which the dynamic_cast sorts out.
gsSelectOffice* gsSelectOffice::GetRunningHub() {
    gx::Scene* scene = gx::Director::getInstance()->getRunningScene();
    return scene ? dynamic_cast<gsSelectOffice*>(scene->getChildByTag(kSceneTag)) : nullptr;
}

bool gsSelectOffice::init() {
    if (!ZRSLayer::init())
        return false;
    setKeypadEnabled(true);
    m_eLayerName = ESELECT_OFFICE_LAYER_NONE;
    scheduleUpdate();

    const gx::Point centre = RVP::GetGameCenter();
    // The arrival sequence hangs its delays on this node, so it must exist before
    // CheckAttendanceAndNotice() is called below.
    m_pActionFrame = Defaults::MakeNodeFrame(this, centre);
    m_pBackdropFrame = Defaults::MakeNodeFrame(this, centre, 2);
    m_pHUDFrame = Defaults::MakeNodeFrame(this, centre, 1);

    // An exact match: a window of height 1136 gets the two tiles, while one of 1135 or 1137 gets
    // none.
    if (gx::Director::getInstance()->getWinSize().height == kTallWindow) {
        const std::string tile = ZRUTIL::GetResDir(11, "tile");
        Defaults::MakeSprite(m_pBackdropFrame, tile.c_str(), gx::Point(0, kTileOffset));
        // One picture serves both ends: upright 523 above the centre and turned by 180 degrees 523
        // below it.
        if (gx::Sprite* lower =
                Defaults::MakeSprite(m_pBackdropFrame, tile.c_str(), gx::Point(0, -kTileOffset)))
            lower->setRotation(180);
    }

    // The hub keeps its own reference to each bar object and gives it up with release() in the
    // destructor.
    m_pObjInfoUser = new objInfoUser();
    m_pObjInfoUser->init(m_pHUDFrame, gx::Point(0, 410), 1);
    g_pObjInfoUser = m_pObjInfoUser;

    m_pObjMainButton5 = new objMainButton5();
    m_pObjMainButton5->init(this, centre, 1);
    // Must be published before NewLayer() below, since some start layers highlight their button
    // through this global and skip that step when it is null.
    g_pObjMainButton5 = m_pObjMainButton5;
    // The index is the button's EOBJ_BUTTON5_NAME value, so the order must follow that enum and
    // there must be kButtonCount entries, or taps reach the wrong handler.
    const gx::ControlFn handlers[] = {
        GX_CONTROL(gsSelectOffice::BtnTown),   GX_CONTROL(gsSelectOffice::BtnStory),
        GX_CONTROL(gsSelectOffice::BtnBattle), GX_CONTROL(gsSelectOffice::BtnRecruit),
        GX_CONTROL(gsSelectOffice::BtnShop),   GX_CONTROL(gsSelectOffice::BtnETC),
    };
    for (int i = 0; i < objMainButton5::kButtonCount; ++i) {
        if (gx::ControlButton* button = m_pObjMainButton5->GetBtn(static_cast<EOBJ_BUTTON5_NAME>(i)))
            button->addHandler(this, handlers[i], gx::ControlEvent::TouchUpInside);
    }

    NewLayer(static_cast<ESELECT_OFFICE_LAYER_NAME>(s_eStartLayerName), -1);

    // While a tutorial manager exists the arrival sequence does not start, and so does not lock
    // the bars either.
    if (!g_pTutorialMgr)
        CheckAttendanceAndNotice();

    SoundBgm& music = SoundBgm::Player();
    const bool playing = music.IsBgmOn();
    const bool musicOn = ZRGameData::GetInst()->m_UserLocal.user_bgm;
    // The music is started in two cases: something plays but the flag is not set, or the player
    // wants music and none plays. With the flag set and music playing, both tests fail and the
    // track runs on.
    if ((!ZRSLayer::gBeforeBgmOn && playing) || (musicOn && !playing)) {
        music.LoopBgm();
        music.DefRun(0, true);
    }
    // The flag counts for one arrival; the next hub starts from false unless it is set again.
    ZRSLayer::gBeforeBgmOn = false;
    return true;
}

gsSelectOffice::~gsSelectOffice() {
    unscheduleUpdate();
    if (m_pObjInfoUser) {
        // A newer hub may already have published its own bar before this one is destroyed, so the
        // global is cleared just when it still points at ours. The same test guards the other two
        // globals.
        if (g_pObjInfoUser == m_pObjInfoUser)
            g_pObjInfoUser = nullptr;
        m_pObjInfoUser->release();
        m_pObjInfoUser = nullptr;
    }
    if (m_pObjMainButton5) {
        if (g_pObjMainButton5 == m_pObjMainButton5)
            g_pObjMainButton5 = nullptr;
        m_pObjMainButton5->release();
        m_pObjMainButton5 = nullptr;
    }
    // The children go first, because a sprite still alive holds its texture and the purge on the
    // next line would pass it over.
    removeAllChildrenWithCleanup(true);
    gx::TextureCache::getInstance()->removeUnusedTextures();
    if (g_pSelectOffice == this)
        g_pSelectOffice = nullptr;
}

void gsSelectOffice::update(float) {
    if (m_pObjInfoUser)
        m_pObjInfoUser->UpdateAPTime();
}

// A new main layer needs its slot listed here, or NewLayer() would put the next layer on top of
// it. The attendance popup and the top notice are left out on purpose of this switch: they have
// their own Free methods and outlast it.
void gsSelectOffice::FreeLayer() {
    Free(m_pCountryStreet);
    Free(m_pStoryChapter);
    Free(m_pShopMenu);
    Free(m_pCountryETC);
    Free(m_pPvPSelect);
    Free(m_pSelectGacha);
    Free(m_pArenaLobby);
    Free(m_pVictoriesRanking);
    Free(m_pArenaRanking);
    Free(m_pArenaSelectOpponent);
}

// Rebuilds even when the same layer is already up; ChangeLayer() is the entry that can keep it. If
// a layer cannot be made its slot stays null and the bars remain alone.
void gsSelectOffice::NewLayer(ESELECT_OFFICE_LAYER_NAME name, int arg) {
    m_eLayerName = name;
    FreeLayer();

    // The street on one of its pages, with the Town button highlighted.
    auto streetOn = [this](int page, int townRow) {
        // Stored before the street opens its page. A row of -1 leaves the index as it was.
        if (townRow >= 0)
            layerTownSelect::s_nPageIndex = townRow;
        m_pCountryStreet = layerCountryStreet::create();
        if (!m_pCountryStreet)
            return;
        m_pCountryStreet->NewLayer(static_cast<ELAYER_NAME_STREET>(page));
        addChild(m_pCountryStreet);
        // No bottom button handler leads to these pages, so the highlight has to be set here.
        if (g_pObjMainButton5)
            g_pObjMainButton5->SelectBtn(EOBJ_BUTTON5_TOWN);
    };
    auto put = [this](auto*& slot, auto* layer) {
        slot = layer;
        if (layer)
            addChild(layer);
    };

    switch (name) {
    case ESELECT_OFFICE_LAYER_STREET:
        put(m_pCountryStreet, layerCountryStreet::create());
        break;
    case ESELECT_OFFICE_LAYER_STORY:
        put(m_pStoryChapter, StoryChapterLayer::create());
        break;
    case ESELECT_OFFICE_LAYER_ARENA:
    // Both names open the lobby, but m_eLayerName keeps the one that was asked for.
    case ESELECT_OFFICE_LAYER_ARENA_LOBBY:
        put(m_pArenaLobby, layerArenaLobby::create());
        break;
    case ESELECT_OFFICE_LAYER_RECRUIT:
        put(m_pSelectGacha, layerSelectGacha::create(ESELECT_GACHA_RUN_TYPE_HUB));
        break;
    case ESELECT_OFFICE_LAYER_SHOP:
        // The one layer that takes arg; init() and ChangeLayer() pass -1.
        put(m_pShopMenu, layerShopMenu::create(arg));
        break;
    case ESELECT_OFFICE_LAYER_ETC:
        put(m_pCountryETC, layerCountryETCTable::create());
        break;
    case ESELECT_OFFICE_LAYER_STREET_GENERAL_LIST:
        streetOn(ELAYER_NAME_STREET_GENERAL_LIST, -1);
        break;
    case ESELECT_OFFICE_LAYER_STREET_COMMANDER_TOWN:
        streetOn(ELAYER_NAME_STREET_TOWN_SELECT, 4);
        break;
    case ESELECT_OFFICE_LAYER_STREET_GENERAL_LIST_MODE5:
        streetOn(ELAYER_NAME_STREET_GENERAL_LIST_MODE5, -1);
        break;
    case ESELECT_OFFICE_LAYER_STREET_COMMANDER_UPGRADE:
        streetOn(ELAYER_NAME_STREET_UPGRADE_COMMANDER, -1);
        break;
    case ESELECT_OFFICE_LAYER_STREET_MANUFACTURE_TOWN:
        streetOn(ELAYER_NAME_STREET_TOWN_SELECT, 5);
        break;
    case ESELECT_OFFICE_LAYER_PVP_TREASURE:
        if (PvPBattleSelectLayer* pvp = PvPBattleSelectLayer::create()) {
            pvp->GotoBattle_Treasure();
            put(m_pPvPSelect, pvp);
            if (g_pObjMainButton5)
                g_pObjMainButton5->SelectBtn(EOBJ_BUTTON5_BATTLE);
        }
        break;
    case ESELECT_OFFICE_LAYER_STORY_EVENT:
        // Set before the layer is made. The plain story case leaves the kind alone, and BtnStory()
        // sets it before switching.
        g_StoryBattleData.m_eBattleKind = ESTORY_BATTLE_KIND_STORY_EVENT;
        put(m_pStoryChapter, StoryChapterLayer::create());
        break;
    case ESELECT_OFFICE_LAYER_ARENA_RANKING:
        put(m_pArenaRanking, layerArenaRanking::create());
        break;
    case ESELECT_OFFICE_LAYER_ARENA_SELECT_OPPONENT:
        put(m_pArenaSelectOpponent, layerArenaSelectOpponent::create());
        break;
    case ESELECT_OFFICE_LAYER_VICTORIES_RANKING:
        put(m_pVictoriesRanking, layerVictoriesRanking::create());
        break;
    case ESELECT_OFFICE_LAYER_NONE:
    default:
        break;
    }
}

// Pending party changes are saved first, even if the layer then stays. Shop and recruit are kept
// when already open; a repeated tap on Town, Story or Battle builds its layer anew.
void gsSelectOffice::ChangeLayer(ESELECT_OFFICE_LAYER_NAME name) {
    layerLoopNetworkParty::SavePendingChanges();

    m_eLayerName = name;
    if (name == ESELECT_OFFICE_LAYER_SHOP && m_pShopMenu)
        return;
    // From a deeper page of this table the tap rebuilds it, which brings the player back to its
    // first page.
    if (name == ESELECT_OFFICE_LAYER_ETC && m_pCountryETC && m_pCountryETC->IsFirstLayer())
        return;
    if (name == ESELECT_OFFICE_LAYER_RECRUIT && m_pSelectGacha)
        return;
    NewLayer(name, -1);
}

// The bar stores one value: all, none or a single button. With EOBJ_BUTTON5_SHOP stored, BtnShop()
// acts and the other five return; LockHUD() stores NONE, which matches no button. Without a bar
// nothing is held back.
bool gsSelectOffice::ButtonMayAct(int button) const {
    if (!m_pObjMainButton5)
        return true;
    const int enable = m_pObjMainButton5->GetEnableBtn();
    return enable == EOBJ_BUTTON5_ALL || enable == button;
}

void gsSelectOffice::PlayButtonSound() const {
    SoundEffect::Player().PlaySE(0, false);
}

void gsSelectOffice::BtnTown(gx::Ref*, unsigned) {
    if (!ButtonMayAct(EOBJ_BUTTON5_TOWN))
        return;
    PlayButtonSound();
    ChangeLayer(ESELECT_OFFICE_LAYER_STREET);
    // Applied after the switch, because ChangeLayer() has just replaced the street object; the
    // slot is null if that failed.
    if (m_pCountryStreet)
        m_pCountryStreet->setListViewPage(ETOWN_VIEW_HOME);
}

void gsSelectOffice::BtnStory(gx::Ref*, unsigned) {
    if (!ButtonMayAct(EOBJ_BUTTON5_STORY))
        return;
    PlayButtonSound();
    // A visit to the story event leaves its own kind behind, so it is reset before the layer is
    // made.
    g_StoryBattleData.m_eBattleKind = ESTORY_BATTLE_KIND_STORY;
    ChangeLayer(ESELECT_OFFICE_LAYER_STORY);
}

void gsSelectOffice::BtnBattle(gx::Ref*, unsigned) {
    if (!ButtonMayAct(EOBJ_BUTTON5_BATTLE))
        return;
    PlayButtonSound();
    ChangeLayer(ESELECT_OFFICE_LAYER_ARENA);
}

void gsSelectOffice::BtnRecruit(gx::Ref*, unsigned) {
    if (!ButtonMayAct(EOBJ_BUTTON5_RECRUIT))
        return;
    PlayButtonSound();
    ChangeLayer(ESELECT_OFFICE_LAYER_RECRUIT);
}

void gsSelectOffice::BtnShop(gx::Ref*, unsigned) {
    if (!ButtonMayAct(EOBJ_BUTTON5_SHOP))
        return;
    PlayButtonSound();
    ChangeLayer(ESELECT_OFFICE_LAYER_SHOP);
}

void gsSelectOffice::BtnETC(gx::Ref*, unsigned) {
    if (!ButtonMayAct(EOBJ_BUTTON5_ETC))
        return;
    PlayButtonSound();
    ChangeLayer(ESELECT_OFFICE_LAYER_ETC);
}
