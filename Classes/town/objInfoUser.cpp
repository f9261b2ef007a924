/*
 * Builds the bar's pictures, labels and buttons once, then copies values from the shared game data
 * into them. UpdateAll runs the separate update methods, most of which can also be called alone
 * when one value changes. UpdateExp and UpdateAPTime remember what they drew last and leave their
 * bar alone while it still holds, so init resets those memories before its closing UpdateAll. The
 * buttons lead through the running hub to the street, or by way of the potion popup to the shop.
 */
#include "town/objInfoUser.h"

#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "shop/layerPotionAPMsgBox.h"
#include "town/gsSelectOffice.h"
#include "town/layerCountryStreet.h"
#include "town/objMainButton5.h"
#include "tutorial/ZRTutorialMgr.h"
#include "ui/Defaults.h"
#include "ui/ZR_Default.h"

#include "gx/actions/Actions.h"
#include "gx/scene/ParticleSystem.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/texture/Texture2D.h"
#include "gx/texture/TextureCache.h"
#include "gx/ui/ControlButton.h"

#include <algorithm>
#include <cstdio>

objInfoUser* g_pObjInfoUser = nullptr;

namespace {

// The tag lets EnableAction and IsSliding find the slide among the frame's actions without
// touching others.
constexpr int kSlideActionTag = 0x1b17;
constexpr int kMoneyDigits = 15;
const gx::Color3B kYellow(255, 255, 0);
const gx::Color3B kGreen(102, 255, 51);

std::string Common(const char* name) {
    return ZRUTIL::GetResDir(11, name);
}

std::string Printed(const char* format, int a) {
    char text[32];
    std::snprintf(text, sizeof(text), format, a);
    return text;
}

std::string Printed(const char* format, int a, int b) {
    // Two ints of at most 11 characters each, a slash and the terminator need 24 bytes, so 32 is
    // enough for "%d/%d".
    char text[32];
    std::snprintf(text, sizeof(text), format, a, b);
    return text;
}

} // namespace

objInfoUser::~objInfoUser() {
    // A free-standing copy is not the published bar, so its end must leave the pointer alone.
    if (g_pObjInfoUser == this)
        g_pObjInfoUser = nullptr;
}

objInfoUser* objInfoUser::Create(const gx::Point& position, int z) {
    auto* bar = new objInfoUser();
    // The qualified call sets up the node itself; the three-argument init then builds the frame
    // with this same node as parent.
    bar->gx::Node::init();
    bar->init(bar, position, z);
    bar->autorelease();
    return bar;
}

void objInfoUser::init(gx::Node* parent, const gx::Point& position, int z) {
    ZRGameData* data = ZRGameData::GetInst();
    m_HomePos = position;
    m_pFrame = Defaults::MakeNodeFrame(parent, position, z);
    // No real experience value equals -1, so the first UpdateExp draws even at 0. The whole AP
    // count starts at 0 instead, which is why UpdateAPTime needs m_bZeroAPDrawn.
    m_nShownExp = -1;
    m_nShownAP = -1;
    m_nShownWholeAP = 0;
    m_bZeroAPDrawn = false;

    Defaults::MakeSprite(m_pFrame, Common("head").c_str(), gx::Point(0, 0));
    const int affil = data->getAffil();
    // Any other affiliation leaves the emblem's place empty.
    if (affil >= 1 && affil <= 3) {
        const std::string emblem = ZRUTIL::GetResDir(12, "head_" + std::to_string(affil));
        Defaults::MakeSprite(m_pFrame, emblem.c_str(), gx::Point(-292, 42));
    }

    m_pPortraitFrame = Defaults::MakeNodeFrame(m_pFrame, gx::Point(0, 0), 0);
    m_pPortrait = Defaults::MakeSprite(m_pPortraitFrame, LeaderPicture().c_str(), gx::Point(2, 5),
                                       gx::Size(kPortraitSize, kPortraitSize));

    // Anchored at the left edge, a bar keeps its start in place when its width is cut.
    const gx::Point barAnchor(0, 0.5f);
    // Missing bars stand in as thin strips under their captions, as the art lies.
    const gx::Size barSize(170, 12);
    // The empty bars come first so that the filled ones are drawn over them. Even entries go to
    // the left (EXP), odd ones to the right (AP).
    const char* const bars[] = {"h_barempty", "h_barempty", "h_expbar", "h_apbar"};
    gx::Sprite* made[4] = {};
    for (int i = 0; i < 4; ++i) {
        made[i] = Defaults::MakeSpriteOrStandIn(m_pFrame, Common(bars[i]).c_str(),
                                                gx::Point(i % 2 == 0 ? -297 : 130, -41), barSize);
        if (made[i])
            made[i]->setAnchorPoint(barAnchor);
    }
    m_pExpBar = made[2];
    m_pAPBar = made[3];
    if (m_pExpBar) {
        // The full size is read before UpdateAll first cuts the bar. It is taken from the EXP bar
        // and serves the AP bar as well.
        m_fBarWidth = m_pExpBar->getContentSize().width;
        m_fBarHeight = m_pExpBar->getContentSize().height;
    }

    const ZRTextStyle box{.font = EFONT_ROLE_BOX, .size = 24};
    const ZRTextStyle number{.font = EFONT_ROLE_NUMBER, .size = 24};
    const ZRTextStyle small{.font = EFONT_ROLE_NUMBER, .size = 22, .alignment = 0x12};
    m_pNickLabel = Defaults::MakeLabelTTF(
        m_pFrame, data->m_UserLocal.user_nick.c_str(),
        {.font = EFONT_ROLE_BOX, .size = data->m_eLanguage == 3 ? 22 : 20, .effect = EFONT_EFF_SHADOW},
        gx::Point(-179, 28));
    Defaults::MakeLabelTTF(m_pFrame, "LV.",
                           {.font = EFONT_ROLE_BOX, .size = 24, .colour = kYellow, .alignment = 0x10},
                           gx::Point(-301, -18));
    m_pLevelLabel = Defaults::MakeLabelTTF(
        m_pFrame, "", {.font = EFONT_ROLE_NUMBER, .size = 22, .colour = kYellow, .alignment = 0x12},
        gx::Point(-243, -18));
    Defaults::MakeLabelTTF(m_pFrame, "EXP", box, gx::Point(-199, -18));
    m_pExpLabel = Defaults::MakeLabelTTF(m_pFrame, "0%", small, gx::Point(-126, -18));
    m_pAPLabel = Defaults::MakeLabelTTF(m_pFrame, "", number, gx::Point(191, -18));
    m_pAPTimeLabel = Defaults::MakeLabelTTF(
        m_pFrame, "00", {.font = EFONT_ROLE_NUMBER, .size = 24, .colour = kGreen, .alignment = 0x10},
        gx::Point(269, -18));
    m_pGoldLabel = Defaults::MakeLabelTTF(
        m_pFrame, "", {.font = EFONT_ROLE_NUMBER, .size = 24, .alignment = 0x12}, gx::Point(301, 45));
    m_pSilverLabel = Defaults::MakeLabelTTF(
        m_pFrame, "", {.font = EFONT_ROLE_NUMBER, .size = 24, .alignment = 0x12}, gx::Point(301, 13));

    // The button has the portrait's centre and size, so a tap on the picture reaches it.
    m_pTopButton = ZR_Default::MakeIconButton(m_pFrame, gx::Rect(0, 0, 1, 1),
                                              gx::Size(kPortraitSize, kPortraitSize), gx::Point(2, 5));
    if (m_pTopButton)
        m_pTopButton->addHandler(this, GX_CONTROL(objInfoUser::BtnTop), gx::ControlEvent::TouchUpInside);
    m_pAPButton =
        ZR_Default::MakeIconButton(m_pFrame, gx::Rect(0, 0, 1, 1), gx::Size(206, 62), gx::Point(211, -29));
    if (m_pAPButton)
        m_pAPButton->addHandler(this, GX_CONTROL(objInfoUser::BtnAP), gx::ControlEvent::TouchUpInside);

    UpdateAll();
}

std::string objInfoUser::LeaderPicture() const {
    const ZRGameData* data = ZRGameData::GetInst();
    // A negative slot and a slot without a card both end in null, and so in the unknown card.
    const ZRCardData* leader =
        data->ld_slot_no >= 0 ? data->GetCardDataBySlotNo(data->m_nCurDeck, data->ld_slot_no) : nullptr;
    return leader ? ZRUTIL::GetResDir(2, leader->card_img) : Common("card_unknown_tn");
}

void objInfoUser::UpdateAll() {
    ZRGameData* data = ZRGameData::GetInst();
    if (m_pNickLabel)
        m_pNickLabel->setString(data->m_UserLocal.user_nick);
    if (m_pLevelLabel)
        m_pLevelLabel->setString(Printed("%d", data->mem_lvl));
    UpdateGold();
    UpdateSilver();
    UpdateAPTime();
    UpdateExp();
    UpdateLeader();
}

void objInfoUser::UpdateGold() {
    const ZRGameData* data = ZRGameData::GetInst();
    // The cast makes the addition 64 bits wide, so gold plus bonus gold cannot overflow an int.
    if (m_pGoldLabel)
        m_pGoldLabel->setString(Defaults::GetMoneyNumString(
            static_cast<long long>(data->mem_gold) + data->mem_bonus_gold, kMoneyDigits));
}

void objInfoUser::UpdateSilver() {
    if (m_pSilverLabel)
        m_pSilverLabel->setString(Defaults::GetMoneyNumString(ZRGameData::GetInst()->mem_silv, kMoneyDigits));
}

void objInfoUser::SetBarPart(gx::Sprite* bar, float part) const {
    // With a full width of 170, a part of 0.5 shows the left 85 of the picture. The height stays
    // whole.
    if (bar)
        bar->setTextureRect(gx::Rect(0, 0, m_fBarWidth * part, m_fBarHeight));
}

void objInfoUser::UpdateExp() {
    const ZRGameData* data = ZRGameData::GetInst();
    if (data->mem_exp == m_nShownExp)
        return;
    // No level needs nothing: a record without its need counts as full.
    float ratio = data->mem_needexp > 0 ? static_cast<float>(data->mem_exp) / data->mem_needexp : 1.0f;
    // Experience beyond the need must not ask for a rectangle wider than the picture.
    ratio = std::clamp(ratio, 0.0f, 1.0f);
    SetBarPart(m_pExpBar, ratio);
    m_nShownExp = data->mem_exp;
    // The cast drops the fraction: 119 of 120 reads 99%, so 100% appears only when the bar is
    // full.
    if (m_pExpLabel)
        m_pExpLabel->setString(Printed("%d%%", static_cast<int>(ratio * 100)));
}

void objInfoUser::UpdateAP() {
    ZRGameData* data = ZRGameData::GetInst();
    // AP is counted in hundredths of a point: 1250 of 5000 reads "12/50".
    if (m_pAPLabel)
        m_pAPLabel->setString(Printed("%d/%d", data->GetAP() / 100, data->max_ap / 100));
}

void objInfoUser::UpdateAPTime() {
    ZRGameData* data = ZRGameData::GetInst();
    const int cur = data->GetAP();
    const int max = data->max_ap;
    // Above the maximum (a potion may put it there) there is nothing to wait for.
    const int wait = cur < max ? (max - cur) % 100 : 0;
    // With 1230 of 5000, 3770 are missing and the countdown shows 70. It reaches 00 when the
    // missing amount is a multiple of 100.
    if (m_pAPTimeLabel)
        m_pAPTimeLabel->setString(Printed("%02d", wait));
    const int whole = cur / 100;
    // The shown count starts at 0, so a bar that begins with, say, 50 lands here although nothing
    // was drawn yet. The flag lets that one drawing through. A later drop to 0 differs from the
    // shown count and takes the path below.
    if (whole == m_nShownWholeAP) {
        if (!m_bZeroAPDrawn) {
            m_bZeroAPDrawn = true;
            if (whole == 0) {
                SetBarPart(m_pAPBar, 0);
                // A bar that starts below one point says so, too.
                if (m_pAPLabel)
                    m_pAPLabel->setString(Printed("%d/%d", whole, max / 100));
            }
        }
        return;
    }
    m_nShownAP = cur;
    m_nShownWholeAP = whole;
    // The part comes from the exact value, not the whole points: 1300 of 5000 gives 0.26. A
    // maximum of 0 gives an empty bar instead of a division by zero, and AP above the maximum
    // gives a full one.
    SetBarPart(m_pAPBar, max > 0 ? std::clamp(static_cast<float>(cur) / max, 0.0f, 1.0f) : 0.0f);
    if (m_pAPLabel)
        m_pAPLabel->setString(Printed("%d/%d", whole, max / 100));
}

void objInfoUser::PlayAnimationAP() {
    SoundEffect::Player().PlaySE(20, false);
    // The sound plays even when the effect cannot be loaded. As a child of the frame, the effect
    // slides along with the bar.
    if (gx::ParticleSystem* sparks = gx::ParticleSystem::create(ZRUTIL::GetResDir(26, "ap recovery"))) {
        sparks->setPosition(gx::Point(210, -30));
        sparks->setScale(1.2f);
        m_pFrame->addChild(sparks);
    }
}

void objInfoUser::UpdateLeader() {
    const ZRGameData* data = ZRGameData::GetInst();
    // Without a leader slot the picture already shown stays, and so it does when the new one
    // cannot be loaded.
    if (data->ld_slot_no < 0 || !m_pPortrait)
        return;
    gx::Texture2D* texture = gx::TextureCache::getInstance()->addImage(LeaderPicture());
    if (!texture)
        return;
    m_pPortrait->setTexture(texture);
    // The rectangle is reset to the whole new picture, as the old one may have had another size;
    // the scale below depends on the result.
    m_pPortrait->setTextureRect(gx::Rect(gx::Point(0, 0), texture->getContentSize()));
    const gx::Size& own = m_pPortrait->getContentSize();
    if (own.width > 0 && own.height > 0) {
        // Each axis is scaled by itself, so any picture fills the square: one of 236 by 118 gets
        // 0.5 and 1.
        m_pPortrait->setScaleX(kPortraitSize / own.width);
        m_pPortrait->setScaleY(kPortraitSize / own.height);
    }
}

void objInfoUser::EnableTopBtn(bool enable) {
    if (m_pTopButton)
        m_pTopButton->setEnabled(enable);
    if (m_pAPButton)
        m_pAPButton->setEnabled(enable);
}

void objInfoUser::EnableAction(bool show) {
    if (!m_pFrame)
        return;
    // The y axis points up, so adding the height hides the bar above its home.
    const gx::Point target = show ? m_HomePos : m_HomePos + gx::Point(0, kSlideHeight);
    // A new slide replaces one still running, so the last call decides where the bar ends.
    m_pFrame->stopActionByTag(kSlideActionTag);
    gx::Action* slide = gx::EaseOut::create(gx::MoveTo::create(kSlideTime, target), kSlideRate);
    slide->setTag(kSlideActionTag);
    m_pFrame->runAction(slide);
    // The buttons switch at once, not at the end of the slide, so a bar on its way out takes no
    // taps.
    EnableTopBtn(show);
}

bool objInfoUser::IsSliding() const {
    return m_pFrame && m_pFrame->getActionByTag(kSlideActionTag);
}

void objInfoUser::BtnTop(gx::Ref*, unsigned) {
    // While a tutorial manager exists the tap does nothing, not even the sound.
    if (g_pTutorialMgr)
        return;
    SoundEffect::Player().PlaySE(0, false);
    gsSelectOffice* hub = gsSelectOffice::GetRunningHub();
    if (!hub)
        return;
    // The start page is static and is set before NewLayer, so it is in place when the street layer
    // is made.
    layerCountryStreet::s_eStartLayerName = ELAYER_NAME_STREET_PARTY;
    hub->NewLayer(ESELECT_OFFICE_LAYER_STREET, -1);
    // SelectBtn only moves the highlight and opens nothing, hence the separate NewLayer call.
    if (g_pObjMainButton5)
        g_pObjMainButton5->SelectBtn(EOBJ_BUTTON5_TOWN);
}

void objInfoUser::BtnAP(gx::Ref*, unsigned) {
    if (g_pTutorialMgr)
        return;
    SoundEffect::Player().PlaySE(0, false);
    layerPotionAPMsgBox* popup = layerPotionAPMsgBox::sharedMsgBox();
    if (!popup)
        return;
    popup->InitData();
    // The popup is shared, so this bar sets itself as the target on each opening.
    popup->SetEvent(this, gx::ControlEvent::TouchDown, GX_CONTROL(objInfoUser::BtnMsgBoxGoShop));
}

void objInfoUser::BtnMsgBoxGoShop(gx::Ref*, unsigned) {
    gsSelectOffice* hub = gsSelectOffice::GetRunningHub();
    if (!hub)
        return;
    hub->NewLayer(ESELECT_OFFICE_LAYER_SHOP, -1);
    // The highlight follows the shop here, since this jump did not come from the bottom bar's own
    // button.
    if (g_pObjMainButton5)
        g_pObjMainButton5->SelectBtn(EOBJ_BUTTON5_SHOP);
}
