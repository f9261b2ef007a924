/*
 * Builds two frames once, a choice of three and a confirmation, and turns between them with a pair
 * of calls: ChangeGUI decides which frame is visible and which buttons answer, and EnableAction
 * runs the matching animation. A tap on a country stores its number in the game data and turns to
 * the confirmation; No turns back and leaves the stored number as it is. One index from 0 to 2,
 * also carried by the buttons as their tag, ties a banner, its tap area and its confirmation
 * picture together. OK gets no handler here; its owner reaches it through GetOKButton.
 */
#include "tutorial/layerTutoSelectCountry.h"

#include "AppGlobals.h"
#include "RVP.h"
#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "tutorial/TutoPictures.h"
#include "ui/Defaults.h"
#include "ui/ZR_Default.h"

#include "gx/actions/Actions.h"
#include "gx/core/Create.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Sprite.h"
#include "gx/ui/ControlButton.h"

#include <string>

namespace {

const char* const kBanners[layerTutoSelectCountry::kCountries] = {"nbanner_004", "nbanner_005",
                                                                  "nbanner_006"};
// Same order as kBanners: entry i is the picture shown after a tap on banner i.
const char* const kConfirmations[layerTutoSelectCountry::kCountries] = {"nbanner_007", "nbanner_008",
                                                                        "nbanner_009"};
const float kBannerY[layerTutoSelectCountry::kCountries] = {129.5f, -77.5f, -300};
// The tap areas are 190 high and their centres lie 211 and 215 apart, so neighbours don't overlap.
const float kButtonY[layerTutoSelectCountry::kCountries] = {115, -96, -311};
// Both the distance a banner travels and how far left of its place it starts. The lower banners
// have a longer way and more time, so they arrive one after the other, at 0.3, 0.4 and 0.5 s.
const float kSlide[layerTutoSelectCountry::kCountries] = {1280, 1400, 1520};
const float kSlideTime[layerTutoSelectCountry::kCountries] = {0.3f, 0.4f, 0.5f};

} // namespace

layerTutoSelectCountry* layerTutoSelectCountry::create() {
    return gx::initialised(new layerTutoSelectCountry(), &layerTutoSelectCountry::init);
}

bool layerTutoSelectCountry::init() {
    if (!ZRLayer::init())
        return false;
    const gx::Point centre = RVP::GetGameCenter();
    m_pChoiceFrame = Defaults::MakeNodeFrame(this, centre);
    gx::Node* f = m_pChoiceFrame;
    Defaults::MakeSprite(f, ZRUTIL::GetResDir(11, "bg_004").c_str(), gx::Point(0, 0));
    Defaults::MakeSprite(f, ZRUTIL::GetResDir(11, "bar 006").c_str(), gx::Point(0, 420));
    Defaults::MakeSprite(f, ZRUTIL::GetResDir(19, "nicon_006").c_str(), gx::Point(0, 421.5f));
    // A pulse of the hint box that repeats every 2 s (0.2 + 0.2 + 1.6). The pause follows the
    // second scaling, so the box rests at a height of 1.05 rather than 1.
    if (gx::Scale9Sprite* hint = Defaults::MakeScale9Sprite(f, ZRUTIL::GetResDir(19, "nbox_003").c_str(),
                                                            gx::Size(439, 67), gx::Point(-85, 309), 0))
        hint->runAction(gx::RepeatForever::create(
            gx::Sequence::create({gx::ScaleTo::create(0.2f, 1.0f, 0.95f),
                                  gx::ScaleTo::create(0.2f, 1.0f, 1.05f), gx::DelayTime::create(1.6f)})));
    Defaults::MakeSprite(f, ZRUTIL::GetResDir(19, "nbox_002").c_str(), gx::Point(145.5f, 291));
    Defaults::MakeLabelTTF(f, 102, ZR_Default::s_FontName, static_cast<float>(ZR_Default::s_Font26),
                           gx::Color3B::white(), gx::Point(-85, 309), 0x11, EFONT_EFF_NONE);
    // Two small hops in one second, then a second of rest. The jump's offset is (0, 0), so the
    // guide lands where it started and doesn't drift over the repeats.
    if (gx::Sprite* guide =
            Defaults::MakeSprite(f, ZRUTIL::GetResDir(11, "nc_sd2_1").c_str(), gx::Point(228.5f, 303)))
        guide->runAction(gx::RepeatForever::create(gx::Sequence::create(
            {gx::JumpBy::create(1.0f, gx::Point(0, 0), 2, 2), gx::DelayTime::create(1.0f)})));
    for (int i = 0; i < kCountries; ++i) {
        m_pBanner[i] =
            Defaults::MakeSprite(f, ZRUTIL::GetResDir(12, kBanners[i]).c_str(), gx::Point(0, kBannerY[i]));
        m_pCountry[i] = ZR_Default::MakeIconButton(f, gx::Rect(0, 0, 1, 1), gx::Size(640, 190),
                                                   gx::Point(0, kButtonY[i]));
        if (m_pCountry[i]) {
            // The name counts from 1 and the tag from 0: "btn.country.1" carries tag 0, which is
            // what BtnSelectCountry reads.
            m_pCountry[i]->setName("btn.country." + std::to_string(i + 1));
            m_pCountry[i]->setTag(i);
            m_pCountry[i]->addHandler(this, GX_CONTROL(layerTutoSelectCountry::BtnSelectCountry),
                                      gx::ControlEvent::TouchUpInside);
        }
    }

    m_pConfirmFrame = Defaults::MakeNodeFrame(this, centre);
    // Starts with the first country's picture; ChangeGUI swaps it for the chosen one before the
    // frame is shown.
    m_pConfirmPicture = Defaults::MakeSprite(
        m_pConfirmFrame, ZRUTIL::GetResDir(12, kConfirmations[0]).c_str(), gx::Point(0, 0));
    const float caption = static_cast<float>(ZR_Default::s_Font28);
    m_pOKButton = ZR_Default::MakeScale9CButton(
        m_pConfirmFrame, ZRUTIL::GetResDir(11, "button 001").c_str(), gx::Size(230, 94), 3006,
        gx::Point(151, -359), gx::Color3B::white(), ZR_Default::s_FontName, caption, EFONT_EFF_NONE);
    m_pNoButton = ZR_Default::MakeScale9CButton(
        m_pConfirmFrame, ZRUTIL::GetResDir(11, "button_019").c_str(), gx::Size(230, 94), 3007,
        gx::Point(-151, -359), gx::Color3B::white(), ZR_Default::s_FontName, caption, EFONT_EFF_NONE);
    if (m_pOKButton)
        m_pOKButton->setName("btn.country.ok");
    if (m_pNoButton)
        m_pNoButton->setName("btn.country.no");
    if (m_pNoButton)
        m_pNoButton->addHandler(this, GX_CONTROL(layerTutoSelectCountry::BtnNoTouchInsideUp),
                                gx::ControlEvent::TouchUpInside);
    // kCountries is one past the last tag and stands for no country. The call comes after the
    // frames and buttons are made because ChangeGUI uses both frames without a null test.
    ChangeGUI(0, kCountries);
    EnableAction(true);
    return true;
}

// The sender's tag tells the country; a sender that is not a node gives -1 and, like a tag out of
// range, ends after the sound.
void layerTutoSelectCountry::BtnSelectCountry(gx::Ref* sender, unsigned) {
    if (g_pSoundEffect)
        g_pSoundEffect->PlaySE(0, false);
    auto* button = dynamic_cast<gx::Node*>(sender);
    const int tag = button ? button->getTag() : -1;
    if (tag < 0 || tag >= kCountries)
        return;
    // The stored number is the tag plus one, so tag 2 gives 3. It is written before the player
    // confirms, and a different choice after No overwrites it.
    ZRGameData::GetInst()->m_UserLocal.user_affil = tag + 1;
    ChangeGUI(1, tag);
    EnableAction(false);
}

void layerTutoSelectCountry::BtnNoTouchInsideUp(gx::Ref*, unsigned) {
    ChangeGUI(0, kCountries);
    EnableAction(true);
}

// A mode other than 0 counts as the confirmation. The buttons of the hidden frame are disabled as
// well, so only those of the visible one answer. In the confirmation, a tag out of range keeps the
// earlier picture.
void layerTutoSelectCountry::ChangeGUI(int mode, int tag) {
    const bool choosing = mode == 0;
    for (gx::ControlButton* button : m_pCountry)
        if (button)
            button->setEnabled(choosing);
    for (gx::ControlButton* button : {m_pOKButton, m_pNoButton})
        if (button)
            button->setEnabled(!choosing);
    m_pChoiceFrame->setVisible(choosing);
    m_pConfirmFrame->setVisible(!choosing);
    if (!choosing && tag >= 0 && tag < kCountries)
        TutoPictures::SetPicture(m_pConfirmPicture, ZRUTIL::GetResDir(12, kConfirmations[tag]));
}

// Runs after ChangeGUI has switched the frames; it changes no visibility itself, only positions
// and opacity.
void layerTutoSelectCountry::EnableAction(bool choosing) {
    if (choosing) {
        for (int i = 0; i < kCountries; ++i) {
            if (!m_pBanner[i])
                continue;
            // MoveBy is relative, so a slide still running has to stop and the start has to be set
            // again. The first banner then goes from -1280 by +1280 to end at x 0, however often
            // the choice is reopened.
            m_pBanner[i]->stopAllActions();
            m_pBanner[i]->setPositionX(-kSlide[i]);
            m_pBanner[i]->runAction(
                gx::EaseOut::create(gx::MoveBy::create(kSlideTime[i], gx::Point(kSlide[i], 0)), 3));
        }
        if (m_pConfirmPicture) {
            m_pConfirmPicture->stopAllActions();
            m_pConfirmPicture->runAction(gx::FadeOut::create(1.0f));
        }
        return;
    }
    if (m_pConfirmPicture) {
        m_pConfirmPicture->stopAllActions();
        // Starts the fade-in from fully transparent even when an earlier fade-out was cut short.
        m_pConfirmPicture->setOpacity(0);
        m_pConfirmPicture->runAction(gx::FadeIn::create(1.0f));
    }
}
