// The logo scene and its one fade to the title, the first-run scene of each
// kind, the tiles of the tall screen, and the first scene of the game.

#include "DatabaseWorld.h"
#include "TitleWorld.h"

#include "ZRRendererInit.h"
#include "gsLogo.h"
#include "gsMainSelect.h"
#include "tutorial/layerTutoIntro.h"
#include "tutorial/layerTutoMgr.h"

#include "gx/platform/GLView.h"
#include "gx/scene/Sprite.h"
#include "gx/scene/TransitionFade.h"
#include "gx/texture/Texture2D.h"

#include <set>

namespace {

using zrtest::TitleWorld;
using Kind = gx::AudioRecord::Kind;

gx::Scene* Running() {
    return gx::Director::getInstance()->getRunningScene();
}

// Every fade that ran over `seconds`.
struct Watch {
    // A set, because one fade is seen on many frames and must count once. The pointers serve as
    // identities and are not followed later, when the scenes may be gone.
    std::set<gx::Scene*> fades;
};
Watch Follow(TitleWorld& w, float seconds) {
    Watch out;
    for (float t = 0; t < seconds; t += zrtest::World::kFrame) {
        // Looks before stepping, so a fade that is already running when the call is made counts
        // too.
        if (auto* fade = dynamic_cast<gx::TransitionFade*>(Running()))
            out.fades.insert(fade);
        w.step();
    }
    return out;
}

// The logo is still there 0.9 seconds after the first frame, and the next 0.15 seconds carry it
// past its second. The fade then needs a second of its own, which the final wait of 1.1 seconds
// covers.
TEST(SceneFlow, TheLogoShowsForASecondThenFadesForASecondToTheTitle) {
    TitleWorld w("guest");
    w.servePatch(TitleWorld::PatchIni());
    gx::Director::getInstance()->replaceScene(gsLogo::scene());
    w.step();
    ASSERT_NE(zrtest::findNode<gsLogo>(Running()), nullptr);
    w.advance(0.9f);
    EXPECT_NE(zrtest::findNode<gsLogo>(Running()), nullptr);
    // The patch check belongs to the title, so the server hears nothing while the logo shows.
    EXPECT_TRUE(w.server().requests().empty());
    w.advance(0.15f);
    auto* fade = dynamic_cast<gx::TransitionFade*>(Running());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f);
    EXPECT_EQ(TitleWorld::title(), nullptr); // the fade runs, not the title yet
    EXPECT_NE(w.runningLayer<gsMainMenu>(1.1f), nullptr);
}

TEST(SceneFlow, ATouchInTheLogosFirstSecondGoesToTheTitleAtOnceWithOneFade) {
    TitleWorld w("guest");
    w.servePatch(TitleWorld::PatchIni());
    gx::Director::getInstance()->replaceScene(gsLogo::scene());
    w.step();
    // Well inside the logo's second, so a fade found after the tap must come from the touch and
    // not from the logo's timer.
    w.advance(0.3f);
    zrtest::tap(gx::Point(320, 480));
    ASSERT_NE(dynamic_cast<gx::TransitionFade*>(Running()), nullptr);
    // Past the logo's own second and past the end of the fade.
    Watch seen = Follow(w, 2.5f);
    EXPECT_EQ(seen.fades.size(), 1u);
    EXPECT_NE(TitleWorld::title(), nullptr);
    // A title that was opened twice would have asked for patch.ini twice.
    EXPECT_EQ(w.server().requestsTo(TitleWorld::patchPath("patch.ini")).size(), 1u);
    // A second touch on the way changes nothing either.
    zrtest::tap(gx::Point(320, 480));
    EXPECT_EQ(Follow(w, 1.5f).fades.size(), 0u);
}

// One way into the first-run scene. The start kind is compared just for the cases without the
// story, because the story cases expect no tutorial layer at all.
struct KindCase {
    EMAIN_SELECT_LAYER_KIND kind;
    bool intro;
    layerTutoMgr::EStart start;
    int step;
};

TEST(SceneFlow, TheFirstRunSceneOpensTheStoryOrTheTutorialByItsKind) {
    const KindCase cases[] = {
        {EMAIN_SELECT_LAYER_INTRO, true, layerTutoMgr::START_NONE, 1},
        {EMAIN_SELECT_LAYER_TUTORIAL, false, layerTutoMgr::START_FIRST, 1},
        {EMAIN_SELECT_LAYER_TUTORIAL_PASS_NICK, false, layerTutoMgr::START_PASS_NICK, 12},
        {EMAIN_SELECT_LAYER_INTRO_NEW, true, layerTutoMgr::START_NONE, 1},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // A new world for each kind, so the tutorial globals of one case don't reach the next.
        TitleWorld w;
        gx::Director::getInstance()->replaceScene(gsMainSelect::scene(c.kind));
        w.step();
        auto* first = TitleWorld::running<gsMainSelect>();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->GetIntro() != nullptr, c.intro);
        EXPECT_EQ(zrtest::findNode<layerTutoIntro>(first) != nullptr, c.intro);
        // Both story kinds report the plain intro kind here, so GetKind does not tell INTRO_NEW
        // from INTRO.
        if (c.intro) {
            EXPECT_EQ(first->GetKind(), EMAIN_SELECT_LAYER_INTRO);
            EXPECT_EQ(g_pLayerTutoMgr, nullptr);
        } else {
            ASSERT_NE(g_pLayerTutoMgr, nullptr);
            EXPECT_EQ(g_pLayerTutoMgr->getParent(), first);
            EXPECT_EQ(g_pLayerTutoMgr->GetStartKind(), c.start);
        }
        // The tutorial manager is there for the story cases as well, at step 1; the kind that
        // passes over the nickname starts at step 12.
        ASSERT_NE(g_pTutorialMgr, nullptr);
        EXPECT_EQ(g_pTutorialMgr->m_eTutorialSQ, c.step);
        // Takes the story out of the scene and clears the pointer to it. For the tutorial kinds
        // both are already empty, and the call must still work.
        first->FreeLayer();
        EXPECT_EQ(first->GetIntro(), nullptr);
        EXPECT_EQ(zrtest::findNode<layerTutoIntro>(first), nullptr);
    }
}

TEST(SceneFlow, TheTitleMusicRunsOnIntoTheFirstRunScene) {
    TitleWorld w;
    // Stopped meanwhile: the first-run scene starts it again.
    g_pSoundBgm->DefRun(0, true);
    // Track 0 stays the current track after it is switched off, which is what lets the scene start
    // it again. The flag set next says that music was on before.
    g_pSoundBgm->OffBgm();
    ZRSLayer::gBeforeBgmOn = true;
    // Drops the records of the set-up above, so the single play counted below is the scene's own.
    TitleWorld::audio()->clear();
    gx::Director::getInstance()->replaceScene(gsMainSelect::scene(EMAIN_SELECT_LAYER_INTRO));
    w.step();
    EXPECT_TRUE(TitleWorld::audio()->recordsOf(Kind::StopMusic).empty());
    EXPECT_TRUE(g_pSoundBgm->IsBgmOn());
    auto plays = TitleWorld::audio()->recordsOf(Kind::PlayMusic);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].name, "sound/q4taviBGM01_fix.mp3");
    EXPECT_TRUE(plays[0].loop);
}

// The tile pictures of a scene: their heights and whether each is turned over.
std::vector<std::pair<float, float>> Tiles(gx::Node* root) {
    std::vector<std::pair<float, float>> out;
    // A tile is known by a texture name that starts with "all/tile"; sprites without a texture are
    // passed over.
    for (gx::Sprite* s : zrtest::findNodes<gx::Sprite>(root))
        if (s->getTexture() && s->getTexture()->getName().rfind("all/tile", 0) == 0)
            out.emplace_back(s->getPositionY(), s->getRotation());
    return out;
}

TEST(SceneFlow, TheTallScreenGetsTilesAboveAndBelow) {
    using Make = gx::Scene* (*)();
    struct Case {
        const char* what;
        Make make;
        float y;
    };
    // The tall window has 1136 - 960 = 176 more, or 88 at each end. The middle of the upper strip
    // is 480 + 44 = 524 from the centre, and the logo's tiles sit one unit nearer.
    const Case cases[] = {
        {"logo", [] { return gsLogo::scene(); }, 523},
        {"title", [] { return gsMainMenu::scene(); }, 524},
        {"first run", [] { return gsMainSelect::scene(EMAIN_SELECT_LAYER_INTRO); }, 524},
    };
    for (const Case& c : cases) {
        for (float height : {960.0f, 1136.0f}) {
            SCOPED_TRACE(std::string(c.what) + " " + std::to_string(static_cast<int>(height)));
            TitleWorld w("guest");
            w.servePatch(TitleWorld::PatchIni());
            gx::Director::getInstance()->getOpenGLView()->setFrameSize(640, height);
            gx::Director::getInstance()->getOpenGLView()->setDesignResolutionSize(
                640, height, gx::ResolutionPolicy::ShowAll);
            // Must follow the new design size and come before the scene is made, because RVP holds
            // the window size in statics.
            RVP::SetRatio();
            gx::Scene* scene = c.make();
            ASSERT_NE(scene, nullptr);
            // The scene is not run, so the test holds its own reference while it looks through the
            // tree and gives it back below.
            scene->retain();
            auto tiles = Tiles(scene);
            if (height == 960) {
                EXPECT_TRUE(tiles.empty());
            } else {
                // The upper tile stands as it is and the lower one is turned by 180 degrees at the
                // opposite height. The order of the two counts in this comparison as well.
                EXPECT_EQ(tiles, (std::vector<std::pair<float, float>>{{c.y, 0}, {-c.y, 180}}));
            }
            scene->release();
        }
    }
}

// The start of the game as the platform makes it.
struct StartWorld : zrtest::DatabaseWorld {
    // Takes the view away again, so that ZRRendererInit begins without one, unlike the other tests
    // here.
    StartWorld() : zrtest::DatabaseWorld(false) { gx::Director::getInstance()->setOpenGLView(nullptr); }
    // Runs before the base class is torn down, so the application ends while its database world
    // still exists.
    ~StartWorld() { ZRApplicationEnd(); }
};

TEST(SceneFlow, TheGameBeginsWithTheLogo) {
    StartWorld w;
    ZRRendererInit(640, 960);
    w.step();
    gx::Scene* first = Running();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(zrtest::findNode<gsLogo>(first), nullptr);
}

} // namespace
