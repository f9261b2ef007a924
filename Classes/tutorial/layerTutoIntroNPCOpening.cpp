// The guide's opening: the scene of its first line (the two pictures, a
// shake, then the figure fading in) and the hits of its second line (a
// picture moving across while three hits land on it).

#include "tutorial/layerTutoIntroNPC.h"

#include "AppGlobals.h"
#include "RVP.h"
#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "battle/ShakeAction.h"
#include "tutorial/AniDamage.h"
#include "tutorial/TutoPictures.h"
#include "tutorial/ZRTutorialMgr.h"
#include "ui/Defaults.h"

#include "gx/actions/Actions.h"
#include "gx/scene/Sprite.h"

namespace {

// Differs from kIdleTag. The hit sequence runs on the layer itself, not on a picture, so this tag
// is the way to stop it alone.
constexpr int kHitsTag = 2;
constexpr float kFigureY = 90;
const gx::Point kOpeningPlace(0, 166.5f);
// In the coordinates of the moving picture, whose children the hits are, not of the screen.
const gx::Point kHitPlaces[] = {gx::Point(1000, 500), gx::Point(700, 300), gx::Point(400, 500)};
const int kHitSounds[] = {35, 36, 37};

std::string Etc(const char* name) {
    return ZRUTIL::GetResDir(20, name);
}

} // namespace

// Starts a chain in which each stage ends by calling the next: shake, second picture out, first
// picture out, figure in. After the shake it takes 2 + 0.5 + 0.5 = 3 s. A missing picture passes
// straight to the next stage, so the chain still ends.
void layerTutoIntroNPC::StartOpeningScene() {
    for (int i = 0; i < 2; ++i) {
        if (!m_pOpening[i])
            m_pOpening[i] = Defaults::MakeSprite(m_pFrame, Etc(i == 0 ? "ravuza_001" : "ravuza_002").c_str(),
                                                 kOpeningPlace);
    }
    m_nOpeningStage = 1;
    // Ends a chain that may still be waiting on the frame, so that two cannot run at once.
    m_pFrame->stopAllActions();
    m_pFrame->runAction(
        gx::Sequence::create({gx::DelayTime::create(0.5f), ShakeAction::create(0.5f, 10),
                              gx::CallFunc::create(this, GX_CALL(layerTutoIntroNPC::OpeningShaken))}));
}

void layerTutoIntroNPC::OpeningShaken() {
    if (!m_pOpening[1]) {
        OpeningStage2();
        return;
    }
    m_pOpening[1]->runAction(
        gx::Sequence::create({gx::FadeOut::create(2.0f), gx::Hide::create(),
                              gx::CallFunc::create(this, GX_CALL(layerTutoIntroNPC::OpeningStage2))}));
}

void layerTutoIntroNPC::OpeningStage2() {
    m_nOpeningStage = 2;
    if (!m_pOpening[0]) {
        OpeningStage3();
        return;
    }
    m_pOpening[0]->runAction(gx::Sequence::create(
        {gx::FadeOut::create(0.5f), gx::CallFunc::create(this, GX_CALL(layerTutoIntroNPC::OpeningStage3))}));
}

void layerTutoIntroNPC::OpeningStage3() {
    m_nOpeningStage = 3;
    gx::Sprite* figure = m_pOpening[0];
    if (!figure) {
        OpeningStageEnd();
        return;
    }
    // The picture has just faded out, so the change to the figure and the new height are not seen.
    TutoPictures::SetPicture(figure, Etc("kr1"));
    figure->setPositionY(kFigureY);
    // From here on the first picture is the standing figure.
    m_pStanding = figure;
    figure->runAction(gx::Sequence::create(
        {gx::FadeIn::create(0.5f), gx::CallFunc::create(this, GX_CALL(layerTutoIntroNPC::OpeningStageEnd))}));
}

void layerTutoIntroNPC::OpeningStageEnd() {
    m_nOpeningStage = 0;
}

void layerTutoIntroNPC::StartOpeningHits() {
    if (m_pBackground)
        m_pBackground->setVisible(false);
    if (m_pStanding)
        m_pStanding->setVisible(false);
    // Normally the second picture of the opening scene is used again; one is made here only if
    // that scene did not leave it.
    if (!m_pOpening[1])
        m_pOpening[1] = Defaults::MakeSprite(m_pFrame, Etc("kr9").c_str(), gx::Point(0, 0));
    gx::Sprite* moving = m_pOpening[1];
    if (moving) {
        // A fade still running from the opening scene would work against the opacity set below and
        // could hide the picture at its end.
        moving->stopAllActions();
        TutoPictures::SetPicture(moving, Etc("kr9"));
        moving->setPosition(gx::Point(-347, 162));
        moving->setOpacity(0);
        // Needed because the opening scene leaves this picture hidden, whether played out or
        // skipped.
        moving->setVisible(true);
        moving->runAction(
            gx::Sequence::create({gx::FadeIn::create(1.0f), gx::MoveTo::create(5.0f, gx::Point(254, 162)),
                                  gx::FadeOut::create(1.0f), gx::Hide::create()}));
    }
    m_nHits = 0;
    gx::CallFunc* hit = gx::CallFunc::create(this, GX_CALL(layerTutoIntroNPC::OpeningHit));
    // The hits come 2, 3 and 4 s after the start, all within the picture's move, which lasts from
    // second 1 to second 6. Each place in the sequence gets its own action object, since an action
    // keeps its own running state; hence the clones.
    gx::Action* hits = gx::Sequence::create({gx::DelayTime::create(2.0f), hit, gx::DelayTime::create(1.0f),
                                             hit->clone(), gx::DelayTime::create(1.0f), hit->clone()});
    hits->setTag(kHitsTag);
    runAction(hits);
}

void layerTutoIntroNPC::OpeningHit() {
    // The count before the increment picks both the place and the hit: 0, 1, 2. The check below
    // keeps a further call from reading past the three places.
    const int n = m_nHits++;
    if (n < 0 || n > 2 || !m_pOpening[1])
        return;
    if (AniDamage* hit = AniDamage::create()) {
        hit->setPosition(kHitPlaces[n]);
        m_pOpening[1]->addChild(hit);
        hit->Start(n);
    }
}

// Puts the running opening straight into an end state, chosen by the first-run step; without a
// manager or at other steps no picture changes.
void layerTutoIntroNPC::SkipOpening() {
    m_bSkip = true;
    if (!g_pTutorialMgr)
        return;
    switch (g_pTutorialMgr->m_eTutorialSQ) {
    case 1:
        m_pFrame->stopAllActions();
        // The shake may be cut off midway, so the frame is put back at its centre.
        m_pFrame->setPosition(RVP::GetGameCenter());
        if (m_pOpening[1]) {
            // Stopping the actions of the frame and both pictures also drops the callbacks at
            // their ends, so no later stage can run after the skip. That is why the stage is set
            // to 0 by hand below.
            m_pOpening[1]->stopAllActions();
            m_pOpening[1]->setVisible(false);
            m_pOpening[1]->setOpacity(255);
        }
        if (m_pOpening[0]) {
            m_pOpening[0]->stopAllActions();
            TutoPictures::SetPicture(m_pOpening[0], Etc("kr4"));
            m_pOpening[0]->setPositionY(kFigureY);
            m_pOpening[0]->setOpacity(255);
            m_pStanding = m_pOpening[0];
        }
        m_nOpeningStage = 0;
        break;
    case 2:
        if (m_pOpening[1]) {
            m_pOpening[1]->stopAllActions();
            m_pOpening[1]->setVisible(false);
        }
        // Cancels hits still to come; those already added are children of the picture hidden above
        // and vanish with it.
        stopActionByTag(kHitsTag);
        break;
    default:
        break;
    }
}

void layerTutoIntroNPC::ReleaseOpening() {
    if (m_bHitSounds && g_pSoundEffect) {
        for (int sound : kHitSounds)
            g_pSoundEffect->UnloadEffect(sound);
    }
    // Makes a second call harmless and tells the destructor that the sounds are already unloaded.
    m_bHitSounds = false;
    stopActionByTag(kHitsTag);
    if (m_pOpening[1]) {
        // Takes any attached hits along. The pointer is cleared so that later checks do not use a
        // removed sprite. The first picture stays, because it may now be the standing figure.
        m_pOpening[1]->removeFromParent();
        m_pOpening[1] = nullptr;
    }
}
