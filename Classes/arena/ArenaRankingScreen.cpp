/*
 * Runs the arena ranking page: world and friend rankings, each as top ranks or ranks around the
 * player, and a reward tab. A tab or toggle press goes through ShowCurrentList, which shows what
 * is loaded or calls RequestRanking; the reply ends in FileRanking, which makes the list on first
 * need and files the rows. Rewards take a like path from SetVisibleFromReward to
 * finish_CreateReward. m_nTab, m_eRankingType and m_pDetail say what should be visible, and
 * replies read them on arrival because the player may have moved on meanwhile. StartFriendBattle
 * leaves the page for a battle scene.
 */
#include "arena/ArenaRankingScreen.h"

#include "RVP.h"
#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "arena/ArenaBattleData.h"
#include "arena/ArenaBattleScene.h"
#include "arena/ArenaHubBars.h"
#include "arena/listArenaRanking.h"
#include "arena/listArenaReward.h"
#include "data/ZRGameData.h"
#include "network/ZRFormBody.h"
#include "town/gsSelectOffice.h"
#include "ui/CardDetailLayer.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZRCellParts.h"
#include "ui/ZR_Default.h"

#include "gx/core/Log.h"
#include "gx/scene/Director.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <cjson/cJSON.h>

namespace {

const gx::Size kViewSize(608, 834);
const gx::Size kRowSize(608, 124);
constexpr float kViewX = 0;
constexpr float kViewY = -60;
constexpr float kTabX[ArenaRankingScreen::TAB_COUNT] = {-214, -2, 210};
// Each label sits half a point left of its button, in the same tab order.
constexpr float kLabelX[ArenaRankingScreen::TAB_COUNT] = {-214.5f, -2.5f, 209.5f};
constexpr const char* kTabPictures[ArenaRankingScreen::TAB_COUNT] = {"arbtn_003", "arbtn_002", "arbtn_001"};
constexpr int kTabTexts[ArenaRankingScreen::TAB_COUNT] = {1620, 1621, 1622};
// The covers' x over the two unselected tabs, by the selected one.
constexpr float kCoverX[ArenaRankingScreen::TAB_COUNT][2] = {{-2, 210}, {-214, 210}, {-214, -2}};
const gx::Color3B kSelected(255, 255, 255);
const gx::Color3B kUnselected(71, 71, 71);

std::string Common(const char* name) {
    return ZRUTIL::GetResDir(11, name);
}

// A list of a reply ends at its first element without members.
bool Empty(const ZRReply& element) {
    // True for an absent element and for one with no child, such as {}.
    return !element || !element.Json()->child;
}

EARENA_RANKING_KIND KindOf(int tab) {
    // Any tab but the friends' counts as the world; the callers pass only the two ranking tabs.
    return tab == ArenaRankingScreen::TAB_FRIENDS ? EARENA_RANKING_KIND_FRIENDS : EARENA_RANKING_KIND_WORLD;
}

} // namespace

ArenaRankingScreen::~ArenaRankingScreen() {
    // Each list made by FileRanking holds the one reference from its new; a tab that never got a
    // reply has a null entry.
    for (listArenaRanking*& list : m_pList)
        if (list) {
            list->release();
            list = nullptr;
        }
    if (m_pReward)
        m_pReward->release();
}

bool ArenaRankingScreen::init() {
    if (!ZRLayer::init())
        return false;
    // Matched by the call in onExit.
    ArenaHubBars::Enable(false);
    const gx::Point centre = RVP::GetGameCenter();

    // The background and the back button are in this frame, the tabs and the toggle in
    // m_pTabFrame, so a detail card has to hide both.
    m_pContent = Defaults::MakeNodeFrame(this, centre);
    Defaults::MakeSprite(m_pContent, Common("bg_001").c_str(), gx::Point(0, 0));
    if (gx::Sprite* bar = Defaults::MakeSprite(m_pContent, Common("bar 006").c_str(), gx::Point(0, 445))) {
        Defaults::MakeSprite(bar, ZRUTIL::GetResDir(12, m_Board.title).c_str(), gx::Point(317, 36));
        Defaults::MakeSprite(bar, Common("button 003").c_str(), gx::Point(56, 36));
    }
    m_pBack = ZR_Default::MakeScale9CButton(m_pContent, ZRUTIL::GetResDir(12, "button 004").c_str(),
                                            gx::Size(81, 44), 0, gx::Point(-260, 445), ZRTextStyle{});
    if (m_pBack) {
        m_pBack->setName("BtnRankingBack");
        m_pBack->addHandler(this, GX_CONTROL(ArenaRankingScreen::BtnBack), gx::ControlEvent::TouchDown);
    }

    m_pTabFrame = Defaults::MakeNodeFrame(this, centre, 1);
    m_pToggle = ZR_Default::MakeScale9CButton(m_pTabFrame, Common("button 002").c_str(), gx::Size(131, 53),
                                              kShowAroundMeText, gx::Point(245.5f, 445),
                                              {.size = 36, .colour = gx::Color3B(80, 16, 5)});
    if (m_pToggle)
        m_pToggle->addHandler(this, GX_CONTROL(ArenaRankingScreen::BtnRank), gx::ControlEvent::TouchDown);
    for (int tab = 0; tab < TAB_COUNT; ++tab) {
        gx::ControlButton* button =
            ZR_Default::MakeScale9CButton(m_pTabFrame, Common(kTabPictures[tab]).c_str(), gx::Size(212, 54),
                                          0, gx::Point(kTabX[tab], 385), {.size = 36}, kTabPriority);
        if (button) {
            button->setZoomOnTouchDown(false);
            // The tag carries the tab's number to BtnTap, which lets one handler serve all the
            // tabs.
            button->setTag(tab);
            button->addHandler(this, GX_CONTROL(ArenaRankingScreen::BtnTap), gx::ControlEvent::TouchDown);
        }
        m_pTabButtons[tab] = button;
    }
    for (int i = 0; i < 2; ++i)
        m_pCovers[i] = ZRCellParts::MakePicture(m_pTabFrame, Common("arbtn_005"),
                                                gx::Point(kCoverX[TAB_WORLD][i], 383), gx::Size());
    for (int tab = 0; tab < TAB_COUNT; ++tab)
        m_pTabLabels[tab] = Defaults::MakeLabelTTF(m_pTabFrame, kTabTexts[tab], {.size = 36},
                                                   gx::Point(kLabelX[tab], 385.5f));
    ChangeLabelColor(TAB_WORLD);
    // The first ranking is asked for here; its list and table do not exist until the reply is
    // filed.
    RequestWorldRanking(m_eRankingType);
    return true;
}

void ArenaRankingScreen::onExit() {
    ArenaHubBars::Enable(true);
    ZRLayer::onExit();
}

// --- the rankings -------------------------------------------------------------

void ArenaRankingScreen::RequestWorldRanking(EARENA_RANKING_TYPE type) {
    RequestRanking(TAB_WORLD, type);
}

void ArenaRankingScreen::RequestFriendRanking(EARENA_RANKING_TYPE type) {
    RequestRanking(TAB_FRIENDS, type);
}

void ArenaRankingScreen::RequestRanking(int tab, EARENA_RANKING_TYPE type) {
    const listArenaRanking* list = GetList(tab);
    // Nothing is asked for twice: rows already there or the loaded mark are enough. The mark
    // matters for a ranking that came back empty, which has no rows to count.
    if (list && (list->getCount(type) > 0 || list->IsLoaded(type)))
        return;
    const gx::ObjectFn finish = tab == TAB_FRIENDS ? GX_CALLO(ArenaRankingScreen::finish_CreateFriendRanking)
                                                   : GX_CALLO(ArenaRankingScreen::finish_CreateWorldRanking);
    // The second path of each pair is for the top ranks, the first for the ranks around the
    // player.
    const int slot = type == EARENA_RANKING_TYPE_TOP ? 1 : 0;
    // When the request is not sent, the noted type must stay as it was, since a reply still to
    // come would be filed under it.
    if (!SendRequest(m_Board.paths[tab][slot], {}, finish))
        return;
    m_nAskedTab = tab;
    // Read back by FileRanking, as the reply is not asked which type it holds.
    m_eAskedType = type;
}

void ArenaRankingScreen::finish_CreateWorldRanking(gx::Ref* sender) {
    FileRanking(sender, TAB_WORLD);
}

void ArenaRankingScreen::finish_CreateFriendRanking(gx::Ref* sender) {
    FileRanking(sender, TAB_FRIENDS);
}

void ArenaRankingScreen::FileRanking(gx::Ref* sender, int tab) {
    const ZRReply reply = TakeReply(sender, EREPLY_RESULT_ONE);
    if (!reply)
        return; // its box is up; nothing is marked loaded, so it is asked for again
    // The rows belong to the list and type that were asked for, whatever shows now.
    const EARENA_RANKING_TYPE type = m_eAskedType;
    // A reference to the tab's slot, so a list made below is stored in m_pList at once.
    listArenaRanking*& list = m_pList[tab];
    // Remembered before the list is made, because the table is created further down, after the
    // rows are in.
    const bool first = !list;
    if (first)
        list = new listArenaRanking(this, m_Board.kind, KindOf(tab));
    const std::string& own = ZRGameData::GetInst()->m_UserLocal.user_udid;
    for (const ZRReply element : reply.List("ranking_data")) {
        if (Empty(element))
            break;
        list->Add(type, new ST_ArenaRanking(element, m_Board.kind, KindOf(tab), m_Board.scoreKey, own));
    }
    // Marked even when the reply had no rows, so that an empty ranking is not asked for again.
    list->SetLoaded(type);
    if (first)
        list->CreateTableView(this, kViewX, kViewY, kViewSize, kRowSize);
    // The toggle may have changed since the request, so the list is set to the type now chosen;
    // the flag is true only if the new rows are of that type.
    list->ChangeRankingType(m_eRankingType, type == m_eRankingType);
    // A reply that arrives after a change of tab, or under an open card, fills its list without
    // showing it.
    list->SetVisible(m_nTab == tab && !m_pDetail);
    // Catches a toggle pressed while the request was out. If the top ranks were asked for and the
    // player then chose the ranks around them, the top rows are filed first and the other type is
    // requested here.
    if (m_nTab == tab && !list->IsLoaded(m_eRankingType))
        RequestRanking(tab, m_eRankingType);
}

void ArenaRankingScreen::ShowCurrentList() {
    if (listArenaRanking* list = CurrentList()) {
        list->SetVisible(true);
        list->ChangeRankingType(m_eRankingType);
        // A list that lacks this type, or a tab with no list yet, falls through to the request.
        if (list->IsLoaded(m_eRankingType))
            return;
    }
    RequestRanking(m_nTab, m_eRankingType);
}

// --- tabs and the toggle ------------------------------------------------------

void ArenaRankingScreen::ChangeLabelColor(int tab) {
    for (int t = 0; t < TAB_COUNT; ++t)
        if (m_pTabLabels[t])
            m_pTabLabels[t]->setColor(t == tab ? kSelected : kUnselected);
}

void ArenaRankingScreen::SelectTab(int tab) {
    // Pressing the selected tab changes nothing, and a number outside the tabs is refused before
    // it can index the arrays below.
    if (tab == m_nTab || tab < 0 || tab >= TAB_COUNT)
        return;
    m_nTab = tab;
    ChangeLabelColor(tab);
    // The covers go over the two tabs not chosen: for tab 1 they stand at -214 and 210, the places
    // of tabs 0 and 2.
    for (int i = 0; i < 2; ++i)
        if (m_pCovers[i])
            m_pCovers[i]->setPositionX(kCoverX[tab][i]);
    // Only the ranking lists are hidden here; the reward list has its own call below.
    for (int t : {TAB_WORLD, TAB_FRIENDS})
        if (t != tab && m_pList[t])
            m_pList[t]->SetVisible(false);
    // The choice between top and nearby ranks has no meaning for rewards.
    ZRCellParts::SetVisible(m_pToggle, tab != TAB_REWARD);
    if (tab == TAB_REWARD) {
        SetVisibleFromReward(true);
        return;
    }
    // Hiding never sends a request, even when the rewards have not been loaded.
    SetVisibleFromReward(false);
    ShowCurrentList();
}

void ArenaRankingScreen::BtnTap(gx::Ref* sender, unsigned) {
    auto* button = dynamic_cast<gx::ControlButton*>(sender);
    if (!button)
        return;
    SoundEffect::Player().PlaySE(0, false);
    SelectTab(button->getTag());
}

void ArenaRankingScreen::SetToggleTitle() {
    if (!m_pToggle)
        return;
    // The title names what the next press brings, not what is shown: with the top ranks up it
    // offers the ranks around the player.
    const int text = m_eRankingType == EARENA_RANKING_TYPE_TOP ? kShowAroundMeText : kShowTopText;
    m_pToggle->setTitleForState(ZRUI::DisplayText(text), gx::ControlState::Normal);
}

void ArenaRankingScreen::BtnRank(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(1, false);
    m_eRankingType =
        m_eRankingType == EARENA_RANKING_TYPE_TOP ? EARENA_RANKING_TYPE_AROUND_ME : EARENA_RANKING_TYPE_TOP;
    SetToggleTitle();
    // The type is shared by both ranking tabs, so on the reward tab it is only noted and takes
    // effect when a ranking is next shown.
    if (m_nTab != TAB_REWARD)
        ShowCurrentList();
}

void ArenaRankingScreen::BtnBack(gx::Ref*, unsigned) {
    // The way back is a layer change made by the hub, so under any other parent the button does
    // nothing, not even its sound.
    auto* hub = dynamic_cast<gsSelectOffice*>(getParent());
    if (!hub)
        return;
    SoundEffect::Player().PlaySE(1, false);
    ArenaHubBars::Enable(true);
    hub->NewLayer(ESELECT_OFFICE_LAYER_ARENA, -1);
}

// --- a row's card -------------------------------------------------------------

void ArenaRankingScreen::OpenGeneralDetailView(const ZRCardData& card) {
    // One card at a time. While m_pDetail is set, the reply handlers also keep their lists hidden.
    if (m_pDetail)
        return;
    CardDetailLayer* detail = CardDetailLayer::Create(card);
    if (!detail)
        return;
    addChild(detail, kDetailZOrder);
    m_pDetail = detail;
    // Both of the card's buttons end in the same handler, which restores the page.
    for (gx::ControlButton* button : {detail->GetOKButton(), detail->GetBackButton()})
        if (button)
            button->addHandler(this, GX_CONTROL(ArenaRankingScreen::BtnOKorBackDetailVeiw),
                               gx::ControlEvent::TouchDown);
    ZRCellParts::SetVisible(m_pContent, false);
    ZRCellParts::SetVisible(m_pTabFrame, false);
    // The list is hidden by its own call, because its table was created on the page and not in
    // either frame.
    if (listArenaRanking* list = CurrentList())
        list->SetVisible(false);
    if (m_pReward)
        m_pReward->SetVisible(false);
}

void ArenaRankingScreen::BtnOKorBackDetailVeiw(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(1, false);
    ZRCellParts::SetVisible(m_pContent, true);
    ZRCellParts::SetVisible(m_pTabFrame, true);
    if (listArenaRanking* list = CurrentList())
        list->SetVisible(true);
    // The reward list was hidden whatever the tab, but it comes back only if its tab is the
    // selected one.
    if (m_pReward && m_nTab == TAB_REWARD)
        m_pReward->SetVisible(true);
    if (CardDetailLayer* detail = m_pDetail) {
        // Cleared before the card is removed, so the member never points at a card on its way out
        // and another can be opened.
        m_pDetail = nullptr;
        if (detail->getParent())
            detail->removeFromParent();
    }
}

// --- the rewards --------------------------------------------------------------

void ArenaRankingScreen::MakeReward() {
    // The list is made once, but the request is repeated on each showing until a reply has been
    // loaded.
    if (!m_pReward)
        m_pReward = new listArenaReward();
    if (!m_bRewardLoaded)
        CreateReward();
}

void ArenaRankingScreen::CreateReward() {
    SendRequest(m_Board.rewardPath, {}, GX_CALLO(ArenaRankingScreen::finish_CreateReward));
}

void ArenaRankingScreen::SetVisibleFromReward(bool visible) {
    // Both are needed: the list exists from the first request on, but has a table only after a
    // good reply.
    if (m_pReward && m_bRewardLoaded) {
        m_pReward->SetVisible(visible);
        return;
    }
    // Not there yet (or its request failed): shown means asked for.
    if (visible)
        MakeReward();
}

void ArenaRankingScreen::finish_CreateReward(gx::Ref* sender) {
    const ZRReply reply = TakeReply(sender, EREPLY_RESULT_ONE);
    if (!reply || !m_pReward)
        return;
    for (const ZRReply element : reply.List("reward_info")) {
        if (Empty(element))
            break;
        // Only an order_type of "R" gives false for the first argument; any other text gives true.
        m_pReward->Add(new ST_ArenaReward(
            element.Text("order_type") != "R", element.Int("reward1_type"), element.Int("reward1_value"),
            element.Int("reward1_cnt"), element.Int("reward2_type"), element.Int("reward2_value"),
            element.Int("reward2_cnt"), element.Int("start_point"), element.Int("end_point")));
    }
    // The table is made with the first good reply, and m_bRewardLoaded then stops MakeReward from
    // asking again.
    if (!m_bRewardLoaded) {
        m_pReward->CreateTableView(this, kViewX, kViewY, kViewSize, kRowSize);
        m_bRewardLoaded = true;
    }
    m_pReward->UpdateTableView();
    // The player may have left the tab or opened a card while the request was out.
    m_pReward->SetVisible(m_nTab == TAB_REWARD && !m_pDetail);
}

// --- the friend battle --------------------------------------------------------

void ArenaRankingScreen::StartFriendBattle(const ST_ArenaRanking& row) {
    // Made anew, so that nothing of an earlier opponent (a record, a server) stays.
    BattleUser* opponent = BattleUser::create();
    // A row without a card leaves the new opponent's default leader card in place.
    if (row.m_pCard)
        opponent->m_LeaderCard = *row.m_pCard;
    opponent->user_sq = row.user_sq;
    opponent->user_nick = row.user_nick;
    opponent->user_lvl = std::to_string(row.user_lvl);
    opponent->user_playerkey = row.m_strFacebookKey;
    // Copied by value, so the global data does not depend on the object made above. The opponent
    // and the battle kind are both set before the scene is made.
    g_ArenaBattleData.m_Opponent = *opponent;
    g_ArenaBattleData.m_eBattleKind = EARENA_BATTLE_KIND_RANKING;
    SoundEffect::Player().PlaySE(0, false);
    ArenaBattleScene* scene = ArenaBattleScene::CreateArenaBattle();
    // Called before the check, so the waiting layer goes whether or not the scene could be made.
    ZRGameData::GetInst()->RemoveWatingLayer();
    if (!scene) {
        gx::log("Error... ArenaRankingScreen: the friend battle could not be made");
        // The running scene is not replaced, so the ranking page stays up.
        return;
    }
    gx::Director::getInstance()->replaceScene(scene);
}
