// The section screen's two popups: the first-clear reward and the review
// prompt, and the locking of the screen while one is open.

#include "story/StorySectionLayer.h"

#include "RVP.h"
#include "SoundEffect.h"
#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "battle/StoryBattleData.h"
#include "platform/IFBridge.h"
#include "story/StoryReviewReply.h"
#include "town/objInfoUser.h"
#include "town/objMainButton5.h"
#include "tutorial/ZRTutorialMgr.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/GdTableView.h"
#include "ui/ZR_Default.h"

#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <charconv>

namespace {

const gx::Size kRewardSize(138, 138);
const gx::Color3B kGold(255, 204, 51);

std::string Common(const char* name) {
    return ZRUTIL::GetResDir(11, name);
}

// The text of an id the reward names; "" when it has none.
std::string NamedText(long long id) {
    // Ids outside 1..2147483647 name no text, and the upper bound keeps the cast to int exact.
    if (id <= 0 || id > 0x7fffffff)
        return "";
    bool found = false;
    return ZRUI::DisplayTextIfAny(static_cast<int>(id), found);
}

gx::ControlButton* PopupButton(gx::Node* popup, const char* picture, const gx::Size& size, int text,
                               const gx::Point& position, gx::Ref* target, gx::ControlFn handler) {
    gx::ControlButton* button =
        ZR_Default::MakeScale9CButton(popup, Common(picture).c_str(), size, text, position, {});
    // The handler runs as soon as the finger goes down, unlike the screen's back button, which
    // waits for the touch to end inside it. A null button is passed on to the caller as null.
    if (button)
        button->addHandler(target, handler, gx::ControlEvent::TouchDown);
    return button;
}

} // namespace

// Types 1 to 5 have a fixed icon and ignore the value; for 6, 7 and 8 the value chooses the
// picture.
std::string StorySectionLayer::RewardPicture(int type, int value) {
    switch (type) {
    // The first three icons run backwards (type 1 takes 03, type 3 takes 01), so the name cannot
    // be computed from the type.
    case 1:
        return ZRUTIL::GetResDir(4, "icon_gift_03");
    case 2:
        return ZRUTIL::GetResDir(4, "icon_gift_02");
    case 3:
        return ZRUTIL::GetResDir(4, "icon_gift_01");
    case 4:
        return ZRUTIL::GetResDir(4, "icon_gift_04");
    case 5:
        return ZRUTIL::GetResDir(4, "icon_gift_05");
    case 6:
        // The value is padded to three digits: 7 gives "card10007".
        return ZRUTIL::GetResDir(2, ZRUTIL::FillText("card10%03d", {value}));
    case 7:
        // The change comes after 3: a value of 3 shows nicon_021, 4 shows nicon_024.
        return Common(value <= 3 ? "nicon_021" : "nicon_024");
    case 8:
        // The change comes after 6: a value of 6 shows icon_gift_000, 7 shows icon_gift_00.
        return ZRUTIL::GetResDir(4, value <= 6 ? "icon_gift_000" : "icon_gift_00");
    default:
        return "";
    }
}

std::string StorySectionLayer::RewardCaption(int type, int value) {
    // The type picks the text, 4501 to 4505, and the value is filled into it.
    if (type >= 1 && type <= 5)
        return ZRUTIL::FillText(ZRUI::DisplayText(4500 + type), {value});
    if (type == 6) {
        // The card's name: the text whose id reads as "10" and three digits of the value.
        const std::string digits = ZRUTIL::FillText("10%03d", {value});
        long long id = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
        // A value of 7 gives the digits "10007" and so text 10007. The parse must use up every
        // character, so digits broken by a sign, or a number too large for the id, give an empty
        // caption instead of some other text.
        return error == std::errc() && end == digits.data() + digits.size() ? NamedText(id) : "";
    }
    // A value of 2 asks for text 4512. The LL constant makes the sum 64 bits wide, so an extreme
    // value cannot overflow before NamedText checks its range.
    if (type == 7)
        return NamedText(4510LL + value);
    if (type == 8)
        return NamedText(4520LL + value);
    return "";
}

// Switches everything around the popup off or on together. Each part is optional: the table may
// not be built yet and the bars may be absent, so each is checked before use.
void StorySectionLayer::LockScreen(bool locked) {
    if (GdTableView* table = GetTableView())
        table->m_bTouchEnabled = !locked;
    if (m_pBackButton)
        m_pBackButton->setEnabled(!locked && !g_pTutorialMgr);
    if (g_pObjInfoUser)
        g_pObjInfoUser->EnableTopBtn(!locked);
    // Unlocking sets the bar to EOBJ_BUTTON5_ALL; the state it had before the lock is not kept.
    if (g_pObjMainButton5)
        g_pObjMainButton5->SetEnableBtn(locked ? EOBJ_BUTTON5_NONE : EOBJ_BUTTON5_ALL);
}

gx::Node* StorySectionLayer::OpenPopup(const char* name) {
    gx::Scene* scene = gx::Director::getInstance()->getRunningScene();
    // Both refusals come before the lock, so a popup that does not open leaves the screen usable.
    if (!scene || m_pPopupNode)
        return nullptr;
    LockScreen(true);
    gx::Node* popup = Defaults::MakeNodeFrame(scene, RVP::GetGameCenter(), kPopupZ);
    popup->setName(name);
    // The scene holds the popup as its child; this second reference keeps m_pPopupNode valid even
    // if the scene drops its children first. ClosePopup gives it back.
    popup->retain();
    m_pPopupNode = popup;
    // The pictures go in from back to front: the one stretched over the window, the two panels,
    // then the pair at the title.
    Defaults::MakeSprite(popup, Common("32x32_b").c_str(), gx::Point(0, 0), RVP::GetRatioWinSize());
    Defaults::MakeScale9Sprite(popup, Common("popup_002").c_str(), gx::Size(618, 603), gx::Point(0, -21.5f),
                               0);
    Defaults::MakeScale9Sprite(popup, Common("popup_001").c_str(), gx::Size(484, 443), gx::Point(0, -8.5f),
                               0);
    Defaults::MakeSprite(popup, Common("popup_005").c_str(), gx::Point(-141.5f, 245));
    Defaults::MakeSprite(popup, Common("popup_006").c_str(), gx::Point(137.5f, 245));
    return popup;
}

void StorySectionLayer::ClosePopup() {
    // With no popup open this does nothing, not even unlock, so the popup's buttons and onExit can
    // both call it.
    if (!m_pPopupNode)
        return;
    // The retained reference keeps the node alive through its removal, so the release has to come
    // after it.
    m_pPopupNode->removeFromParent();
    GX_SAFE_RELEASE(m_pPopupNode);
    // These point at children of the popup and would dangle once it is freed, so the getters
    // return null from here on.
    m_pRewardSprite = nullptr;
    m_pRewardCaption = nullptr;
    m_pPopupOK = nullptr;
    m_pPopupCancel = nullptr;
    LockScreen(false);
}

void StorySectionLayer::createGUIReward() {
    gx::Node* popup = OpenPopup(kRewardPopupName);
    // Without a popup there is nothing to fill, and the member pointers stay as they were.
    if (!popup)
        return;
    // Init_TableView opens this popup for a list of exactly one row, so the first row gives the
    // chapter number in the text; 0 stands in when there is no row.
    const StorySectionRow* first = RowAt(0);
    Defaults::MakeLabelTTF(popup, 18, {.size = 36}, gx::Point(0, 248.5f));
    Defaults::MakeLabelTTF(
        popup, ZRUTIL::FillText(ZRUI::DisplayText(3813), {first ? first->Value().chap_no : 0}).c_str(), {},
        gx::Point(0, 171));
    // Picture and caption come from the same type and value, so a change to one table needs a look
    // at the other.
    m_pRewardSprite = Defaults::MakeSprite(popup, RewardPicture(m_nRewardType, m_nRewardValue).c_str(),
                                           gx::Point(0, 29), kRewardSize);
    m_pRewardCaption = Defaults::MakeLabelTTF(popup, RewardCaption(m_nRewardType, m_nRewardValue).c_str(),
                                              {.colour = gx::Color3B(255, 255, 0)}, gx::Point(0, -80.5f));
    Defaults::MakeLabelTTF(popup, 3820, {.size = 24, .colour = kGold}, gx::Point(0, -194));
    m_pPopupOK = PopupButton(popup, "popup_004", gx::Size(192, 53), 205, gx::Point(0, -266.5f), this,
                             GX_CONTROL(StorySectionLayer::BtnRemoveRewardNode));
}

void StorySectionLayer::BtnRemoveRewardNode(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(0, false);
    ClosePopup();
}

void StorySectionLayer::createGUIReview() {
    gx::Node* popup = OpenPopup(kReviewPopupName);
    if (!popup)
        return;
    Defaults::MakeLabelTTF(popup, 3818, {.size = 36}, gx::Point(0, 248.5f));
    Defaults::MakeLabelTTF(popup, 3819, {}, gx::Point(0, 156));
    // Picture and text are fixed here and match what RewardPicture and RewardCaption give for type
    // 8 with a value of 9: icon_gift_00 and text 4529.
    m_pRewardSprite = Defaults::MakeSprite(popup, ZRUTIL::GetResDir(4, "icon_gift_00").c_str(),
                                           gx::Point(0, 29), kRewardSize);
    m_pRewardCaption =
        Defaults::MakeLabelTTF(popup, 4529, {.colour = gx::Color3B::black()}, gx::Point(0, -80.5f));
    Defaults::MakeLabelTTF(popup, 2704, {.size = 24, .colour = kGold}, gx::Point(0, -194));
    m_pPopupCancel = PopupButton(popup, "popup_003", gx::Size(100, 53), 3558, gx::Point(-100, -276.5f), this,
                                 GX_CONTROL(StorySectionLayer::BtnReviewCancel));
    m_pPopupOK = PopupButton(popup, "popup_004", gx::Size(100, 53), 205, gx::Point(100, -276.5f), this,
                             GX_CONTROL(StorySectionLayer::BtnReviewOK));
}

void StorySectionLayer::BtnReviewCancel(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(0, false);
    // Nothing is sent and the record is untouched, so the prompt can open again with a later list
    // while mem_review is still 0.
    ClosePopup();
}

void StorySectionLayer::BtnReviewOK(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(0, false);
    // The popup closes before the store page opens, so the list and both bars are already unlocked
    // when the player comes back. The claim is sent right after the page is asked for, not on the
    // return.
    ClosePopup();
    IF_OpenURL(kStorePage);
    RequestReviewPage();
}

void StorySectionLayer::RequestReviewPage() {
    // The reward is the server's to grant: the record changes with its reply.
    StoryReviewReply::Start(this);
}
