/*
 * Offers the player a way on after a lost battle: pay and continue, retreat, or leave for a page
 * of the hub. A paid continue runs from RetryButton through a question box to Send_StoryContinue,
 * and its reply passes finish_StoryContinue, ProcessJSON and PostProcessNetwork before
 * ContinueBattle picks the field or the boss battle by m_eDefeatKind. The tutorial goes from
 * RetryButton straight to ContinueBattle. Retreat and the shortcuts end in GoToHub, which sets the
 * start pages before it replaces the scene. m_bContinued and IsRequesting keep a continue from
 * being started twice.
 */
#include "story/RetryLayer.h"

#include "SoundBgm.h"
#include "SoundEffect.h"
#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "battle/BattleMsgBoxLayer.h"
#include "battle/CloseDoorsAnim.h"
#include "battle/CutInUtil.h"
#include "battle/StoryBattleData.h"
#include "battle/StoryBattleScene.h"
#include "battle/ZakoBattleLayer.h"
#include "data/ZRGameData.h"
#include "network/ZRFormBody.h"
#include "story/StoryScreenPlace.h"
#include "town/gsSelectOffice.h"
#include "town/layerCountryStreet.h"
#include "town/layerTownSelect.h"
#include "town/objInfoUser.h"
#include "town/objMainButton5.h"
#include "tutorial/layerTutoMgr.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZR_Default.h"
#include "ui/layerMsgBox.h"

#include "gx/actions/CallFunc.h"
#include "gx/core/Create.h"
#include "gx/core/Log.h"
#include "gx/core/Scheduler.h"
#include "gx/scene/Director.h"
#include "gx/scene/LayerColor.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Scene.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <algorithm>

namespace {

constexpr int kTextContinue = 1095;
constexpr int kTextRetreat = 1038;
constexpr int kTextTitle = 1136;
constexpr int kTextTutorial = 3170;
const gx::Color3B kRed(255, 0, 0);

struct Shortcut {
    float y;
    int title;
    int description;
    const char* name;
    gx::ControlFn handler;
};

// Listed from top to bottom, 130 apart for plates 120 high. The y values count inside the group
// node, which sits 60 below the centre, so 219 appears at 159. Fewer entries than kShortcutCount
// would still compile and leave zeroed rows without a handler.
const Shortcut kShortcuts[RetryLayer::kShortcutCount] = {
    {219, 1137, 1138, "btn.retry.gacha", GX_CONTROL(RetryLayer::BtnGoSelectGacha)},
    {89, 1139, 1140, "btn.retry.hpup", GX_CONTROL(RetryLayer::BtnGoHpUp)},
    {-41, 1141, 1142, "btn.retry.powerup", GX_CONTROL(RetryLayer::BtnGoPowerUp)},
    {-171, 1143, 1144, "btn.retry.treasure", GX_CONTROL(RetryLayer::BtnGoMakeTreasure)},
};

// A picture that cannot be loaded is left out, and the rest of the layer is built without it.
void Picture(gx::Node* parent, const char* name, const gx::Point& at) {
    if (gx::Sprite* sprite = CutInUtil::Picture(ZRUTIL::GetResDir(11, name))) {
        sprite->setPosition(at);
        parent->addChild(sprite);
    }
}

// The result is null when the button cannot be made, so callers test it before adding a handler.
gx::ControlButton* Button(gx::Node* parent, const char* image, const gx::Size& size, int textId,
                          const gx::Point& at, const char* name) {
    gx::ControlButton* button = ZR_Default::MakeScale9CButton(parent, ZRUTIL::GetResDir(11, image).c_str(),
                                                              size, textId, at, ZRTextStyle{});
    if (button)
        button->setName(name);
    return button;
}

} // namespace

RetryLayer* RetryLayer::create() {
    return gx::initialised(new RetryLayer());
}

bool RetryLayer::init() {
    if (!ZRLayer::init())
        return false;
    setContentSize(gx::Size());
    Init_Controls();
    setTouchEnabled(true);
    return true;
}

void RetryLayer::onEnter() {
    ZRLayer::onEnter();
    // Done on entering because init runs inside create, before the layer has a parent.
    StoryScreenPlace::AtWindowCentre(this);
}

bool RetryLayer::onTouchBegan(gx::Touch*) {
    return true;
}

void RetryLayer::Init_Controls() {
    const gx::Size win = gx::Director::getInstance()->getWinSize();
    if (gx::Sprite* back = CutInUtil::Picture(ZRUTIL::GetResDir(0, "p_battle/common/bg_003.png"))) {
        back->setPosition(0, -63);
        addChild(back);
    }
    // The children count from the window's centre, so the dim layer starts half a window to the
    // left and below: for 640 x 960 at (-320, -480).
    if (gx::LayerColor* dim = gx::LayerColor::create(gx::Color4B(0, 0, 0, 150), win.width, win.height)) {
        dim->setPosition(-win.width / 2, -win.height / 2);
        addChild(dim);
    }
    m_pTopBar = objInfoUser::Create(gx::Point(0, 412), 1);
    // Kept as a member because ProcessJSON refreshes the gold shown in it after a paid continue.
    if (m_pTopBar) {
        addChild(m_pTopBar, 1);
        m_pTopBar->EnableTopBtn(false);
    }
    if (gx::Scale9Sprite* panel = gx::Scale9Sprite::create(ZRUTIL::GetResDir(11, "popup_002"))) {
        panel->setPreferredSize(gx::Size(520, 715));
        panel->setPosition(0, -15.5f);
        addChild(panel);
    }
    Picture(this, "popup_005", gx::Point(-149.5f, 309.5f));
    Picture(this, "popup_006", gx::Point(150.5f, 309.5f));

    m_pContinueButton = Button(this, "button 005", gx::Size(179, 69), kTextContinue,
                               gx::Point(-117.5f, -293.5f), "btn.retry.continue");
    if (m_pContinueButton)
        m_pContinueButton->addHandler(this, GX_CONTROL(RetryLayer::RetryButton), gx::ControlEvent::TouchDown);
    if (gx::Scale9Sprite* plate = gx::Scale9Sprite::create(ZRUTIL::GetResDir(11, "box_010"))) {
        plate->setPreferredSize(gx::Size(109, 44));
        plate->setPosition(-36.5f, -259);
        addChild(plate);
    }
    if (gx::Sprite* gold = CutInUtil::Picture(ZRUTIL::GetResDir(11, "icon_079"))) {
        // Each axis is scaled on its own to reach 38 x 41 whatever the picture's size; a picture
        // 76 wide gets 0.5 across. The lower bound of 1 keeps an empty size from being divided by.
        gold->setScaleX(38 / std::max(1.0f, gold->getContentSize().width));
        gold->setScaleY(41 / std::max(1.0f, gold->getContentSize().height));
        gold->setPosition(-69, -257.5f);
        addChild(gold);
    }
    Defaults::MakeLabelTTF(this, ("X " + std::to_string(kContinuePrice)).c_str(), ZRTextStyle{},
                           gx::Point(-21.5f, -258), 1);
    // Its handler is added at the end of the method, past the tutorial's return, so in the
    // tutorial the button is shown but does nothing.
    m_pRetreatButton = Button(this, "button 006", gx::Size(179, 69), kTextRetreat, gx::Point(116.5f, -292.5f),
                              "btn.retry.retreat");

    gx::Node* group = Defaults::MakeNodeFrame(this, gx::Point(0, -60));
    // The tutorial fills the group with a picture and one text in place of the shortcuts. The
    // early return also skips the title, and m_pShortcut is not filled.
    if (g_pLayerTutoMgr) {
        Picture(group, "nc_sd2_7", gx::Point(0, 218));
        Defaults::MakeLabelTTF(group, kTextTutorial, ZRTextStyle{}, gx::Point(0, 60));
        return;
    }
    Defaults::MakeLabelTTF(this, kTextTitle, ZRTextStyle{}, gx::Point(0.5f, 309.5f), 1);
    Init_Shortcuts(group);
    if (m_pRetreatButton)
        m_pRetreatButton->addHandler(this, GX_CONTROL(RetryLayer::RetreatButton),
                                     gx::ControlEvent::TouchDown);
}

void RetryLayer::Init_Shortcuts(gx::Node* group) {
    for (int i = 0; i < kShortcutCount; ++i) {
        const Shortcut& s = kShortcuts[i];
        // Text 0 because the plate gets two labels of its own below: the title 25 above its middle
        // and the description 25 under it, both 390 wide to stay inside the 402 of the plate.
        m_pShortcut[i] = Button(group, "aframe_005", gx::Size(402, 120), 0, gx::Point(0, s.y), s.name);
        if (m_pShortcut[i])
            m_pShortcut[i]->addHandler(this, s.handler, gx::ControlEvent::TouchDown);
        Defaults::MakeLabelTTF(group, s.title, ZRTextStyle{}, gx::Point(0, s.y + 25), gx::Size(390, 0));
        Defaults::MakeLabelTTF(group, s.description, ZRTextStyle{.size = 22}, gx::Point(0, s.y - 25),
                               gx::Size(390, 0));
    }
}

// ---- Continue ----

void RetryLayer::RetryButton(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(1, false);
    // Once a continue has been granted or a request is on its way, a press makes its sound and
    // nothing more.
    if (m_bContinued || IsRequesting())
        return;
    // The tutorial continues without a price or a request. It skips Send_StoryContinue and
    // PostProcessNetwork, so the flag and the buttons are set here.
    if (g_pLayerTutoMgr) {
        m_bContinued = true;
        DisableAllButtons();
        ContinueBattle();
        return;
    }
    const ZRGameData* data = ZRGameData::GetInst();
    // Both kinds of gold pay for the continue. The first is widened before the addition, so two
    // large balances cannot overflow an int.
    const long long gold = static_cast<long long>(data->mem_gold) + data->mem_bonus_gold;
    // Gold equal to the price is enough. Below it the message names the missing amount, the price
    // less the total, and no request is made.
    if (gold < kContinuePrice) {
        BattleMsgBoxLayer* box = BattleMsgBoxLayer::create(BattleMsgBoxType_OK, true);
        gx::Scene* scene = gx::Director::getInstance()->getRunningScene();
        if (!box || !scene)
            return;
        box->SetTitleWithColor(ZRUI::DisplayText(3554).c_str(), gx::Color3B::white());
        box->SetMessageWithColor(ZRUTIL::FillText(ZRUI::DisplayText(3630), {kContinuePrice - gold}).c_str(),
                                 kRed);
        scene->addChild(box, kBoxZ);
        return;
    }
    // The shared box stands at the window centre of the running scene.
    layerMsgBox* box = layerMsgBox::sharedlayerMsgBox();
    if (!box)
        return;
    // The question shows the player's total gold, not the price. Nothing is sent until the box's
    // event calls Send_StoryContinue.
    box->Init(ELAYER_MSG_BOX_TYPE_YESNO_NOW, ZRUI::DisplayText(18).c_str(),
              ZRUTIL::FillText(ZRUI::DisplayTextLF(1060), {gold}).c_str(), ZRUI::DisplayText(205).c_str(),
              ZRUI::DisplayText(1056).c_str());
    box->SetEvent(this, gx::ControlEvent::TouchDown, GX_CONTROL(RetryLayer::Send_StoryContinue));
}

void RetryLayer::Send_StoryContinue(gx::Ref*, unsigned) {
    // Tested again because the box stood open after RetryButton's own test, and its event might
    // arrive more than once.
    if (m_bContinued || IsRequesting())
        return;
    const StoryBattleData& b = g_StoryBattleData;
    ZRFormBody body;
    // A PvP boss battle is named by its battle number, any other kind by chapter and section; the
    // body holds one form or the other.
    if (b.m_eBattleKind == ESTORY_BATTLE_KIND_PVP_BOSS)
        body.add("fm_batno", b.m_nPvPBattleNo);
    else
        body.add("fm_chapno", b.m_ChapterData.chap_no).add("fm_sectno", b.m_SectionData.sect_no);
    // The buttons go off before the send, so that whatever switches them on after a failure has
    // the last word.
    DisableAllButtons();
    if (!SendRequest(kContinuePath, body, GX_CALLO(RetryLayer::finish_StoryContinue)))
        EnableAllButtons();
}

void RetryLayer::finish_StoryContinue(gx::Ref* sender) {
    const ZRReply reply = TakeReply(sender, EREPLY_RESULT_ONE);
    // Without an accepted reply the balances and the continue counter stay untouched, and the
    // player can press again.
    if (!reply) {
        PostProcessNetwork(0);
        return;
    }
    ProcessJSON(reply);
    PostProcessNetwork(1);
}

void RetryLayer::ProcessJSON(const ZRReply& reply) {
    ZRGameData* data = ZRGameData::GetInst();
    int gold = 0;
    int bonus = 0;
    // The server took the price: its balances are the player's. A reply
    // without them leaves the old ones until the next login brings them.
    if (reply.Read("mem_gold", gold) && reply.Read("mem_bonus_gold", bonus)) {
        data->mem_gold = gold;
        data->mem_bonus_gold = bonus;
    } else {
        gx::log("RetryLayer: the continue reply has no balances");
    }
    // Counted even when the balances are missing, because the reply was already accepted as a
    // granted continue.
    ++g_StoryBattleData.m_nContinueCount;
    if (m_pTopBar)
        m_pTopBar->UpdateGold();
}

void RetryLayer::PostProcessNetwork(int result) {
    if (result == 1) {
        // Set before ContinueBattle, which may remove this layer. While the doors are closing, the
        // flag also makes RetryButton and RetreatButton refuse a press.
        m_bContinued = true;
        ContinueBattle();
        return;
    }
    EnableAllButtons();
}

void RetryLayer::RequestDropped() {
    // The buttons were switched off in Send_StoryContinue; with the request dropped they have to
    // work again.
    EnableAllButtons();
}

void RetryLayer::ContinueBattle() {
    // 1 goes back to the field battle and 2 to the boss battle; any other value is only logged.
    switch (g_StoryBattleData.m_eDefeatKind) {
    case 1:
        ContinueZakoBattle();
        break;
    case 2:
        // With the doors, ContinueBossBattle waits for their call-back. If they cannot be made it
        // runs at once, so the battle goes on without the animation.
        if (CloseDoorsAnim* doors =
                CloseDoorsAnim::Create(gx::CallFunc::create(this, GX_CALL(RetryLayer::ContinueBossBattle))))
            addChild(doors, 10);
        else
            ContinueBossBattle();
        // Uses no member of the layer, which may already be gone here when there were no doors.
        SoundBgm::Player().DefRun(2, true);
        break;
    default:
        gx::log("RetryLayer: no battle to go on with (defeat kind %d)", g_StoryBattleData.m_eDefeatKind);
        break;
    }
}

void RetryLayer::ContinueZakoBattle() {
    // ContinueBattle or the removal may release the layer while this method is still running.
    gx::RefGuard keep(this);
    StoryBattleScene* battle = StoryBattleScene::GetRunningBattle();
    // Either lookup can come back null. The loss is logged, and the layer is still removed so that
    // it does not stay on the screen taking touches.
    ZakoBattleLayer* field = battle ? battle->GetZakoBattleLayer() : nullptr;
    if (field)
        field->ContinueBattle();
    else
        gx::log("RetryLayer: the field battle is gone");
    removeFromParentAndCleanup(true);
    SoundBgm::Player().DefRun(1, true);
}

void RetryLayer::ContinueBossBattle() {
    gx::RefGuard keep(this);
    StoryBattleData& b = g_StoryBattleData;
    // The party comes back whole; the bosses keep what they lost.
    for (int slot = 0; slot <= EBATTLE_CARD_ALLY; ++slot)
        if (ZRCard* card = b.GetBattleCard(slot))
            card->ResetActiveHP();
    // Set, like the cards' HP, before the change to the boss battle, so that the shared data is
    // ready when that battle starts.
    b.m_nMoral = kFullMoral;
    if (!StoryBattleScene::GoToBossBattle(gx::Director::getInstance()->getRunningScene()))
        gx::log("RetryLayer: no boss battle to go on with");
    removeFromParentAndCleanup(true);
}

// ---- Retreat and shortcuts ----

void RetryLayer::RetreatButton(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(1, false);
    // Giving up must not cross a continue that is under way or already granted.
    if (m_bContinued || IsRequesting())
        return;
    Popup_WarningRetreat();
}

void RetryLayer::Popup_WarningRetreat() {
    BattleMsgBoxLayer* box = BattleMsgBoxLayer::create(BattleMsgBoxType_YesNo, false);
    // If the box cannot be made nothing happens; the player does not retreat without having been
    // asked.
    if (!box)
        return;
    box->SetTitleAndMessage(ZRUI::DisplayText(3555).c_str(), ZRUI::DisplayTextLF(3634).c_str(),
                            ZRUI::DisplayTextLF(3635).c_str());
    box->SetYesButtonHandler(this, GX_CONTROL(RetryLayer::RetreatOK));
    // A child of this layer, so it goes away together with it.
    addChild(box, kBoxZ);
}

void RetryLayer::RetreatOK(gx::Ref*, unsigned) {
    StoryBattleData& b = g_StoryBattleData;
    const bool pvp = b.m_eBattleKind == ESTORY_BATTLE_KIND_PVP_BOSS;
    // A battle given up does not bring the boss list back.
    b.m_bBackToPvPList = false;
    // A PvP boss battle leads back to the arena page, every other kind to the story page.
    GoToHub(pvp ? ESELECT_OFFICE_LAYER_ARENA : ESELECT_OFFICE_LAYER_STORY);
}

void RetryLayer::BtnGoSelectGacha(gx::Ref*, unsigned) {
    GoToHub(ESELECT_OFFICE_LAYER_RECRUIT);
    // Looked up after GoToHub, because the button to select belongs to the new hub's bar. Both
    // pointers are tested since the hub may not have been made.
    if (gsSelectOffice* hub = g_pSelectOffice)
        if (objMainButton5* bar = hub->GetObjMainButton5())
            bar->SelectBtn(EOBJ_BUTTON5_RECRUIT);
}

void RetryLayer::BtnGoHpUp(gx::Ref*, unsigned) {
    GoToHub(ESELECT_OFFICE_LAYER_STREET, ELAYER_NAME_STREET_HP_UP, 4);
}

void RetryLayer::BtnGoPowerUp(gx::Ref*, unsigned) {
    GoToHub(ESELECT_OFFICE_LAYER_STREET, ELAYER_NAME_STREET_GENERAL_LIST_MODE5, 4);
}

void RetryLayer::BtnGoMakeTreasure(gx::Ref*, unsigned) {
    // The last argument is 0, a real page index: GoToHub stores it, whereas a negative value would
    // leave the old index in place.
    GoToHub(ESELECT_OFFICE_LAYER_STREET, ELAYER_NAME_STREET_MAKE_TREASURE, 0);
}

void RetryLayer::GoToHub(int startLayer, int streetPage, int townPage) {
    gx::Director* director = gx::Director::getInstance();
    // The scheduler outlives the scene, so a time scale changed during the battle would carry over
    // into the hub.
    director->getScheduler()->setTimeScale(1.0f);
    // The start pages are statics and are written before gsSelectOffice::scene(), so that the hub
    // can find them while it is being made. Negative page arguments keep the values already
    // stored.
    gsSelectOffice::s_eStartLayerName = startLayer;
    if (townPage >= 0)
        layerTownSelect::s_nPageIndex = townPage;
    if (streetPage >= 0)
        layerCountryStreet::s_eStartLayerName = streetPage;
    // If there is no hub, the present scene stays and the failure is logged; the start pages set
    // above remain changed.
    if (gx::Scene* hub = gsSelectOffice::scene())
        director->replaceScene(hub);
    else
        gx::log("RetryLayer: the hub cannot be made");
}

void RetryLayer::EnableAllButtons() {
    // Covers Continue and Retreat, the same pair as DisableAllButtons, so the two calls undo each
    // other. Either button may be null if it could not be made.
    for (gx::ControlButton* button : {m_pContinueButton, m_pRetreatButton})
        if (button)
            button->setEnabled(true);
}

void RetryLayer::DisableAllButtons() {
    for (gx::ControlButton* button : {m_pContinueButton, m_pRetreatButton})
        if (button)
            button->setEnabled(false);
}
