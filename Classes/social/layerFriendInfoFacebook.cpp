// layerFriendInfoFacebook: the frames, the tabs, the panels and the buttons.
// The synchronisation is in layerFriendInfoFacebookSync.cpp, the invitation
// tab in layerFriendInfoFacebookInvite.cpp.

#include "social/layerFriendInfoFacebook.h"

#include "RVP.h"
#include "SoundEffect.h"
#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "platform/FacebookInterface.h"
#include "social/FriendBoxes.h"
#include "social/listFriendlnfoKaKao.h"
#include "social/listFriendlnvitationKaKaoEX.h"
#include "town/layerCountryStreet.h"
#include "town/objMainButton5.h"
#include "ui/Defaults.h"
#include "ui/ZR_Default.h"
#include "ui/layerMsgBox.h"

#include "gx/core/Create.h"
#include "gx/core/Log.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"
#include "gx/ui/ControlEvent.h"

namespace {

// Where the main box, the count and the dimming go on each tab.
struct STabPlace {
    // Positions count from the centre of the game area, where the frames stand. The table is
    // indexed by the tab number.
    gx::Size box;
    gx::Point boxAt, countFrameAt, countAt;
    float dimX;
};
// dimX is the place of the tab that is not selected: the buttons stand at -152 and 153, so the
// friends tab dims 153 and the invitation tab dims -152.
const STabPlace kTabPlace[2] = {
    {gx::Size(621, 602), gx::Point(0, -6), gx::Point(239.5f, 201), gx::Point(239, 202.5f), 153},
    {gx::Size(621, 554), gx::Point(0, 18), gx::Point(239.5f, 312), gx::Point(239, 312.5f), -152},
};

ZRGameData* Data() {
    return ZRGameData::GetInst();
}

} // namespace

layerFriendInfoFacebook* layerFriendInfoFacebook::create() {
    return gx::initialised(new layerFriendInfoFacebook(), &layerFriendInfoFacebook::init);
}

// Covers a layer that is destroyed without onExit. After onExit both pointers are null and this
// does nothing.
layerFriendInfoFacebook::~layerFriendInfoFacebook() {
    ReleaseLists();
}

// Detach comes before release, while the pointer is still sure to be valid. The pointers are then
// cleared, which makes a second call harmless and lets SelectTab see that a list has to be created
// anew.
void layerFriendInfoFacebook::ReleaseLists() {
    if (m_pFriendList) {
        m_pFriendList->Detach();
        m_pFriendList->release();
        m_pFriendList = nullptr;
    }
    if (m_pInviteList) {
        m_pInviteList->Detach();
        m_pInviteList->release();
        m_pInviteList = nullptr;
    }
}

bool layerFriendInfoFacebook::init() {
    if (!ZRLayer::init())
        return false;
    scheduleUpdate();
    // The frames must exist before SelectTab, which shows and hides them without a null check.
    BuildFrame();
    SelectTab(ETAB_KIND_FACEBOOK_FRIEND);
    return true;
}

void layerFriendInfoFacebook::onExit() {
    // The steps stop with the screen; a Graph reply still on its way is dropped.
    EndChainWaiting();
    // The bar belongs to the town and outlasts this layer, so a lock still held here would leave
    // its buttons off after the screen is gone. The flag keeps the layer from releasing a lock it
    // did not take.
    if (m_bBarLocked)
        LockBar(false);
    m_bSyncing = false;
    // The list views go first, then the entries they draw from are cleared. In the other order a
    // view could still ask for entries that are no longer there.
    ReleaseLists();
    ZRGameData* data = Data();
    if (data->m_pZRAppKaKaoFriendList)
        data->m_pZRAppKaKaoFriendList->clear();
    if (data->m_pZRKaKaoFriendList)
        data->m_pZRKaKaoFriendList->clear();
    m_vecAppUserID.clear();
    unscheduleUpdate();
    ZRLayer::onExit();
}

void layerFriendInfoFacebook::RequestDropped() {
    // Gives the bar back when a request ends without an answer. Without a lock of its own the
    // layer leaves the bar alone.
    if (m_bBarLocked)
        LockBar(false);
}

void layerFriendInfoFacebook::update(float) {
    // Runs each frame from scheduleUpdate on. The list is absent until the friends tab creates it
    // and again after onExit.
    if (m_pFriendList)
        m_pFriendList->UpdateTimer();
}

// ---- the frame -------------------------------------------------------------

void layerFriendInfoFacebook::BuildFrame() {
    // All five frames share the centre, so positions in the rest of this method are offsets from
    // it. Each frame groups what is shown or hidden together: the main parts, the tabs, the link
    // panel, the panel for no friends and the invitation list.
    const gx::Point centre = RVP::GetGameCenter();
    ZRGameData* data = Data();
    m_pMainFrame = Defaults::MakeNodeFrame(this, centre);
    m_pTabFrame = Defaults::MakeNodeFrame(this, centre);
    m_pLinkFrame = Defaults::MakeNodeFrame(this, centre);
    m_pNoFriendFrame = Defaults::MakeNodeFrame(this, centre);
    m_pInviteFrame = Defaults::MakeNodeFrame(this, centre);
    // These three start hidden; SelectTab and the panel builders show the one that is needed.
    m_pLinkFrame->setVisible(false);
    m_pNoFriendFrame->setVisible(false);
    m_pInviteFrame->setVisible(false);

    // The check keeps the index within the town views before it is used on m_strBuildingImg. Any
    // other view simply gets no building behind the box.
    const int town = data->m_eCurTownView;
    if (town >= ETOWN_VIEW_HOME && town <= ETOWN_VIEW_MANUFACTURE)
        Defaults::MakeSprite(m_pMainFrame, ZRUTIL::GetResDir(7, data->m_strBuildingImg[town]).c_str(),
                             gx::Point(0, 12));
    // Built in the friends tab's place. SelectTab, called right after by init, moves it through
    // ShowTabLook.
    m_pMainBox = Defaults::MakeScale9Sprite(m_pMainFrame, ZRUTIL::GetResDir(11, "abox_004").c_str(),
                                            kTabPlace[0].box, kTabPlace[0].boxAt, 0);
    m_pBackButton =
        ZR_Default::MakeTitleAndBackButton(m_pMainFrame, ZRUTIL::GetResDir(12, "nicon_032").c_str(), true);
    // The result is tested before use, here and for the other buttons, so a button that could not
    // be made is left out and the rest of the screen still works.
    if (m_pBackButton) {
        m_pBackButton->setName("btn.fbfriends.back");
        m_pBackButton->addHandler(this, GX_CONTROL(layerFriendInfoFacebook::BtnBack),
                                  gx::ControlEvent::TouchDown);
    }
    m_pSendAllButton =
        ZR_Default::MakeScale9CButton(m_pMainFrame, ZRUTIL::GetResDir(11, "button 002").c_str(),
                                      gx::Size(131, 53), 2706, gx::Point(245.5f, 311.5f), {.size = 38});
    if (m_pSendAllButton) {
        m_pSendAllButton->setName("btn.fbfriends.sendall");
        m_pSendAllButton->addHandler(this, GX_CONTROL(layerFriendInfoFacebook::BtnSendAll),
                                     gx::ControlEvent::TouchDown);
    }
    // Both tab boxes are built now, and ShowTabLook shows one of them at a time.
    m_pTabBox[0] = Defaults::MakeScale9Sprite(m_pMainFrame, ZRUTIL::GetResDir(11, "abox_001").c_str(),
                                              gx::Size(605, 514), gx::Point(0, -33), 0);
    m_pTabBox[1] = Defaults::MakeScale9Sprite(m_pMainFrame, ZRUTIL::GetResDir(11, "abox_002").c_str(),
                                              gx::Size(605, 476), gx::Point(0, -14), 0);
    m_pCountFrame = Defaults::MakeScale9Sprite(m_pMainFrame, ZRUTIL::GetResDir(11, "box 003").c_str(),
                                               gx::Size(107, 32), kTabPlace[0].countFrameAt, 0);
    m_pCountLabel = Defaults::MakeLabelTTF(m_pMainFrame, "", {.font = EFONT_ROLE_NUMBER, .size = 24},
                                           kTabPlace[0].countAt);
    const char* const tabPictures[2] = {"frame_001", "frame_004"};
    const float tabX[2] = {-152, 153};
    for (int tab = 0; tab < 2; ++tab) {
        m_pTabButton[tab] =
            ZR_Default::MakeScale9CButton(m_pTabFrame, ZRUTIL::GetResDir(12, tabPictures[tab]).c_str(),
                                          gx::Size(282, 50), 0, gx::Point(tabX[tab], 247), {});
        if (!m_pTabButton[tab])
            continue;
        // The tag carries the tab number; BtnTab reads it back, so one handler serves both
        // buttons.
        m_pTabButton[tab]->setTag(tab);
        m_pTabButton[tab]->setName(tab == 0 ? "btn.fbfriends.tab.friends" : "btn.fbfriends.tab.invite");
        m_pTabButton[tab]->addHandler(this, GX_CONTROL(layerFriendInfoFacebook::BtnTab),
                                      gx::ControlEvent::TouchDown);
    }
    m_pDimSprite = Defaults::MakeSprite(m_pTabFrame, ZRUTIL::GetResDir(11, "frame_013").c_str(),
                                        gx::Point(kTabPlace[0].dimX, 247));
    // This button and the invite button belong to the invitation tab, although they hang in the
    // main frame. ShowTabLook hides them on the friends tab.
    m_pSelectAllButton =
        ZR_Default::MakeScale9CButton(m_pMainFrame, ZRUTIL::GetResDir(11, "button 006").c_str(),
                                      gx::Size(180, 60), 2707, gx::Point(-118, -289), {.size = 28});
    if (m_pSelectAllButton) {
        m_pSelectAllButton->setName("btn.fbfriends.selectall");
        m_pSelectAllButton->addHandler(this, GX_CONTROL(layerFriendInfoFacebook::BtnSelectAll),
                                       gx::ControlEvent::TouchDown);
    }
    m_pInviteButton =
        ZR_Default::MakeScale9CButton(m_pMainFrame, ZRUTIL::GetResDir(11, "button 005").c_str(),
                                      gx::Size(180, 60), 984, gx::Point(120, -289), {.size = 28});
    if (m_pInviteButton) {
        m_pInviteButton->setName("btn.fbfriends.invite");
        m_pInviteButton->addHandler(this, GX_CONTROL(layerFriendInfoFacebook::BtnInvite),
                                    gx::ControlEvent::TouchDown);
    }
}

// Any number but 0 and 1 gives null, so a caller cannot read past the array.
gx::ControlButton* layerFriendInfoFacebook::GetTabButton(int tab) const {
    return tab == 0 || tab == 1 ? m_pTabButton[tab] : nullptr;
}

// Moves and shows the parts both tabs share; it does not touch the lists or the panels. The number
// indexes kTabPlace unchecked, so it must be 0 or 1, which SelectTab ensures before the call.
void layerFriendInfoFacebook::ShowTabLook(int tab) {
    const STabPlace& place = kTabPlace[tab];
    const bool friends = tab == ETAB_KIND_FACEBOOK_FRIEND;
    if (m_pSendAllButton)
        m_pSendAllButton->setVisible(friends);
    if (m_pSelectAllButton)
        m_pSelectAllButton->setVisible(!friends);
    if (m_pInviteButton)
        m_pInviteButton->setVisible(!friends);
    if (m_pMainBox) {
        m_pMainBox->setPreferredSize(place.box);
        m_pMainBox->setPosition(place.boxAt);
    }
    if (m_pCountFrame)
        m_pCountFrame->setPosition(place.countFrameAt);
    if (m_pCountLabel)
        m_pCountLabel->setPosition(place.countAt);
    if (m_pTabBox[0])
        m_pTabBox[0]->setVisible(friends);
    if (m_pTabBox[1])
        m_pTabBox[1]->setVisible(!friends);
    if (m_pDimSprite)
        m_pDimSprite->setPositionX(place.dimX);
}

void layerFriendInfoFacebook::ShowCount(size_t count) {
    // The label takes text, so the number is formatted first: 12 entries show as "12".
    if (m_pCountLabel)
        m_pCountLabel->setString(ZRUTIL::FillText("%d", {static_cast<long long>(count)}));
}

// Changes the tab and everything below it: first the shared look, then the list or panel that
// suits the account, last the count. An account for which IsKaKaoID is false gets the link panel
// on the friends tab. Lists are created at the first visit and afterwards only shown or hidden, so
// returning to a tab does not build its list again.
void layerFriendInfoFacebook::SelectTab(int tab) {
    ZRGameData* data = Data();
    const bool sns = data->IsKaKaoID();
    // Every value other than the invitation tab becomes the friends tab, so m_eTab is a valid
    // index from here on.
    m_eTab = tab == ETAB_KIND_FACEBOOK_INVITE ? ETAB_KIND_FACEBOOK_INVITE : ETAB_KIND_FACEBOOK_FRIEND;
    ShowTabLook(m_eTab);
    if (m_eTab == ETAB_KIND_FACEBOOK_FRIEND) {
        m_pInviteFrame->setVisible(false);
        if (m_pInviteList)
            m_pInviteList->show(false);
        // The order of these cases matters: without a list there is nothing to count, and an
        // unfinished synchronisation must go on before an empty list can be taken to mean that
        // there are no friends.
        if (!m_pFriendList) {
            CreateFriendFacebook();
        } else if (sns && m_nSyncState != ESYNC_DONE) {
            // A synchronisation that stopped at a failure goes on from its step.
            RunStep(m_nSyncState);
        } else if (m_pFriendList->getCount() > 0) {
            m_pFriendList->show(true);
        } else if (sns) {
            BuildNoFriendPanel();
        }
        // Independent of the cases above, so an account that is not linked gets the panel at the
        // first visit and at later ones.
        if (!sns)
            BuildLinkPanel();
        // A list that does not exist counts as 0.
        ShowCount(data->m_pZRAppKaKaoFriendList ? data->m_pZRAppKaKaoFriendList->size() : 0);
        return;
    }
    // Hides what the friends tab may have left on screen: the list or the panel for no friends
    // with a linked account, otherwise the link panel.
    if (sns) {
        if (m_pFriendList)
            m_pFriendList->show(false);
        m_pNoFriendFrame->setVisible(false);
    } else {
        m_pLinkFrame->setVisible(false);
    }
    m_pInviteFrame->setVisible(true);
    if (m_pInviteList) {
        // The toggle is reset together with the list's selection. If it stayed true, the next
        // press of the select button would clear a selection that is already empty.
        m_bSelectAll = false;
        m_pInviteList->ResetUserList();
        m_pInviteList->show(true);
    } else {
        CreateFriendFacebookInvatitaion();
    }
    ShowCount(data->m_pZRKaKaoFriendList ? data->m_pZRKaKaoFriendList->size() : 0);
}

void layerFriendInfoFacebook::BtnTab(gx::Ref* sender, unsigned) {
    SoundEffect::Player().PlaySE(0, false);
    auto* button = dynamic_cast<gx::ControlButton*>(sender);
    // The tab already open is ignored, so pressing it again does not reset the invitation list.
    // The sound has played by then, as it does for each press.
    if (!button || button->getTag() == m_eTab)
        return;
    // Not while a step of the synchronisation is under way.
    if (m_bSyncing) {
        gx::log("layerFriendInfoFacebook: the tabs wait for the synchronisation");
        return;
    }
    // The tag is the number given to the button in BuildFrame.
    SelectTab(button->getTag());
}

// ---- panels ----------------------------------------------------------------

void layerFriendInfoFacebook::BuildLinkPanel() {
    // Shown on each call, built on the first. The flag keeps later visits to the tab from adding a
    // second set of nodes to the frame.
    m_pLinkFrame->setVisible(true);
    if (m_bLinkPanelBuilt)
        return;
    m_bLinkPanelBuilt = true;
    Defaults::MakeScale9Sprite(m_pLinkFrame, ZRUTIL::GetResDir(13, "ktbox_015").c_str(), gx::Size(434, 189),
                               gx::Point(-81, 65.5f), 0);
    Defaults::MakeSprite(m_pLinkFrame, ZRUTIL::GetResDir(13, "nc_sd2_2").c_str(), gx::Point(201.5f, 67));
    Defaults::MakeLabelTTF(m_pLinkFrame, 971, {.size = 30}, gx::Point(-81, 66));
    m_pLinkButton = ZR_Default::MakeScale9CButton(m_pLinkFrame, ZRUTIL::GetResDir(13, "ktbtn_004").c_str(),
                                                  gx::Size(442, 74), 970, gx::Point(0, -190),
                                                  {.size = 36, .colour = gx::Color3B::black()});
    // This button acts when the finger lifts inside it, unlike the tabs and the main buttons,
    // which act on touch down. A press can thus be taken back by sliding off.
    if (m_pLinkButton) {
        m_pLinkButton->setName("btn.fbfriends.link");
        m_pLinkButton->addHandler(this, GX_CONTROL(layerFriendInfoFacebook::BtnLinkAccount),
                                  gx::ControlEvent::TouchUpInside);
    }
}

// Asks before linking. The handler below is attached to the box only if one was made; without a
// box nothing happens.
void layerFriendInfoFacebook::BtnLinkAccount(gx::Ref*, unsigned) {
    if (layerMsgBox* box = FriendBoxes::Ask(3556, FriendBoxes::Text(3728), 3729, 3505))
        box->SetEvent(this, gx::ControlEvent::TouchDown,
                      GX_CONTROL(layerFriendInfoFacebook::MsgBox_LinkAccount));
}

void layerFriendInfoFacebook::MsgBox_LinkAccount(gx::Ref*, unsigned) {
    // The link ends the game, so that it starts again with the linked account.
    FacebookInterface::AccountChange(this);
}

void layerFriendInfoFacebook::BuildNoFriendPanel() {
    // The waiting is ended before the early return, so it also ends when the panel was built on an
    // earlier visit and is merely shown again.
    EndChainWaiting();
    m_pNoFriendFrame->setVisible(true);
    if (m_bNoFriendPanelBuilt)
        return;
    m_bNoFriendPanelBuilt = true;
    Defaults::MakeScale9Sprite(m_pNoFriendFrame, ZRUTIL::GetResDir(13, "ktbox_015").c_str(),
                               gx::Size(434, 189), gx::Point(-81, 19.5f), 0);
    // The panel has the same layout as the link panel, with box, picture and text 46 lower: 65.5 -
    // 46 = 19.5.
    Defaults::MakeSprite(m_pNoFriendFrame, ZRUTIL::GetResDir(13, "nc_sd2_2").c_str(), gx::Point(201.5f, 21));
    Defaults::MakeLabelTTF(m_pNoFriendFrame, 975, {.size = 30}, gx::Point(-81, 19));
    m_pGoInviteButton = ZR_Default::MakeScale9CButton(
        m_pNoFriendFrame, ZRUTIL::GetResDir(13, "ktbtn_004").c_str(), gx::Size(442, 74), 968,
        gx::Point(0, -190), {.size = 36, .colour = gx::Color3B::black()});
    if (m_pGoInviteButton) {
        m_pGoInviteButton->setName("btn.fbfriends.goinvite");
        m_pGoInviteButton->addHandler(this, GX_CONTROL(layerFriendInfoFacebook::BtnGoInvite),
                                      gx::ControlEvent::TouchUpInside);
    }
}

void layerFriendInfoFacebook::BtnGoInvite(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(1, false);
    // SelectTab also hides this panel, as it is used with linked accounts.
    SelectTab(ETAB_KIND_FACEBOOK_INVITE);
}

// ---- the other buttons -----------------------------------------------------

void layerFriendInfoFacebook::BtnBack(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(1, false);
    // The screen is left by asking the parent for another layer. Under a parent of another type
    // the cast gives null and just the sound is heard.
    if (auto* street = dynamic_cast<layerCountryStreet*>(getParent()))
        street->NewLayer(ELAYER_NAME_STREET_TOWN_SELECT);
}

void layerFriendInfoFacebook::BtnSendAll(gx::Ref*, unsigned) {
    // The work is the list's own. Before the list exists the press has no effect.
    if (m_pFriendList)
        m_pFriendList->SendSealAll();
}

void layerFriendInfoFacebook::BtnSelectAll(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(4, false);
    // One button both selects and clears: the first press passes true, the second false. SelectTab
    // sets the toggle back to false whenever it resets an existing list.
    m_bSelectAll = !m_bSelectAll;
    if (m_pInviteList)
        m_pInviteList->SelectAll(m_bSelectAll);
}

void layerFriendInfoFacebook::BtnInvite(gx::Ref*, unsigned) {
    // The list knows which friends are selected, so nothing is passed along.
    if (m_pInviteList)
        m_pInviteList->SendInviteFriends();
}

void layerFriendInfoFacebook::BtnNothing(gx::Ref*, unsigned) {}

// Turns the whole bar on or off. The flag is set even when there is no bar, so onExit and
// RequestDropped see the lock as held and release it in the same way.
void layerFriendInfoFacebook::LockBar(bool locked) {
    m_bBarLocked = locked;
    if (g_pObjMainButton5)
        g_pObjMainButton5->SetEnableBtn(locked ? EOBJ_BUTTON5_NONE : EOBJ_BUTTON5_ALL);
}
