/*
 * Takes the player from the arena lobby into a battle: it asks the server to start, plays the
 * entrance of both sides, loads the battle's textures behind a filling plate, and then hands over
 * to the caller's action. Each stage starts the next, mostly from the end of an animation or from
 * a reply, so a stage that does not call on stops the whole chain. The opponent's data passes
 * through the global g_ArenaBattleData, which the reply must fill before the entrance is built.
 * The loader also changes the texture cache's default pixel format, which is shared by the whole
 * program and has to be put back.
 */
#include "arena/layerArenaLoading.h"

#include "RVP.h"
#include "SoundEffect.h"
#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "arena/ArenaHubBars.h"
#include "arena/BattleUser.h"
#include "battle/BattleUtil.h"
#include "battle/EffectUtil.h"
#include "data/ZRGameData.h"
#include "network/ZRFormBody.h"
#include "town/gsSelectOffice.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZR_Default.h"

#include "gx/actions/CallFunc.h"
#include "gx/actions/DelayTime.h"
#include "gx/actions/EaseOut.h"
#include "gx/actions/FadeIn.h"
#include "gx/actions/FadeOut.h"
#include "gx/actions/FadeTo.h"
#include "gx/actions/MoveBy.h"
#include "gx/actions/RepeatForever.h"
#include "gx/actions/ScaleTo.h"
#include "gx/actions/Sequence.h"
#include "gx/actions/Spawn.h"
#include "gx/core/Create.h"
#include "gx/core/Log.h"
#include "gx/core/Scheduler.h"
#include "gx/input/TouchDispatcher.h"
#include "gx/scene/Director.h"
#include "gx/scene/LayerColor.h"
#include "gx/scene/ParticleSystem.h"
#include "gx/scene/Scene.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/texture/Texture2D.h"
#include "gx/texture/TextureCache.h"
#include "gx/ui/ControlButton.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace {

// The plate's height in its texture; the fill's rectangle and the 173 (half of it) used for
// placing the plate depend on it.
constexpr float kPlateHeight = 346;
// The value itself is not read: passing it selects the overloads that queue into list B, the
// 16-bit list.
constexpr int kFormat4444 = 1;
// A texture that never answers must not hold the battle back for ever.
constexpr float kLoadPatience = 5.0f;

// Gives an empty sprite when the name is empty or the picture cannot be made, so callers use the
// result without a check.
gx::Sprite* Picture(gx::Node* parent, const std::string& file, const gx::Point& at, int z = 0) {
    gx::Sprite* sprite = file.empty() ? nullptr : gx::Sprite::create(file);
    if (!sprite)
        sprite = gx::Sprite::create();
    sprite->setPosition(at);
    parent->addChild(sprite, z);
    return sprite;
}

std::string Portrait(const ZRCard* card) {
    std::string file;
    if (card)
        BattleUtil::GetCardVtnImageFile(card->card_img, file);
    return file;
}

} // namespace

layerArenaLoading* layerArenaLoading::create(BattleUser* opponent, EARENA_BATTLE_KIND kind,
                                             gx::FiniteTimeAction* callback) {
    return gx::initialised(new layerArenaLoading(), &layerArenaLoading::initWith, opponent, kind, callback);
}

layerArenaLoading::~layerArenaLoading() {
    GX_SAFE_RELEASE(m_pCallback);
    // The screen can go while list B is still loading in 16 bits; the format would then stay
    // changed for every later texture.
    gx::TextureCache::getInstance()->setDefaultPixelFormat(gx::PixelFormat::RGBA8888);
}

bool layerArenaLoading::initWith(BattleUser* opponent, EARENA_BATTLE_KIND kind,
                                 gx::FiniteTimeAction* callback) {
    if (!ZRLayer::init())
        return false;
    setTouchEnabled(true);
    m_pOpponent = opponent;
    m_eKind = kind;
    m_pCallback = callback;
    // Held until RunCallBack takes it over or the screen is cleaned up, since the action is run
    // only at the very end.
    GX_SAFE_RETAIN(m_pCallback);
    m_nLoaded = 0;
    // Comes last because it ends by sending the start request, which reads the opponent and the
    // kind set above.
    CreateUI();
    return true;
}

void layerArenaLoading::registerWithTouchDispatcher() {
    gx::TouchDispatcher::getInstance()->addTargetedHandler(this, kTouchPriority, true);
}

// Claims every touch; as the handler is registered as swallowing, nothing of lower priority
// beneath the screen reacts while it is up.
bool layerArenaLoading::onTouchBegan(gx::Touch*) {
    return true;
}

void layerArenaLoading::onExit() {
    // Stops the patience timer, so that it cannot drive the loading on once the screen has left
    // the stage.
    unschedule(GX_TIMER(layerArenaLoading::LoadTimeout));
    ZRLayer::onExit();
}

void layerArenaLoading::cleanup() {
    // The call holds the battle layer, which holds this screen.
    GX_SAFE_RELEASE(m_pCallback);
    ZRLayer::cleanup();
}

void layerArenaLoading::EnableHubBars(bool on) {
    // The hub's bars are gone once the battle scene replaced it; the globals say so.
    ArenaHubBars::Enable(on);
}

void layerArenaLoading::CreateUI() {
    EnableHubBars(false);
    const gx::Size win = gx::Director::getInstance()->getWinSize();
    // The battle layer stands at the window centre; so does this group.
    m_pGroup = gx::Node::create();
    m_pGroup->setPosition(gx::Point(0, 0));
    addChild(m_pGroup, 99);
    m_pBackground = Picture(m_pGroup, "p_battle/arena/arenamain_BG.png", gx::Point(0, 0));
    // A missing picture leaves an empty sprite of width 0, which must not be divided by. Otherwise
    // each axis is stretched on its own to fill the window: a picture 320 wide in a window 640
    // wide gets a scale of 2.
    if (m_pBackground->getContentSize().width > 0) {
        m_pBackground->setScaleX(win.width / m_pBackground->getContentSize().width);
        m_pBackground->setScaleY(win.height / m_pBackground->getContentSize().height);
    }
    const std::string level = m_pOpponent ? m_pOpponent->user_lvl : "";
    // Stored before the request goes out; MovingSprite later takes the nickname from here for the
    // opponent's bar.
    g_ArenaBattleData.m_strOpponentLevel = "LV. " + level;
    g_ArenaBattleData.m_strOpponentNick = m_pOpponent ? m_pOpponent->user_nick : "";
    ApiCall_ArenaStart();
}

void layerArenaLoading::ApiCall_ArenaStart() {
    // One start at a time, and none after an accepted one, so that a repeated tap on retry cannot
    // start a second battle.
    if (IsRequesting() || m_bDone)
        return;
    ZRFormBody body;
    body.add("fm_enemy_sq", m_pOpponent ? m_pOpponent->user_sq : 0);
    // Only a list battle names the opponent's server; the other kinds send the player number
    // alone.
    if (m_eKind == EARENA_BATTLE_KIND_LIST)
        body.add("fm_server_num", m_pOpponent ? m_pOpponent->server_num : 0);
    const char* path = m_eKind == EARENA_BATTLE_KIND_RANKING ? kFriendStartPath : kStartPath;
    // A busy slot offers the retry of the same start.
    if (!SendRequest(path, body, GX_CALLO(layerArenaLoading::finish_ApiCall_ArenaStart), EREQUEST_BUSY_QUIET))
        ZRGameData::GetInst()->RequestErrorRetryMsg(this, GX_CONTROL(layerArenaLoading::BtnRetry));
}

void layerArenaLoading::BtnRetry(gx::Ref*, unsigned) {
    ApiCall_ArenaStart();
}

void layerArenaLoading::finish_ApiCall_ArenaStart(gx::Ref* sender) {
    ZRGameData* data = ZRGameData::GetInst();
    // Its own boxes: a failed transfer offers the retry, a refusal the way back.
    const ZRReply reply = TakeReplyAsIs(sender);
    int result = 0;
    // No readable result means the transfer failed, so the same start is offered again; a result
    // other than 1 is the server's refusal and gets no retry.
    if (!reply.Read("result", result)) {
        EnableHubBars(true);
        data->RequestErrorRetryMsg(this, GX_CONTROL(layerArenaLoading::BtnRetry));
        return;
    }
    if (result != 1) {
        EnableHubBars(true);
        data->RequestErrorData(result);
        // Nothing started and nothing was charged: the way back to the lobby.
        if (!m_pBackButton) {
            gx::ControlButton* back = ZR_Default::MakeScale9CButton(
                m_pGroup, ZRUTIL::GetResDir(11, "button 005").c_str(), gx::Size(180, 62), kBackText,
                gx::Point(0, -360), {.size = 26}, -1);
            if (back) {
                back->addHandler(this, GX_CONTROL(layerArenaLoading::BtnBackToLobby),
                                 gx::ControlEvent::TouchUpInside);
                m_pBackButton = back;
            }
        }
        return;
    }
    // Closes ApiCall_ArenaStart for good. The reply has to be stored before MovingSprite, which
    // reads the opponent's cards and comment from the battle data.
    m_bDone = true;
    g_ArenaBattleData.SetBattleData(reply, m_eKind);
    MovingSprite();
}

void layerArenaLoading::BtnBackToLobby(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(1, false);
    // Set before the hub scene is made, so that the choice of its first layer is in place by then.
    gsSelectOffice::s_eStartLayerName = 2;
    gx::Scene* hub = gsSelectOffice::scene();
    ZRGameData::GetInst()->ForceRemoveWaitingLayer();
    // The scheduler is shared by all scenes, so a changed speed would go on in the hub.
    gx::Director::getInstance()->getScheduler()->setTimeScale(1.0f);
    if (hub)
        gx::Director::getInstance()->replaceScene(hub);
}

// Places the plate and text at their final positions inside a holder that starts off by the shift,
// then moves the holder back by the same amount. With a shift of -644 the bar starts 644 to the
// left and comes to rest at 0. The holder is returned so that LoadingDone can move plate and text
// together.
gx::Node* layerArenaLoading::MakeBar(const char* picture, const gx::Size& size, const gx::Point& at,
                                     const std::string& text, const gx::Point& textAt, float shift,
                                     float delay) {
    gx::Node* bar = gx::Node::create();
    bar->setPosition(gx::Point(shift, 0));
    m_pGroup->addChild(bar, 3);
    gx::Sprite* plate = Picture(bar, picture, at);
    // The given size is used only when the picture is missing and the plate would have none.
    if (plate->getContentSize().width <= 0)
        plate->setContentSize(size);
    gx::Label* label = gx::Label::create(text, ZR_Default::s_FontNameNumber, 40);
    label->setColor(gx::Color3B(255, 255, 255));
    label->setPosition(textAt);
    bar->addChild(label);
    bar->runAction(gx::Sequence::createWithTwoActions(
        gx::DelayTime::create(delay),
        gx::EaseOut::create(gx::MoveBy::create(0.4f, gx::Point(-shift, 0)), 0.4f)));
    return bar;
}

// Brings in the four followers of each side, slots 1 to 4; slot 0 is the leader, who appears as a
// portrait in LoadingStart. The player's cards drop from y 537.5 to 422.5 and the opponent's rise
// from -537.5 to -422.5.
void layerArenaLoading::MovingSprite() {
    ZRGameData* data = ZRGameData::GetInst();
    for (int k = 0; k < 4; ++k) {
        ZRCardData* mine = data->GetCardDataBySlotNo(data->m_nCurDeck, k + 1);
        ZRCardData* theirs = g_ArenaBattleData.GetCardDataBySlotNo(k + 1);
        // Spaces the cards 117 apart around the middle: -174.5, -57.5, 59.5 and 176.5.
        const float x = k * 117.0f - 174.5f;
        for (int side = 0; side < 2; ++side) {
            ZRCardData* card = side == 0 ? mine : theirs;
            // An empty slot leaves a gap; the other cards keep their places.
            if (!card || card->card_sq == 0)
                continue;
            gx::Sprite* thumb = Picture(m_pGroup, ZRUTIL::GetResDir(2, card->card_img),
                                        gx::Point(x, side ? -537.5f : 537.5f), 2);
            m_Thumbs[side].push_back(thumb);
            thumb->runAction(gx::Sequence::createWithTwoActions(
                gx::DelayTime::create(0.5f + 0.1f * k),
                gx::MoveBy::create(0.05f, gx::Point(0, side ? 115.0f : -115.0f))));
        }
    }
    // The order matters to LoadingDone, which takes even bars as 644 wide and odd ones as 459.
    m_pBars[0] = MakeBar("p_battle/arena/arena_user_nickBG.png", gx::Size(644, 52), gx::Point(2, 342),
                         data->comment, gx::Point(-149, 342), -644, 0.4f);
    m_pBars[1] = MakeBar("p_battle/arena/arena_user_nickBG.png", gx::Size(459, 56), gx::Point(-90.5f, 288),
                         data->m_UserLocal.user_nick, gx::Point(-210.5f, 288), -459, 0.25f);
    m_pBars[2] = MakeBar("p_battle/arena/arena_enemy_nickBG.png", gx::Size(644, 52), gx::Point(-2, -338),
                         g_ArenaBattleData.m_strEnemyComment, gx::Point(152, -338), 644, 0.4f);
    m_pBars[3] = MakeBar("p_battle/arena/arena_enemy_nickBG.png", gx::Size(459, 56), gx::Point(90.5f, -284),
                         g_ArenaBattleData.m_strOpponentNick, gx::Point(213.5f, -284), 459, 0.25f);
    const gx::Size win = gx::Director::getInstance()->getWinSize();
    if (gx::LayerColor* flash = gx::LayerColor::create(gx::Color4B(255, 255, 255, 0))) {
        flash->setContentSize(win);
        // The group's origin is the window centre, while a colour layer is drawn from its lower
        // left corner, hence the half window back.
        flash->setPosition(gx::Point(-win.width / 2, -win.height / 2));
        m_pGroup->addChild(flash, 10);
        // Waits until the bars (0.8 s) and the last card (0.85 s) are in place, then flashes;
        // LoadingStart follows at 1.35 s.
        flash->runAction(
            gx::Sequence::create({gx::DelayTime::create(1.0f), gx::FadeIn::create(0.1f),
                                  gx::DelayTime::create(0.2f), gx::FadeOut::create(0.05f),
                                  gx::CallFunc::create(this, GX_CALL(layerArenaLoading::LoadingStart))}));
    }
}

void layerArenaLoading::LoadingStart() {
    SoundEffect::Player().PlaySE(kStartSound, false);
    ZRGameData* data = ZRGameData::GetInst();
    m_pPortraits[0] = Picture(m_pGroup, Portrait(data->GetCardDataBySlotNo(data->m_nCurDeck, 0)),
                              gx::Point(-228.5f, 33), 2);
    m_pPortraits[1] =
        Picture(m_pGroup, Portrait(g_ArenaBattleData.GetCardDataBySlotNo(0)), gx::Point(231.5f, -27), 2);
    m_pFire = Picture(m_pGroup, "", gx::Point(-6.5f, 66), 2);
    m_pFire->runAction(gx::RepeatForever::create(
        EffectUtil::Frames(0, "p_battle/animation/arena_loading/vsfire_%05d.png", 0, 15, 0.04f)));
    // The same picture is used twice: a black copy as the empty plate and, over it, a coloured one
    // that UpdateProgress uncovers from the bottom up.
    m_pDarkPlate = Picture(m_pGroup, "p_battle/arena/vsforloading.png", gx::Point(1.5f, 0), 2);
    m_pDarkPlate->setColor(gx::Color3B(0, 0, 0));
    m_pFillPlate = Picture(m_pGroup, "p_battle/arena/vsforloading.png", gx::Point(1.5f, -173), 2);
    // Anchored at its lower edge and set 173 down, half the plate height, so that it grows upwards
    // from the bottom of the dark plate. The rectangle below starts with no height and shows
    // nothing.
    m_pFillPlate->setAnchorPoint(gx::Point(0.5f, 0));
    m_pFillPlate->setTextureRect(gx::Rect(0, kPlateHeight, 397, 0));
    // Run as an action, so that the loading begins on a later tick and not inside the flash's own
    // callback.
    runAction(gx::Sequence::createWithTwoActions(
        gx::DelayTime::create(0.01f),
        gx::CallFunc::create(this, GX_CALL(layerArenaLoading::LoadingTextures))));
}

void layerArenaLoading::AddFile(const std::string& name) {
    m_ListA.push_back(name);
}

void layerArenaLoading::AddFile(const std::string& name, int) {
    m_ListB.push_back(name);
}

// Both ends are included: 1 to 16 queues sixteen names, and a last number below the first queues
// none.
void layerArenaLoading::AddFiles(const char* pattern, int first, int last) {
    for (int n = first; n <= last; ++n)
        AddFile(ZRUTIL::FillText(pattern, {n}));
}

void layerArenaLoading::AddFiles(const char* pattern, int first, int last, int format) {
    for (int n = first; n <= last; ++n)
        AddFile(ZRUTIL::FillText(pattern, {n}), format);
}

void layerArenaLoading::LoadingTextures() {
    // Every class on the field, the leaders' too: a leader's first attack must not wait for its frames.
    std::set<int> classes;
    ZRGameData* data = ZRGameData::GetInst();
    for (int slot = 0; slot < 5; ++slot) {
        if (ZRCardData* card = data->GetCardDataBySlotNo(data->m_nCurDeck, slot); card && card->card_sq)
            classes.insert(card->card_class_type);
        if (ZRCardData* card = g_ArenaBattleData.GetCardDataBySlotNo(slot); card && card->card_sq)
            classes.insert(card->card_class_type);
    }
    m_ListA.clear();
    m_ListB.clear();
    for (int cls : classes) {
        // A rider adds 30 files, an archer 35 and any other class the lancer's 27. With the five
        // single files below, riders and archers alone make a list A of 70; list B always has 9 +
        // 27 = 36.
        if (cls == CARDCLASS_RIDER) {
            AddFiles("p_battle/effect/attack/cavalry/cavalry_%02d.png", 1, 16);
            AddFiles("p_battle/effect/damage/cavalry/cavalry_damage_%02d.png", 1, 14);
        } else if (cls == CARDCLASS_ARCHER) {
            AddFiles("p_battle/effect/attack/archer/archer_%02d.png", 1, 15);
            AddFiles("p_battle/effect/damage/archer/archer_damage_%02d.png", 1, 20);
        } else {
            AddFiles("p_battle/effect/attack/lancer/lancer_%02d.png", 1, 14);
            AddFiles("p_battle/effect/damage/lancer/lancer_damage_%02d.png", 1, 13);
        }
    }
    AddFile("p_battle/arena/blackline.png");
    AddFile("p_battle/arena/light.png");
    AddFile("p_battle/arena/victory2.png");
    AddFile(ZRUTIL::GetResDir(12, "battle/arena/victory"));
    AddFile(ZRUTIL::GetResDir(12, "battle/arena/defeat"));
    AddFiles("p_battle/effect/moral_fire/sagi_%02d.png", 1, 9, kFormat4444);
    for (int n = 1; n <= 27; ++n)
        AddFile(ZRUTIL::GetResDir(12, ZRUTIL::FillText("animation/battle_start/battle_start_%02d", {n})),
                kFormat4444);
    // Makes room before the first request, so that this cannot drop any of the frames asked for
    // below.
    gx::TextureCache::getInstance()->removeUnusedTextures();
    m_nNext = 0;
    m_nLoaded = 0;
    LoadNext();
}

// Runs twice: from LoadingTextures with m_nNext at 0, then from CachingCallBack once list A has
// been counted in. With 70 and 36 files the first run asks for 0 to 69, and the second for 70 to
// 105.
void layerArenaLoading::LoadNext() {
    // List A in the default format, then list B in 16 bits; list B is asked
    // for only once list A is in, so the switch falls between the two.
    gx::TextureCache* cache = gx::TextureCache::getInstance();
    const size_t total = m_ListA.size() + m_ListB.size();
    if (m_nNext == m_ListA.size())
        cache->setDefaultPixelFormat(gx::PixelFormat::RGBA4444);
    const size_t end = m_nNext < m_ListA.size() ? m_ListA.size() : total;
    for (; m_nNext < end; ++m_nNext) {
        // m_nNext counts through both lists as one: with 70 files in list A, 70 is the first of
        // list B.
        const std::string& name =
            m_nNext < m_ListA.size() ? m_ListA[m_nNext] : m_ListB[m_nNext - m_ListA.size()];
        cache->addImageAsync(name, this, GX_CALLO(layerArenaLoading::CachingCallBack));
    }
    // Each answer resets the patience; a silent loader is given up on.
    unschedule(GX_TIMER(layerArenaLoading::LoadTimeout));
    // A repeat count of 0 makes it fire once, after the full delay.
    schedule(GX_TIMER(layerArenaLoading::LoadTimeout), kLoadPatience, 0, kLoadPatience);
}

// Counts the silent textures as answered, through the same path as real answers. If they were in
// list A, reaching its end calls LoadNext, which raises m_nNext inside this loop; list B is then
// counted off as well and the loop ends in LoadingDone.
void layerArenaLoading::LoadTimeout(float) {
    const int waited = static_cast<int>(m_nNext) - m_nLoaded;
    gx::log("layerArenaLoading: %d textures did not answer; going on without them", waited);
    while (m_nLoaded < static_cast<int>(m_nNext) && !m_bLoadDone)
        CachingCallBack(nullptr);
}

// Counts an answer whatever it brings, so that a texture that failed to load does not stop the
// progress. Answers arriving after the end are dropped by the flag.
void layerArenaLoading::CachingCallBack(gx::Ref* texture) {
    (void)texture;
    if (m_bLoadDone)
        return;
    const int total = static_cast<int>(m_ListA.size() + m_ListB.size());
    if (m_nLoaded >= total)
        return;
    ++m_nLoaded;
    UpdateProgress();
    // Both counters are compared so that list B is requested once: LoadNext moves m_nNext past the
    // end of list A.
    if (m_nLoaded == static_cast<int>(m_ListA.size()) && m_nNext == m_ListA.size()) {
        LoadNext();
    } else if (m_nLoaded == total) {
        m_bLoadDone = true;
        unschedule(GX_TIMER(layerArenaLoading::LoadTimeout));
        // Put back before the next stage, whose own pictures should not be made in 16 bits.
        gx::TextureCache::getInstance()->setDefaultPixelFormat(gx::PixelFormat::RGBA8888);
        LoadingDone();
    } else {
        unschedule(GX_TIMER(layerArenaLoading::LoadTimeout));
        schedule(GX_TIMER(layerArenaLoading::LoadTimeout), kLoadPatience, 0, kLoadPatience);
    }
}

// Shows the share of answers in three ways. At 53 of 106, x is 0.5: the fill shows the lower 173
// of the plate, the background turns to (255, 204, 127), and each portrait has drifted 0.2 per
// answer, 10.6 in all.
void layerArenaLoading::UpdateProgress() {
    const int total = static_cast<int>(m_ListA.size() + m_ListB.size());
    const float x = total > 0 ? static_cast<float>(m_nLoaded) / static_cast<float>(total) : 1.0f;
    if (m_pFillPlate)
        m_pFillPlate->setTextureRect(gx::Rect(0, kPlateHeight - kPlateHeight * x, 397, kPlateHeight * x));
    if (m_pBackground)
        m_pBackground->setColor(
            gx::Color3B(255, static_cast<uint8_t>(255 - 102 * x), static_cast<uint8_t>(255 - 255 * x)));
    if (m_pPortraits[0])
        m_pPortraits[0]->setPositionY(m_pPortraits[0]->getPositionY() - 0.2f);
    if (m_pPortraits[1])
        m_pPortraits[1]->setPositionY(m_pPortraits[1]->getPositionY() + 0.2f);
}

void layerArenaLoading::LoadingDone() {
    if (m_pDarkPlate)
        m_pDarkPlate->setVisible(false);
    for (const char* effect : {"explosion 3", "arenabackfire2"})
        if (gx::ParticleSystem* p = gx::ParticleSystem::create(ZRUTIL::GetResDir(26, effect)))
            m_pGroup->addChild(p, 1);
    // Makes a new sequence for each call, since one action object cannot run on two sprites at
    // once. Growth takes 0.7 s, and the fade of no length then hides the sprite.
    auto burst = [] {
        return gx::Sequence::create(
            {gx::ScaleTo::create(0.6f, 1.5f), gx::ScaleTo::create(0.1f, 10.0f), gx::FadeOut::create(0.0f)});
    };
    if (m_pFillPlate) {
        // Now anchored at its middle so that it grows evenly to all sides; raising it by 173 makes
        // up for the new anchor and the full plate does not jump.
        m_pFillPlate->setAnchorPoint(gx::Point(0.5f, 0.5f));
        m_pFillPlate->setPositionY(m_pFillPlate->getPositionY() + 173);
        m_pFillPlate->runAction(burst());
    }
    if (m_pFire)
        m_pFire->runAction(burst());
    for (gx::Sprite* portrait : m_pPortraits)
        if (portrait)
            portrait->runAction(gx::MoveBy::create(0.2f, gx::Point(0, -800)));
    for (int i = 0; i < 4; ++i)
        if (m_pBars[i])
            m_pBars[i]->runAction(gx::MoveBy::create(0.1f, gx::Point(i % 2 == 0 ? -644.0f : -459.0f, 0)));
    // The reverse of the entrance in MovingSprite: each card goes back the 115 it came.
    for (int side = 0; side < 2; ++side)
        for (gx::Sprite* thumb : m_Thumbs[side])
            thumb->runAction(gx::MoveBy::create(0.1f, gx::Point(0, side ? -115.0f : 115.0f)));
    SoundEffect::Player().PlaySE(kBurstSound, false);
    const gx::Size win = gx::Director::getInstance()->getWinSize();
    if (gx::LayerColor* black = gx::LayerColor::create(gx::Color4B(0, 0, 0, 0))) {
        black->setContentSize(win);
        black->setPosition(gx::Point(-win.width / 2, -win.height / 2));
        m_pGroup->addChild(black, 20);
        // The curtain starts at 0.8 s, after the 0.7 s burst, and the battle is called at 2 s.
        // Without a curtain the else branch goes on at once, so the battle still comes.
        black->runAction(gx::Sequence::create(
            {gx::DelayTime::create(0.8f), gx::FadeIn::create(0.4f), gx::DelayTime::create(0.8f),
             gx::CallFunc::create(this, GX_CALL(layerArenaLoading::GotoBattleScene))}));
    } else {
        GotoBattleScene();
    }
}

void layerArenaLoading::GotoBattleScene() {
    // The server charged the list battle's point and said so; only without its count is it charged here.
    if (m_eKind == EARENA_BATTLE_KIND_LIST && !g_ArenaBattleData.m_bBPFromServer) {
        ZRGameData* data = ZRGameData::GetInst();
        // Never goes below zero: 3000 becomes 1800, and 1000 becomes 0.
        data->mem_bp = std::max(0, data->GetBP() - 1200);
    }
    runAction(gx::Sequence::createWithTwoActions(
        gx::DelayTime::create(0.6f), gx::CallFunc::create(this, GX_CALL(layerArenaLoading::RunCallBack))));
}

void layerArenaLoading::RunCallBack() {
    // The callback or the removal below may drop the last reference to this screen while the
    // method still runs.
    gx::RefGuard guard(this);
    gx::FiniteTimeAction* call = m_pCallback;
    // Cleared first, so that a cleanup set off by the callback cannot release the action in use;
    // the local pointer now owns that reference until the release below.
    m_pCallback = nullptr;
    // A plain call is executed on the spot. Any other action runs on the parent, because this
    // screen is removed right afterwards and its own actions would stop with it.
    if (auto* direct = dynamic_cast<gx::CallFunc*>(call))
        direct->execute();
    else if (call && getParent())
        getParent()->runAction(call);
    GX_SAFE_RELEASE(call);
    removeFromParent();
}
