// The reveal of a paid scout on the scout screen, on the virtual clock: the
// loading of the first pull behind the icon, the film, a single card's effects
// by rarity (rarities outside 1..6 included), an 11-card result flashed card
// by card, the result view at the end and the screen given back, a second
// pull straight away, counts out of range, and a screen that leaves while
// its pictures load.

#include "FilmWorld.h"
#include "ScoutNet.h"

#include "shop/AniGacha.h"
#include "shop/GachaReveal.h"
#include "shop/layerSelectGacha.h"
#include "ui/layerLoadingIcon.h"

#include "gx/scene/ParticleSystem.h"
#include "gx/ui/ControlButton.h"

#include "generals/layerGeneralDetailView.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Seconds from the film's first frame to its end: all frames at their delay, then the fade-out. It
// is built from AniGacha's own constants, so the timings below follow a change there.
constexpr float kFilmEnd = AniGacha::kFrameCount * AniGacha::kFrameDelay + AniGacha::kFadeOut;
// Seconds from the film's end until a one-card result opens its view: 0.2 + 0.05 + 4.55 = 4.8.
constexpr float kSingleCard = 0.2f + 0.05f + 4.55f;
// Seconds each card of a multi-card result takes, 0.2 + 0.5 + 0.2 = 0.9, so card i (from 0) begins
// i * 0.9 after the film's end.
constexpr float kFlash = 0.2f + 0.5f + 0.2f;

// Holds one scout screen in a scene with its two opening requests already answered. net is a
// member, so the request client and the domain point at the test server before the constructor
// body creates the screen.
class RevealWorld : public zrtest::FilmWorld {
public:
    zrtest::ScoutNet net;
    layerSelectGacha* screen = nullptr;

    RevealWorld() {
        screen = layerSelectGacha::create(ESELECT_GACHA_RUN_TYPE_STREET);
        scene()->addChild(screen);
        // The opening requests must be in before a test starts a reveal, or their waiting layer
        // would still be up.
        net.Settle(*this, screen);
        WriteParticle(ZRUTIL::GetResDir(26, GachaReveal::kParticleName));
        step();
    }
    // The recruit result: one owned card per rarity given.
    void Pull(std::initializer_list<int> rarities) {
        ZRGameData* d = ZRGameData::GetInst();
        // The slots are cleared first because a test may call Pull twice in one world.
        d->ClearSelectCardDatas();
        int i = 0;
        for (int rarity : rarities) {
            auto* card = new ZRCardData();
            // Numbered from the list's current size, which grows with every card pushed, so the
            // numbers stay distinct within a pull and across two pulls: with 3 cards owned the
            // next is 90003.
            card->mc_sq = 90000 + static_cast<int>(d->m_pCardList->size());
            card->card_affil = "ZAWEI";
            card->card_rarity = rarity;
            // Picture names restart at card_1000 with each pull, and CardPicture(i) rebuilds the
            // same name for the comparison.
            card->card_img = "card_" + std::to_string(1000 + i);
            d->m_pCardList->pushBack(card);
            // The list holds its own reference from here on, which keeps the card alive for the
            // slot filled next.
            card->release();
            // Cards past the last slot still enter the list and the count, but no slot points at
            // them.
            if (i < ZRGameData::kSelectCardSlots)
                d->m_pSelectCardDatas[i] = card;
            ++i;
        }
        // The count is the number of rarities passed, so Pull({}) leaves 0.
        d->m_nSelectCardCount = i;
    }
    GachaReveal* reveal() const { return screen->GetReveal(); }
    // Starts the reveal and steps until the film runs.
    bool StartAndWaitForFilm() {
        screen->StartAnimation();
        // False when no reveal was made or the film does not show in time. The film and its sprite
        // are fetched anew at each step, since the sprite does not exist until its frames are
        // loaded.
        return reveal() && stepUntilLoaded([&] {
                   AniGacha* film = reveal()->GetFilm();
                   return film && film->GetFilmSprite() && film->GetFilmSprite()->isVisible();
               });
    }
    static std::string CardPicture(int i) { return ZRUTIL::GetResDir(1, "card_" + std::to_string(1000 + i)); }
    bool ResultViewShown() const {
        return dynamic_cast<layerGeneralDetailView*>(screen->GetDetailView()) != nullptr;
    }
};

TEST(ScoutReveal, TheFirstPullLoadsBehindTheIconThenTheFilmPlaysAndTheResultViewOpens) {
    RevealWorld w;
    w.Pull({4});
    w.screen->StartAnimation();
    ASSERT_NE(w.reveal(), nullptr);
    layerLoadingIcon* icon = w.reveal()->GetLoadingIcon();
    ASSERT_NE(icon, nullptr);
    // Keeps the icon alive after the reveal closes it, so that its parent can still be asked
    // below.
    gx::RefGuard keepIcon(icon);
    EXPECT_EQ(icon->getParent(), w.scene());
    EXPECT_FALSE(w.screen->GetBackButton()->isVisible()) << "hidden for the reveal";
    // 60 loads in all: 58 for the film's frames, one for the backdrop and one for the single card
    // drawn.
    EXPECT_EQ(gx::TextureCache::getInstance()->getPendingAsyncCount(), 58u + 1u + 1u)
        << "the film's frames and backdrop and the card; the effects follow the film's";
    ASSERT_TRUE(w.stepUntilLoaded([&] { return w.reveal()->GetFilm()->GetFilmSprite() != nullptr; }));
    EXPECT_EQ(w.reveal()->GetLoadingIcon(), nullptr);
    EXPECT_EQ(icon->getParent(), nullptr) << "closed";
    EXPECT_TRUE(w.reveal()->isVisible());
    const double start = w.Now();
    // Stops 0.1 s short of the film's end; the next 0.2 s ends 0.1 s past it, so the card's
    // appearance is pinned between the two.
    w.advance(kFilmEnd - 0.1f);
    EXPECT_FALSE(w.reveal()->GetCardSprite()->isVisible());
    w.advance(0.2f);
    EXPECT_TRUE(w.reveal()->GetCardSprite()->isVisible());
    EXPECT_EQ(w.Shown(w.reveal()->GetCardSprite()), w.CardPicture(0));
    EXPECT_FALSE(w.reveal()->GetFilm()->GetFilmSprite()->isVisible()) << "ended";
    // Now 0.1 + 4.5 = 4.6 s past the film's end, 0.2 s before the result is due; the following 0.3
    // s reaches 4.9, just past 4.8.
    w.advance(kSingleCard - 0.3f);
    EXPECT_FALSE(w.ResultViewShown());
    w.advance(0.3f);
    EXPECT_TRUE(w.ResultViewShown());
    EXPECT_NEAR(w.Now() - start, kFilmEnd + kSingleCard, 0.15);
    EXPECT_FALSE(w.reveal()->isVisible());
    EXPECT_TRUE(w.screen->GetBackButton()->isVisible());

    // Leaving the result gives the screen back, ready for the next pull.
    auto* view = dynamic_cast<layerGeneralDetailView*>(w.screen->GetDetailView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetCard(), ZRGameData::GetInst()->m_pSelectCardDatas[0]) << "the drawn card";
    view->BtnBackTouchInsideUp(nullptr, 0);
    EXPECT_EQ(w.screen->GetDetailView(), nullptr);
    // The film faded out at its end, so its opacity has to be back at full before another pull
    // shows it.
    EXPECT_EQ(w.reveal()->GetFilm()->GetFilmSprite()->getOpacity(), 255);
}

TEST(ScoutReveal, ASingleCardsEffectsFollowItsRarity) {
    struct Case {
        int rarity;
        bool backLine, gold, banner;
    };
    // Rarities 1 and 2 get a banner alone, 3 and 4 add a white back line, 5 and 6 a gold one. 0
    // and 9 lie outside the range and get none of these, yet must still reach the result.
    const Case cases[] = {{1, false, false, true},  {2, false, false, true}, {3, true, false, true},
                          {4, true, false, true},   {5, true, true, true},   {6, true, true, true},
                          {0, false, false, false}, {9, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("rarity " + std::to_string(c.rarity));
        // A fresh world per rarity, so that sounds and effects of one case cannot count in the
        // next.
        RevealWorld w;
        w.Pull({c.rarity});
        ASSERT_TRUE(w.StartAndWaitForFilm());
        GachaReveal* r = w.reveal();
        const double filmStart = w.Now();
        // Lands 0.05 s after the film's end, when the back line and the first wipe have just
        // started.
        w.advance(kFilmEnd + 0.05f);
        const double open = w.Now();
        EXPECT_EQ(r->GetBackLine()->isVisible(), c.backLine);
        EXPECT_EQ(r->GetLightWipe(0)->isVisible(), c.backLine);
        if (c.backLine) {
            EXPECT_EQ(r->GetBackLine()->getColor(),
                      c.gold ? gx::Color3B(255, 212, 91) : gx::Color3B::white());
        }
        w.advance(1.0f);
        EXPECT_EQ(r->GetLightWipe(1)->isVisible(), c.backLine) << "the second wipe after 1 s";
        EXPECT_EQ(r->GetRaritySprite(0)->isVisible(), c.banner);
        if (c.banner) {
            EXPECT_EQ(w.Shown(r->GetRaritySprite(0)), GachaReveal::RarityPicture(c.rarity));
        }
        // The window starts 0.1 s before open, which is 0.05 s before the film's end, so a sound
        // played right at the end is counted too.
        EXPECT_EQ(w.PlaysOf(GachaReveal::kRevealSound, open - 0.1).size(), 1u);
        // The three bursts moved away from the centre by 1.3 s.
        w.advance(0.4f);
        for (int i = 0; i < GachaReveal::kParticles; ++i) {
            ASSERT_NE(r->GetParticle(i), nullptr);
            // A burst may have stopped emitting by now, so particles still alive count as well.
            EXPECT_TRUE(r->GetParticle(i)->isActive() || r->GetParticle(i)->getParticleCount() > 0);
        }
        ASSERT_TRUE(w.stepUntilLoaded([&] { return w.ResultViewShown(); }, 600));
        EXPECT_NEAR(w.Now() - filmStart, kFilmEnd + kSingleCard, 0.15) << "every rarity reaches the result";
    }
}

TEST(ScoutReveal, ElevenCardsFlashOneAfterAnotherThenTheResultOpens) {
    RevealWorld w;
    const int rarities[] = {1, 2, 3, 4, 5, 6, 1, 2, 3, 5, 6};
    w.Pull({1, 2, 3, 4, 5, 6, 1, 2, 3, 5, 6});
    ASSERT_TRUE(w.StartAndWaitForFilm());
    GachaReveal* r = w.reveal();
    EXPECT_EQ(r->GetCardCount(), 11);
    w.advance(kFilmEnd + 0.05f);
    const double open = w.Now();
    // Each wait is reckoned from open rather than from the last step, so rounding to whole frames
    // does not add up over eleven cards: card 0 is looked at 0.45 s after open, card 1 at 1.35 s.
    for (int i = 0; i < 11; ++i) {
        SCOPED_TRACE("card " + std::to_string(i + 1));
        // In the middle of card i's flash.
        w.advance(static_cast<float>(open + i * kFlash + 0.45 - w.Now()));
        // The index runs one ahead of the card on show, since it already names the next one.
        EXPECT_EQ(r->GetRevealIndex(), i + 1);
        EXPECT_EQ(w.Shown(r->GetCardSprite()), w.CardPicture(i));
        EXPECT_NE(r->GetCardTexture(i), nullptr) << "kept for the swap";
        EXPECT_EQ(w.Shown(r->GetRaritySprite(0)), GachaReveal::RarityPicture(rarities[i]));
        EXPECT_FALSE(w.ResultViewShown());
    }
    // Four of the eleven cards are rarity 5 or 6, which gives 12 plays.
    EXPECT_EQ(w.PlaysOf(GachaReveal::kRevealSound, open - 0.1).size(), 3u * 4u) << "three per SR or SSR card";
    w.advance(static_cast<float>(open + 11 * kFlash + 0.1 - w.Now()));
    EXPECT_TRUE(w.ResultViewShown());
    EXPECT_EQ(r->GetBackLine()->numberOfRunningActions(), 0u) << "the loop stops";
    EXPECT_NE(r->GetCardTexture(10), nullptr);
    // The textures outlive the reveal while the result is open; closing the view is what lets them
    // go.
    w.screen->CloseGeneralDetailView();
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(r->GetCardTexture(i), nullptr) << "released when the result closes";
}

TEST(ScoutReveal, TheSecondPullStartsTheFilmAtOnceAndOpaque) {
    RevealWorld w;
    w.Pull({2});
    ASSERT_TRUE(w.StartAndWaitForFilm());
    ASSERT_TRUE(w.stepUntilLoaded([&] { return w.ResultViewShown(); }, 900));
    w.screen->CloseGeneralDetailView();
    w.Pull({1});
    // The frames are loaded from the first pull, so the checks follow without stepping: no icon,
    // and the film visible at once.
    w.screen->StartAnimation();
    EXPECT_EQ(w.reveal()->GetLoadingIcon(), nullptr);
    EXPECT_TRUE(w.reveal()->GetFilm()->GetFilmSprite()->isVisible());
    // One step lets running actions act, so an opacity left over from the first film's fade-out
    // would show here.
    w.step();
    EXPECT_EQ(w.reveal()->GetFilm()->GetFilmSprite()->getOpacity(), 255);
}

TEST(ScoutReveal, CountsOutsideTheSlotsAreBoundedAndAnEmptyResultGivesTheScreenBack) {
    RevealWorld w;
    w.Pull({1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5});
    // Set after Pull has filled the slots: a count of 40 must be cut to the 11 cards that have
    // one.
    ZRGameData::GetInst()->m_nSelectCardCount = 40;
    w.screen->StartAnimation();
    EXPECT_EQ(w.reveal()->GetCardCount(), 11);

    // The second world lives inside the first and is destroyed before it, so its ScoutNet puts
    // back the first one's client and domain before the first restores the originals.
    RevealWorld e;
    e.Pull({});
    ZRGameData::GetInst()->m_nSelectCardCount = -1;
    e.screen->StartAnimation();
    ASSERT_NE(e.reveal(), nullptr);
    EXPECT_FALSE(e.reveal()->IsRunning());
    EXPECT_EQ(e.reveal()->GetLoadingIcon(), nullptr);
    EXPECT_TRUE(e.screen->GetBackButton()->isVisible());
    // Time enough for a late callback to open a result by mistake.
    e.advance(12.0f);
    EXPECT_FALSE(e.ResultViewShown());
}

TEST(ScoutReveal, AScreenThatLeavesWhileItsPicturesLoadTakesItsIconAndCallsNothing) {
    RevealWorld w;
    w.Pull({6});
    w.screen->StartAnimation();
    layerLoadingIcon* icon = w.reveal()->GetLoadingIcon();
    ASSERT_NE(icon, nullptr);
    // Held by the test, because the screen's removal may drop the last other reference before the
    // parent is checked.
    icon->retain();
    w.screen->removeFromParent();
    // The scene's reference is gone, so the pointer must not be used again.
    w.screen = nullptr;
    EXPECT_EQ(icon->getParent(), nullptr);
    icon->release();
    // The loads go on without the screen; their callbacks arrive during these steps and must not
    // touch it.
    ASSERT_TRUE(
        w.stepUntilLoaded([] { return gx::TextureCache::getInstance()->getPendingAsyncCount() == 0; }));
    w.advance(1.0f);
    EXPECT_EQ(w.scene()->getChildrenCount(), 0u);
}

} // namespace
