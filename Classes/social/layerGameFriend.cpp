/*
 * Runs the friend screen from its first request to its closing. init builds the frames and tab
 * buttons and asks for the friend list; the reply fills that list and selects the friend tab.
 * SelectTab hides what belongs to the other two tabs and passes control to the chosen tab's Show
 * method, which builds, fetches or shows its contents. The reply handlers turn reply rows into
 * list records before the table is made or refreshed. m_eTab tells late replies whether their
 * table may show, and tells ShowTabContents what to hide while the detail view or the upgrade page
 * covers the screen.
 */
#include "social/layerGameFriend.h"

#include "RVP.h"
#include "SoundEffect.h"
#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "generals/layerGeneralDetailView.h"
#include "network/ZRFormBody.h"
#include "social/FriendBoxes.h"
#include "social/FriendReplyRows.h"
#include "social/listContractFriend.h"
#include "social/listFriendInfoZR.h"
#include "social/listRandomFriend.h"
#include "town/layerTownUpgrade.h"
#include "ui/Defaults.h"
#include "ui/GdIMEEditBox.h"
#include "ui/GdTableView.h"
#include "ui/ZR_Default.h"

#include "gx/actions/RemoveSelf.h"
#include "gx/core/Create.h"
#include "gx/core/Log.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"
#include "gx/ui/ControlEvent.h"
#include "gx/ui/TextField.h"

namespace {

constexpr int kEmbassy = 1;
// Tab positions measured from the game centre, where the tab frame stands. ShowTabLook uses the
// same numbers to lay the dim pictures over the tabs not chosen.
const float kTabX[layerGameFriend::ETAB_KIND_COUNT] = {-193.5f, 2.5f, 200.5f};
constexpr float kTabY = 247;
const char* const kTabPicture[layerGameFriend::ETAB_KIND_COUNT] = {"aframe_001", "aframe_002", "aframe_003"};
const char* const kTabName[layerGameFriend::ETAB_KIND_COUNT] = {
    "btn.friends.tab.list", "btn.friends.tab.requests", "btn.friends.tab.find"};
// Indexed by tab, not in picture order: the requests tab (1) takes abox_003 and the find tab (2)
// abox_002.
const char* const kBoxPicture[layerGameFriend::ETAB_KIND_COUNT] = {"abox_001", "abox_003", "abox_002"};
// With rows 120 high, the 472 view holds nearly four rows. The find tab's view is 337 high, not
// quite three rows, because the search box stands above it.
const gx::Size kListView(600, 472);
const gx::Size kFindView(600, 337);
const gx::Size kRowSize(600, 120);

// The standard boxes of a reply taken as it came: accepted (result 1),
// refused (the server's text shown) or none (the retry box shown).
enum EOUTCOME { EOUTCOME_NONE, EOUTCOME_REFUSED, EOUTCOME_ACCEPTED };
// Shows the fitting box itself, so a caller just picks its next step. A missing reply and one
// without a readable result both count as none; result 1 is accepted, and another number, say 7,
// is logged, passed to RequestErrorData and returned as refused.
EOUTCOME Judge(const ZRReply& reply, const char* what) {
    int result = 0;
    if (!reply || !reply.Read("result", result)) {
        gx::log("layerGameFriend: %s: no usable reply", what);
        ZRGameData::GetInst()->RequestErrorRetryMsg();
        return EOUTCOME_NONE;
    }
    if (result != 1) {
        gx::log("layerGameFriend: %s: refused (%d)", what, result);
        ZRGameData::GetInst()->RequestErrorData(result);
        return EOUTCOME_REFUSED;
    }
    return EOUTCOME_ACCEPTED;
}

// Detach comes before release because something else may still hold a reference: the list must let
// go of its table and the screen even if it lives on. The pointer is taken by reference and set to
// null, which the null checks throughout the screen rely on and which makes a second call
// harmless.
template <class T> void Release(T*& list) {
    if (!list)
        return;
    list->Detach();
    list->release();
    list = nullptr;
}

} // namespace

layerGameFriend* layerGameFriend::create() {
    return gx::initialised(new layerGameFriend(), &layerGameFriend::init);
}

layerGameFriend::~layerGameFriend() {
    ReleaseLists();
}

void layerGameFriend::ReleaseLists() {
    Release(m_pFriendList);
    Release(m_pRequestList);
    Release(m_pRandomList);
}

bool layerGameFriend::init() {
    if (!ZRLayer::init())
        return false;
    scheduleUpdate();
    BuildFrame();
    BuildTabs();
    // Just the look is set here, not SelectTab: the friend tab is built once, and whether it gets
    // a table or the empty panel is known when the reply has come.
    ShowTabLook(ETAB_KIND_FRIEND);
    // Made before the request goes out, so that finish_FriendList has a list to fill.
    m_pFriendList = new listFriendInfoZR(this);
    SendRequest(kFriendListPath, {}, GX_CALLO(layerGameFriend::finish_FriendList));
    return true;
}

void layerGameFriend::onExit() {
    // A row's card is the selected one only while its detail view shows.
    if (m_pDetailView)
        ZRGameData::GetInst()->m_pSelectCard = nullptr;
    // The lists are detached here but stay allocated, with their pointers set, until the
    // destructor. Release then detaches them again, so a list's Detach must bear being called
    // twice.
    if (m_pFriendList)
        m_pFriendList->Detach();
    if (m_pRequestList)
        m_pRequestList->Detach();
    if (m_pRandomList)
        m_pRandomList->Detach();
    ZRLayer::onExit();
}

void layerGameFriend::RequestDropped() {
    gx::log("layerGameFriend: left with a request out");
}

// Runs whichever tab is showing, so the countdowns go on while the friend list is hidden. The list
// is null once a reply has shown that there are no friends.
void layerGameFriend::update(float) {
    if (m_pFriendList)
        m_pFriendList->UpdateTimer();
}

// ---- the frame -------------------------------------------------------------

void layerGameFriend::BuildFrame() {
    // All five frames share one centre, so positions inside them are offsets from the middle of
    // the game area. Each tab has a frame of its own so that its contents can be hidden without
    // touching the title or the tab buttons.
    const gx::Point centre = RVP::GetGameCenter();
    ZRGameData* data = ZRGameData::GetInst();
    m_pMainFrame = Defaults::MakeNodeFrame(this, centre);
    m_pTabFrame = Defaults::MakeNodeFrame(this, centre);
    m_pFriendFrame = Defaults::MakeNodeFrame(this, centre);
    m_pRequestFrame = Defaults::MakeNodeFrame(this, centre);
    m_pFindFrame = Defaults::MakeNodeFrame(this, centre);
    // The town view indexes m_strBuildingImg, so a value outside the home to manufacture range
    // draws no picture instead of reading past the names.
    const int town = data->m_eCurTownView;
    if (town >= ETOWN_VIEW_HOME && town <= ETOWN_VIEW_MANUFACTURE)
        Defaults::MakeSprite(m_pMainFrame, ZRUTIL::GetResDir(7, data->m_strBuildingImg[town]).c_str(),
                             gx::Point(0, 12));
    Defaults::MakeScale9Sprite(m_pMainFrame, ZRUTIL::GetResDir(11, "abox_004").c_str(), gx::Size(621, 602),
                               gx::Point(0, -6), 0);
    m_pBackButton =
        ZR_Default::MakeTitleAndBackButton(m_pMainFrame, ZRUTIL::GetResDir(12, "nicon_033").c_str(), true);
    if (m_pBackButton)
        m_pBackButton->setName("btn.friends.back");
    m_pSendAllButton =
        ZR_Default::MakeScale9CButton(m_pMainFrame, ZRUTIL::GetResDir(11, "button 002").c_str(),
                                      gx::Size(131, 53), 2706, gx::Point(245.5f, 311.5f), {.size = 38});
    if (m_pSendAllButton) {
        m_pSendAllButton->setName("btn.friends.sendall");
        m_pSendAllButton->addHandler(this, GX_CONTROL(layerGameFriend::BtnSendAll),
                                     gx::ControlEvent::TouchDown);
    }
    // The three boxes lie on the same spot; ShowTabLook leaves the chosen tab's box visible and
    // hides the other two.
    for (int tab = 0; tab < ETAB_KIND_COUNT; ++tab)
        m_pContentBox[tab] =
            Defaults::MakeScale9Sprite(m_pMainFrame, ZRUTIL::GetResDir(11, kBoxPicture[tab]).c_str(),
                                       gx::Size(605, 514), gx::Point(0, -35), 0);
    Defaults::MakeScale9Sprite(m_pMainFrame, ZRUTIL::GetResDir(11, "box 003").c_str(), gx::Size(150, 32),
                               gx::Point(198, 199), 0);
    Defaults::MakeLabelTTF(m_pMainFrame, 328, {.size = 24}, gx::Point(174, 200.5f));
    m_pCountLabel = Defaults::MakeLabelTTF(m_pMainFrame, "", {.font = EFONT_ROLE_NUMBER, .size = 24},
                                           gx::Point(239, 200.5f));
    UpdateGUIFriendCount();
}

void layerGameFriend::BuildTabs() {
    for (int tab = 0; tab < ETAB_KIND_COUNT; ++tab) {
        m_pTabButton[tab] =
            ZR_Default::MakeScale9CButton(m_pTabFrame, ZRUTIL::GetResDir(11, kTabPicture[tab]).c_str(),
                                          gx::Size(197, 50), 0, gx::Point(kTabX[tab], kTabY), {});
        if (!m_pTabButton[tab])
            continue;
        m_pTabButton[tab]->setName(kTabName[tab]);
        m_pTabButton[tab]->addHandler(this, GX_CONTROL(layerGameFriend::BtnTab), gx::ControlEvent::TouchDown);
    }
    // Two dim pictures serve three tabs, since one tab is always the bright one. Both start at x 0
    // and get their real places from ShowTabLook.
    for (gx::Sprite*& dim : m_pDimSprite)
        dim = Defaults::MakeSprite(m_pTabFrame, ZRUTIL::GetResDir(11, "aframe_004").c_str(),
                                   gx::Point(0, kTabY));
}

// Null for a number outside 0 to 2, and also for a tab whose button could not be made.
gx::ControlButton* layerGameFriend::GetTabButton(int tab) const {
    return tab >= 0 && tab < ETAB_KIND_COUNT ? m_pTabButton[tab] : nullptr;
}

gx::Scale9Sprite* layerGameFriend::GetContentBox(int tab) const {
    return tab >= 0 && tab < ETAB_KIND_COUNT ? m_pContentBox[tab] : nullptr;
}

// The numbers come from the game data, not from the rows, so the label is right on tabs without a
// friend list. With 12 friends and a limit of 30 it reads "12/30".
void layerGameFriend::UpdateGUIFriendCount() {
    ZRGameData* data = ZRGameData::GetInst();
    if (m_pCountLabel)
        m_pCountLabel->setString(ZRUTIL::FillText("%d/%d", {data->mem_friend_cnt, data->max_friends}));
}

// ---- tabs ------------------------------------------------------------------

void layerGameFriend::BtnTab(gx::Ref* sender, unsigned) {
    SoundEffect::Player().PlaySE(0, false);
    // The sender is matched against the buttons to find its tab. A press on the tab already chosen
    // plays the sound and nothing more; on the find tab it therefore sends no new request for
    // recommended players.
    for (int tab = 0; tab < ETAB_KIND_COUNT; ++tab) {
        if (sender == m_pTabButton[tab] && tab != m_eTab)
            SelectTab(static_cast<ETAB_KIND>(tab));
    }
}

// Changes the look and leaves m_eTab alone, so init can use it before a tab is really selected.
void layerGameFriend::ShowTabLook(ETAB_KIND tab) {
    if (m_pSendAllButton)
        m_pSendAllButton->setVisible(tab == ETAB_KIND_FRIEND);
    // Hands the dim pictures to the unchosen tabs from left to right. For tab 1, the first goes to
    // tab 0 at x -193.5 and the second to tab 2 at x 200.5.
    int dim = 0;
    for (int other = 0; other < ETAB_KIND_COUNT; ++other) {
        if (other != tab && dim < 2 && m_pDimSprite[dim])
            m_pDimSprite[dim++]->setPosition(kTabX[other], kTabY);
    }
    for (int box = 0; box < ETAB_KIND_COUNT; ++box)
        if (m_pContentBox[box])
            m_pContentBox[box]->setVisible(box == tab);
    // The edit box is null until the find tab is first shown. On the other tabs it is disabled, so
    // it takes no typing there.
    if (m_pEditBox)
        m_pEditBox->setEnabled(tab == ETAB_KIND_FIND);
}

void layerGameFriend::SelectTab(ETAB_KIND tab) {
    // Set before the Show methods run, because replies compare m_eTab with their own tab to decide
    // whether to show a table.
    m_eTab = tab;
    ShowTabLook(tab);
    m_pFriendFrame->setVisible(tab == ETAB_KIND_FRIEND);
    m_pRequestFrame->setVisible(tab == ETAB_KIND_REQUEST);
    m_pFindFrame->setVisible(tab == ETAB_KIND_FIND);
    // Hiding the frames is not enough: the tables are created with the screen itself as parent, so
    // each list has to be hidden on its own.
    if (m_pFriendList && tab != ETAB_KIND_FRIEND)
        m_pFriendList->show(false);
    if (m_pRequestList && tab != ETAB_KIND_REQUEST)
        m_pRequestList->show(false);
    if (m_pRandomList && tab != ETAB_KIND_FIND)
        m_pRandomList->show(false);
    switch (tab) {
    case ETAB_KIND_FRIEND:
        ShowFriendTab();
        break;
    case ETAB_KIND_REQUEST:
        ShowRequestTab();
        break;
    case ETAB_KIND_FIND:
        ShowFindTab();
        break;
    default:
        break;
    }
}

void layerGameFriend::ShowFriendTab() {
    // The choice between table and empty panel is made once, by whether finish_FriendList kept the
    // list. The table is created from the rows already added, so this must not run before they are
    // in.
    if (!m_bFriendTabBuilt) {
        m_bFriendTabBuilt = true;
        if (m_pFriendList)
            m_pFriendList->CreateTableView(this, 0, -55, kListView, kRowSize);
        else
            BuildEmptyPanel();
    }
    if (m_pFriendList)
        m_pFriendList->show(true);
}

void layerGameFriend::BuildEmptyPanel() {
    if (m_pEmptyPanel)
        return;
    // Hangs in the friend frame and so is shown and hidden with it; neither SelectTab nor
    // ShowTabContents has to know of the panel.
    m_pEmptyPanel = Defaults::MakeNodeFrame(m_pFriendFrame, gx::Point(0, 0));
    Defaults::MakeScale9Sprite(m_pEmptyPanel, ZRUTIL::GetResDir(13, "ktbox_015").c_str(), gx::Size(469, 188),
                               gx::Point(-59.5f, 21), 0);
    Defaults::MakeLabelTTF(m_pEmptyPanel, 966, {.size = 28}, gx::Point(-60, 61));
    Defaults::MakeLabelTTF(m_pEmptyPanel, 967, {.size = 28}, gx::Point(-75.5f, 0));
    Defaults::MakeSprite(m_pEmptyPanel, ZRUTIL::GetResDir(13, "nc_sd2_6").c_str(), gx::Point(208.5f, 21.5f));
    m_pGoFindButton = ZR_Default::MakeScale9CButton(m_pEmptyPanel, ZRUTIL::GetResDir(13, "ktbtn_005").c_str(),
                                                    gx::Size(442, 74), 969, gx::Point(0, -231),
                                                    {.size = 36, .colour = gx::Color3B::black()});
    if (m_pGoFindButton) {
        m_pGoFindButton->setName("btn.friends.gofind");
        m_pGoFindButton->addHandler(this, GX_CONTROL(layerGameFriend::BtnGoFind),
                                    gx::ControlEvent::TouchUpInside);
    }
}

void layerGameFriend::BtnGoFind(gx::Ref*, unsigned) {
    SelectTab(ETAB_KIND_FIND);
}

void layerGameFriend::ShowRequestTab() {
    if (!m_bRequestTabBuilt) {
        // Fetched once; the tab counts as built when the reply came.
        SendRequest(kRequestListPath, {}, GX_CALLO(layerGameFriend::finish_RequestList));
        return;
    }
    // Null after a reply without requests. The tab then shows its bare box, and nothing is asked
    // again while this screen lives.
    if (m_pRequestList)
        m_pRequestList->show(true);
}

void layerGameFriend::ShowFindTab() {
    // The list doubles as the mark that the find frame was built, since it is released only in the
    // destructor. Its table is not made here but by the first finish_RandomList.
    if (!m_pRandomList) {
        BuildFindFrame();
        m_pRandomList = new listRandomFriend(this);
    } else {
        // The old rows go first because finish_RandomList only adds. Without this, each showing
        // would put the new players after the earlier ones, or after the last search result.
        m_pRandomList->RemoveList();
        m_pRandomList->show(true);
    }
    // Needed on the first showing: ShowTabLook ran before the edit box existed, and BuildFindFrame
    // leaves it disabled.
    if (m_pEditBox)
        m_pEditBox->setEnabled(true);
    RequestRandomList();
}

void layerGameFriend::BuildFindFrame() {
    Defaults::MakeScale9Sprite(m_pFindFrame, ZRUTIL::GetResDir(11, "box_021").c_str(), gx::Size(600, 120),
                               gx::Point(0, 115), 0);
    Defaults::MakeLabelTTF(m_pFindFrame, 992, {.size = 26}, gx::Point(-81, 154));
    m_pEditBox = ZR_Default::MakeBox9IMEEditor(
        m_pFindFrame, ZRUTIL::GetResDir(11, "box 013").c_str(), gx::Size(432, 63), gx::Point(-81, 105.5f),
        gx::Point(0, -12), FriendBoxes::Text(930).c_str(), gx::Size(432, 63), gx::TextHAlignment::Center,
        ZR_Default::s_FontName, ZRTextStyle{.size = 36}.FontSize(), kNickCharacters);
    // Made closed: showing the tab attaches the keyboard.
    if (m_pEditBox)
        m_pEditBox->setEnabled(false);
    m_pFindButton =
        ZR_Default::MakeScale9CButton(m_pFindFrame, ZRUTIL::GetResDir(11, "button 005").c_str(),
                                      gx::Size(159, 60), 994, gx::Point(220.5f, 106), {.size = 28});
    if (m_pFindButton) {
        m_pFindButton->setName("btn.friends.find");
        m_pFindButton->addHandler(this, GX_CONTROL(layerGameFriend::BtnFind),
                                  gx::ControlEvent::TouchUpInside);
    }
}

void layerGameFriend::RequestRandomList() {
    SendRequest(kRandomListPath, {}, GX_CALLO(layerGameFriend::finish_RandomList));
}

// ---- replies ---------------------------------------------------------------

void layerGameFriend::finish_FriendList(gx::Ref* sender) {
    // Taken as it is because a refusal still has work to do here: the count is refreshed and the
    // tab is built, though without rows.
    const ZRReply reply = TakeReplyAsIs(sender);
    const EOUTCOME outcome = Judge(reply, "the friend list");
    if (outcome == EOUTCOME_NONE)
        return; // the tab stays empty until the screen opens again
    // The list is given up only when the reply carries frd_data and counts 0 friends. After a
    // refusal, or without frd_data, the list stays and the tab gets an empty table instead of the
    // panel that says there are no friends.
    if (outcome == EOUTCOME_ACCEPTED && m_pFriendList) {
        for (const ZRReply entry : reply.List("frd_count", "frd_data"))
            m_pFriendList->AddFriend(FriendReplyRows::Friend(entry), false);
        // No friends: the tab shows the empty-friends panel.
        if (reply.HasList("frd_data") && reply.Int("frd_count") == 0)
            Release(m_pFriendList);
    }
    UpdateGUIFriendCount();
    // Comes after the rows are added or the list released, since ShowFriendTab decides by both. It
    // is called directly because BtnTab would ignore a tab that is already chosen.
    SelectTab(ETAB_KIND_FRIEND);
}

void layerGameFriend::finish_RequestList(gx::Ref* sender) {
    const ZRReply reply = TakeReplyAsIs(sender);
    const EOUTCOME outcome = Judge(reply, "the friend requests");
    if (outcome == EOUTCOME_NONE)
        return; // asked again at the next showing of the tab
    // A list left by an earlier reply is released first, so a second reply replaces its rows and
    // does not leak it.
    Release(m_pRequestList);
    m_pRequestList = new listContractFriend(this);
    if (outcome == EOUTCOME_ACCEPTED)
        for (const ZRReply entry : reply.List("frd_count", "frd_data"))
            m_pRequestList->Add(FriendReplyRows::Request(entry), false);
    UpdateGUIFriendCount();
    // Set after a refusal as well, so a refused request is not repeated at the next showing; only
    // a missing reply leaves the flag down.
    m_bRequestTabBuilt = true;
    if (m_pRequestList->getCount() == 0) {
        Release(m_pRequestList);
        return;
    }
    m_pRequestList->CreateTableView(this, 0, -55, kListView, kRowSize);
    // The player may have changed tabs while the request was out; the table is then made hidden,
    // and ShowRequestTab shows it later.
    m_pRequestList->show(m_eTab == ETAB_KIND_REQUEST);
}

void layerGameFriend::finish_RandomList(gx::Ref* sender) {
    const ZRReply reply = TakeReply(sender, EREPLY_RESULT_ONE);
    if (!m_pRandomList)
        return;
    // A failed reply adds no rows but does not end the method: ShowFindTab has already emptied the
    // list, and the table must still be made or reset to match it.
    if (reply)
        for (const ZRReply entry : reply.List("randuser_count", "randuser_data"))
            m_pRandomList->Add(FriendReplyRows::Recommended(entry), false);
    if (!m_bFindTableMade) {
        m_bFindTableMade = true;
        m_pRandomList->CreateTableView(this, 0, -117, kFindView, kRowSize);
    } else {
        m_pRandomList->Reset();
    }
    // Stays hidden when the player has left the tab or opened a card meanwhile; otherwise the
    // table would appear while the detail view has the screen's contents hidden. Closing the view
    // shows it again through ShowTabContents.
    m_pRandomList->show(m_eTab == ETAB_KIND_FIND && !m_pDetailView);
}

void layerGameFriend::BtnFind(gx::Ref*, unsigned) {
    if (!m_pEditBox)
        return;
    // Kept apart from the edit box, whose text may have changed by the time finish_Search names
    // the player not found.
    m_strSearched = m_pEditBox->getTextFieldTTF()->getString();
    SendRequest(kSearchPath, ZRFormBody().add("fm_frd_nick", m_strSearched),
                GX_CALLO(layerGameFriend::finish_Search));
}

void layerGameFriend::finish_Search(gx::Ref* sender) {
    const ZRReply reply = TakeReply(sender, EREPLY_RESULT_ONE);
    if (!reply || !m_pRandomList)
        return;
    const ZRReply::Rows found = reply.List("frd_count", "frd_data");
    if (!reply.HasList("frd_data") || found.Empty()) {
        // Nobody: the rows shown stay.
        FriendBoxes::Tell(18, FriendBoxes::Named(3824, m_strSearched), 205);
        return;
    }
    // The results take the place of the recommended players in the same list and table. Showing
    // the find tab anew clears them and fetches recommended players again.
    m_pRandomList->RemoveList();
    for (const ZRReply entry : found)
        m_pRandomList->Add(FriendReplyRows::Searched(entry), false);
    m_pRandomList->UpdateTableView();
}

void layerGameFriend::BtnSendAll(gx::Ref*, unsigned) {
    if (m_pFriendList)
        m_pFriendList->SendGiftAll();
}

// ---- the detail view and the upgrade page ----------------------------------

void layerGameFriend::ShowTabContents(bool shown) {
    // Touches the current tab alone, as SelectTab has already hidden the others. m_eTab is left as
    // it is, so the same call with true brings back what was hidden. Frame and list are switched
    // separately because the table is not a child of the frame.
    switch (m_eTab) {
    case ETAB_KIND_FRIEND:
        m_pFriendFrame->setVisible(shown);
        if (m_pFriendList)
            m_pFriendList->show(shown);
        break;
    case ETAB_KIND_REQUEST:
        m_pRequestFrame->setVisible(shown);
        if (m_pRequestList)
            m_pRequestList->show(shown);
        break;
    case ETAB_KIND_FIND:
        m_pFindFrame->setVisible(shown);
        if (m_pRandomList)
            m_pRandomList->show(shown);
        if (m_pEditBox)
            m_pEditBox->setEnabled(shown);
        break;
    default:
        break;
    }
}

void layerGameFriend::OpenGeneralDetailView() {
    // One view at a time: a second tap on a card is ignored while a view is open.
    if (m_pDetailView)
        return;
    // create takes no argument, so the kind of view is set through the static call beforehand.
    layerGeneralDetailView::SetType(ELAYER_GENERAL_DETAIL_KIND_OTHER_PLAYER);
    layerGeneralDetailView* view = layerGeneralDetailView::create();
    if (!view)
        return;
    const auto down = gx::ControlEvent::TouchDown;
    for (gx::ControlButton* button : {view->GetBackButton(), view->GetFirstButton()})
        if (button)
            button->addHandler(this, GX_CONTROL(layerGameFriend::BtnDetailViewClose), down);
    addChild(view, kDetailZOrder);
    // The screen is hidden only after the view has been made and added, so a failed create leaves
    // the tabs usable.
    m_pDetailView = view;
    m_pMainFrame->setVisible(false);
    m_pTabFrame->setVisible(false);
    ShowTabContents(false);
}

void layerGameFriend::BtnDetailViewClose(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(1, false);
    CloseGeneralDetailView();
}

void layerGameFriend::CloseGeneralDetailView() {
    if (!m_pDetailView)
        return;
    m_pMainFrame->setVisible(true);
    m_pTabFrame->setVisible(true);
    ShowTabContents(true);
    ZRGameData::GetInst()->m_pSelectCard = nullptr;
    // Its button is still being pressed: it leaves at the end of the frame.
    m_pDetailView->setVisible(false);
    m_pDetailView->runAction(gx::RemoveSelf::create());
    // Cleared now, not when the node leaves: a second press in the same frame returns at the check
    // above, and onExit sees that no card is open.
    m_pDetailView = nullptr;
}

void layerGameFriend::OpenEmpTownUpgrade() {
    if (m_pTownUpgrade)
        return;
    // The page is told which town to show through this static, so it has to be set before create.
    layerTownUpgrade::s_eViewTownNum = kEmbassy;
    layerTownUpgrade* upgrade = layerTownUpgrade::create();
    if (!upgrade)
        return;
    if (gx::ControlButton* back = upgrade->GetBackButton())
        back->addHandler(this, GX_CONTROL(layerGameFriend::BtnCloseUpgrade), gx::ControlEvent::TouchDown);
    addChild(upgrade);
    m_pTownUpgrade = upgrade;
    // Nothing of the friend screen under the page takes a touch.
    m_pMainFrame->setVisible(false);
    m_pTabFrame->setVisible(false);
    ShowTabContents(false);
}

void layerGameFriend::BtnCloseUpgrade(gx::Ref*, unsigned) {
    if (!m_pTownUpgrade)
        return;
    m_pTownUpgrade->setVisible(false);
    // Removed by an action, as the detail view is, because the page's own back button is still
    // calling this handler.
    m_pTownUpgrade->runAction(gx::RemoveSelf::create());
    m_pTownUpgrade = nullptr;
    m_pMainFrame->setVisible(true);
    m_pTabFrame->setVisible(true);
    ShowTabContents(true);
    // The upgrade may have raised the friend limit.
    UpdateGUIFriendCount();
}
