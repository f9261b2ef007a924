/*
 * Puts a yes-or-no offer on the screen and sends one request at a time for it. Init copies the
 * ally, which then supplies the picture, the text and the code to post. YesButton switches itself
 * off and leaves the outcome to finish_SetFriend or RequestDropped; where the offer stays open,
 * the button is switched on again. While g_pTutorialMgr is set, YesButton takes a branch of its
 * own that changes the local player data and closes the offer.
 */
#include "story/RequestFriendLayer.h"

#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "battle/BattleMsgBoxLayer.h"
#include "battle/BattleUtil.h"
#include "battle/CutInUtil.h"
#include "data/ZRGameData.h"
#include "network/ZRFormBody.h"
#include "story/StoryPopupPanel.h"
#include "tutorial/ZRTutorialMgr.h"
#include "tutorial/layerTutoMgr.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZR_Default.h"

#include "gx/core/Create.h"
#include "gx/core/Log.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"
#include "gx/scene/Sprite.h"
#include "gx/ui/ControlButton.h"

RequestFriendLayer* RequestFriendLayer::Create(const ZRFriendData& ally) {
    return gx::initialised(new RequestFriendLayer(), &RequestFriendLayer::Init, ally);
}

bool RequestFriendLayer::Init(const ZRFriendData& ally) {
    if (!ZRLayer::init())
        return false;
    setContentSize(gx::Size());
    // Copied before Init_Controls, which reads the card picture and the nick from it.
    m_Ally = ally;
    setTouchEnabled(true);
    Init_Controls();
    return true;
}

// Uses the visible area, which need not start at 0: an origin of (0, 20) and a size of 640 x 920
// give (320, 480). The position counts in the parent's coordinates, so it fits a parent that
// stands at the origin, such as a scene.
void RequestFriendLayer::SetCenter() {
    gx::Director* director = gx::Director::getInstance();
    const gx::Size size = director->getVisibleSize();
    const gx::Point origin = director->getVisibleOrigin();
    setPosition(origin.x + size.width / 2, origin.y + size.height / 2);
}

void RequestFriendLayer::Init_Controls() {
    StoryPopupPanel::Build(this, gx::Size(550, 300), gx::Size(500, 160), 10, 115);
    std::string thumb;
    BattleUtil::GetCardTnImageFile(BattleUtil::PlainPictureName(m_Ally.card_img), thumb);
    if (gx::Sprite* card = CutInUtil::Picture(thumb)) {
        CutInUtil::ScaleToWidth(card, 130);
        card->setPosition(-165, 10);
        addChild(card, 1);
    }
    Defaults::MakeLabelTTF(this, 3556, ZRTextStyle{.size = 32}, gx::Point(0, 117), 1);
    Defaults::MakeLabelTTF(this, ZRUTIL::FillText(ZRUI::DisplayTextLF(3640), {m_Ally.frd_nick}).c_str(),
                           ZRTextStyle{.size = 27}, gx::Point(75, 10), 1);
    const std::string yes = ZRUTIL::GetResDir(11, "popup_004");
    const std::string no = ZRUTIL::GetResDir(11, "popup_003");
    m_pYesButton = ZR_Default::MakeScale9CButton(this, yes.c_str(), gx::Size(120, 50), 3504,
                                                 gx::Point(90, -107), ZRTextStyle{.size = 27}, -1);
    m_pNoButton = ZR_Default::MakeScale9CButton(this, no.c_str(), gx::Size(120, 50), 3505,
                                                gx::Point(-85, -107), ZRTextStyle{.size = 27}, -1);
    if (m_pYesButton) {
        m_pYesButton->setName("btn.befriend.yes");
        m_pYesButton->addHandler(this, GX_CONTROL(RequestFriendLayer::YesButton),
                                 gx::ControlEvent::TouchDown);
    }
    if (m_pNoButton) {
        m_pNoButton->setName("btn.befriend.no");
        m_pNoButton->addHandler(this, GX_CONTROL(RequestFriendLayer::NoButton), gx::ControlEvent::TouchDown);
    }
}

bool RequestFriendLayer::onTouchBegan(gx::Touch*) {
    return true;
}

void RequestFriendLayer::YesButton(gx::Ref*, unsigned) {
    // A further press while the request is under way must not send a second one.
    if (IsRequesting())
        return;
    if (m_pYesButton)
        m_pYesButton->setEnabled(false);
    if (g_pTutorialMgr) {
        // The tutorial step or the removal may drop the last reference to this layer.
        gx::RefGuard keep(this);
        if (g_pLayerTutoMgr)
            g_pLayerTutoMgr->NextStep();
        removeFromParentAndCleanup(true);
        ZRGameData* data = ZRGameData::GetInst();
        data->mem_cost += 1;
        // Whole-number division lifts the value to the next multiple of 60: 59 becomes 60 and 125
        // becomes (2 + 1) * 60 = 180. An exact multiple goes up a full step, so 60 becomes 120.
        data->mem_ap = (data->mem_ap / 60 + 1) * 60;
        return;
    }
    // If the request could not be started, the button switched off above has to come back here.
    if (!SendRequest(kPath, ZRFormBody().add("fm_friendcode", m_Ally.frd_code),
                     GX_CALLO(RequestFriendLayer::finish_SetFriend)) &&
        m_pYesButton)
        m_pYesButton->setEnabled(true);
}

void RequestFriendLayer::finish_SetFriend(gx::Ref* sender) {
    const ZRReply reply = TakeReplyAsIs(sender);
    int result = 0;
    // No reply and a reply without a readable result are treated alike: the box goes to the
    // running scene, the offer stays open and Yes works again.
    if (!reply || !reply.Read("result", result)) {
        gx::log("RequestFriendLayer: the friend request got no reply");
        if (BattleMsgBoxLayer* box = BattleMsgBoxLayer::create(BattleMsgBoxType_NetworkError, true))
            if (gx::Scene* scene = gx::Director::getInstance()->getRunningScene())
                scene->addChild(box, kBoxZ);
        if (m_pYesButton)
            m_pYesButton->setEnabled(true);
        return;
    }
    // The guard covers the error display as well as the removal, either of which might release the
    // layer.
    gx::RefGuard keep(this);
    // 0 and negative results are refusals, and the number itself is passed on to choose the error.
    // The offer closes afterwards just as it does on success.
    if (result < 1) {
        gx::log("RequestFriendLayer: the friend request was refused (%d)", result);
        ZRGameData::GetInst()->RequestErrorData(result);
    }
    removeFromParentAndCleanup(true);
}

void RequestFriendLayer::RequestDropped() {
    // The offer stays up after a dropped request, and without this Yes would remain switched off.
    if (m_pYesButton)
        m_pYesButton->setEnabled(true);
}

void RequestFriendLayer::NoButton(gx::Ref*, unsigned) {
    // Closing during a request would take away the layer that is waiting for finish_SetFriend.
    if (g_pTutorialMgr || IsRequesting())
        return;
    removeFromParentAndCleanup(true);
}
