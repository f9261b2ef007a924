// The story battle on the null back-end. BM_BossBattleFrame: one frame of a
// boss battle with six party units, three bosses and an all-enemy magic
// effect always running (the clock held so it never ends). BM_WholeBattle: a
// field battle of the veteran's start reply played on auto into its boss
// battle and to its end, headless on the virtual clock; "speedup" is the
// virtual time played per second of wall time.

#include "battle/BattleUtil.h"
#include "battle/BossBattleLayer.h"
#include "battle/StoryBattleData.h"
#include "battle/StoryBattleScene.h"
#include "battle/ZakoBattleLayer.h"
#include "data/MAGIC_DATA.h"
#include "data/ZRCardData.h"
#include "data/ZRGameData.h"

#include "gx/actions/CallFunc.h"
#include "gx/core/Scheduler.h"
#include "gx/platform/FileUtils.h"
#include "gx/platform/GLView.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"
#include "gx/texture/PictureSettings.h"

#include <benchmark/benchmark.h>
#include <cjson/cJSON.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Both benchmarks build a new scene, reset the global g_StoryBattleData and fill it with cards
// before creating the battle layer that plays from it. The boss one steps a single battle that is
// kept from ending, one frame per iteration; the field one plays a whole battle per iteration
// until a substituted end screen is asked for. The global holds bare pointers to party cards owned
// by a local vector, so the director is reset and the slots are cleared before that vector goes.
constexpr float kFrame = 1.0f / 60;

// Resets the director before building the view and scene, so nothing of an earlier battle carries
// over in it. The one step at the end gets the scene running before the caller adds a layer.
gx::Scene* FreshScene() {
    gx::Director* d = gx::Director::getInstance();
    d->reset();
    auto* view = new gx::GLView();
    view->setFrameSize(640, 960);
    view->setDesignResolutionSize(640, 960, gx::ResolutionPolicy::ShowAll);
    d->setOpenGLView(view);
    gx::PictureSettings::getInstance()->setPlaceholderMode(true);
    gx::Scene* scene = gx::Scene::create();
    d->runWithScene(scene);
    d->step(kFrame);
    // Reseeding for each scene gives every battle the same drand48 sequence from its start.
    srand48(20261227);
    return scene;
}

// Six party cards in the battle record's slots, lancers, archers, cavalry.
std::vector<std::unique_ptr<ZRCardData>> Party(int hp, int str) {
    // This vector is the cards' only owner, so callers must hold the result for as long as the
    // battle runs, even if they never read it.
    std::vector<std::unique_ptr<ZRCardData>> cards;
    static const char* const kClasses[3] = {"ZBRID", "ZBARC", "ZBLAN"};
    for (int slot = 0; slot < 6; ++slot) {
        auto card = std::make_unique<ZRCardData>();
        card->card_sq = 1000 + slot;
        card->card_img = "card_10" + std::to_string(11 + slot);
        card->card_class = kClasses[slot % 3];
        card->first_hp = hp;
        card->first_str = str;
        card->first_int = 300;
        // Speeds rise from 2.0 in slot 0 to 2.5 in slot 5, so no two units share one.
        card->first_spd = 2.0f + 0.1f * static_cast<float>(slot);
        // The class and the first_ values are set before these calls, which prepare the card's
        // working values for battle.
        card->SetCardClass();
        BattleUtil::SetSkillRatio(card.get());
        card->ResetActiveHP();
        card->ResetActiveSTR();
        card->ResetActiveINT();
        card->ResetActiveSPD();
        g_StoryBattleData.m_pBattleCard[slot] = card.get();
        cards.push_back(std::move(card));
    }
    return cards;
}

// Fills the three bosses in place. They are members of the global record, so unlike the party they
// need no owner here.
void Bosses(int hp, int str) {
    // The order matches the card slots from EBATTLE_CARD_SUBBOSS1 on: the main boss, at index 1,
    // goes in the middle one.
    BossData_v4* bosses[3] = {&g_StoryBattleData.m_SubBoss1, &g_StoryBattleData.m_BossData,
                              &g_StoryBattleData.m_SubBoss2};
    for (int i = 0; i < 3; ++i) {
        BossData_v4* b = bosses[i];
        *b = BossData_v4();
        b->card_sq = 1021 + i;
        b->card_img = "card_102" + std::to_string(1 + i);
        b->card_class = "ZBLAN";
        b->first_hp = hp;
        b->first_str = str;
        b->first_int = 300;
        b->first_spd = 2.4f;
        b->SetCardClass();
        BattleUtil::SetSkillRatio(b);
        b->ResetActiveHP();
        b->ResetActiveSTR();
        b->ResetActiveINT();
        b->ResetActiveSPD();
        g_StoryBattleData.m_pBattleCard[EBATTLE_CARD_SUBBOSS1 + i] = b;
    }
}

// A boss battle whose clock is held and whose all-enemy effect is played
// again whenever it has ended.
class HeldBattle : public BossBattleLayer {
public:
    // Returns an autoreleased battle, or null if init fails; the caller has to add it to a scene
    // to keep it.
    static HeldBattle* create() {
        auto* b = new HeldBattle();
        if (!b->init()) {
            b->release();
            return nullptr;
        }
        b->autorelease();
        return b;
    }
    // Must be called before each step. It puts the clock back to 60 so that it cannot run down,
    // and starts an effect only if none is playing.
    void Keep() {
        m_nClock = 60;
        if (m_bEffect)
            return;
        BattleUnitBoss* first = GetBossUnit(0);
        MAGIC_DATA rain;
        rain.MagicType = MAGICTYPE_DEROA;
        std::vector<gx::FiniteTimeAction*> calls = {
            gx::CallFunc::create(this, GX_CALL(HeldBattle::EffectDone))};
        // One effect at a time: the next starts when this one calls back.
        m_bEffect = true;
        // The flag is already set here, so a callback that came during this call would clear it
        // and not be overwritten.
        AttachMagicEffectALL(EMAGIC_TAGET_BOSS, first, calls, &rain, 0);
    }
    // Nothing else clears the flag, so the next effect depends on this callback arriving.
    void EffectDone() { m_bEffect = false; }
    bool m_bEffect = false;
};

void BM_BossBattleFrame(benchmark::State& state) {
    gx::Scene* scene = FreshScene();
    ZRGameData::GetInst();
    g_StoryBattleData.ResetBattleData();
    auto cards = Party(1000000, 100);
    // Hit points are huge beside a strength of 100, which keeps all units standing and the frames
    // comparable.
    Bosses(100000000, 100);
    g_StoryBattleData.m_KingCard.first_hp = 1000000000;
    g_StoryBattleData.m_KingCard.ResetActiveHP();
    HeldBattle* battle = HeldBattle::create();
    scene->addChild(battle);
    gx::Director* d = gx::Director::getInstance();
    // Waits at most 600 frames, ten virtual seconds, and stops as soon as the battle has started.
    for (int i = 0; i < 600 && !battle->IsStarted(); ++i)
        d->step(kFrame);
    if (!battle->IsStarted() || battle->GetAllyCount() != 6) {
        state.SkipWithError("the battle did not start with six units");
        return;
    }
    for (auto _ : state) {
        battle->Keep();
        d->step(kFrame);
    }
    // Frames after an end would not be boss battle frames, so the result is rejected.
    if (battle->IsEnded())
        state.SkipWithError("the battle ended while measured");
    // A std::function held by reference lets the lambda call itself on each child. It runs after
    // the loop and is not timed.
    std::function<void(gx::Node*, int&, int&)> count = [&](gx::Node* n, int& nodes, int& actions) {
        ++nodes;
        actions += static_cast<int>(n->numberOfRunningActions());
        for (gx::Node* c : n->getChildren())
            count(c, nodes, actions);
    };
    // What the last frame had to run.
    int nodes = 0, actions = 0;
    count(scene, nodes, actions);
    state.counters["nodes"] = nodes;

    state.counters["actions"] = actions;
    state.counters["frame"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // The layer must go before the cards it uses. The slots are cleared next, because the party
    // cards are freed when this function returns.
    d->reset();
    for (ZRCard*& slot : g_StoryBattleData.m_pBattleCard)
        slot = nullptr;
}

// The veteran's story start reply from its scenario file.
std::string StartReply() {
    std::ifstream in(std::string(ZR_SOURCE_DIR) + "/server/scenarios/veteran.json");
    std::stringstream text;
    text << in.rdbuf();
    std::unique_ptr<cJSON, decltype(&cJSON_Delete)> all(cJSON_Parse(text.str().c_str()), cJSON_Delete);
    // Each lookup accepts null, so a missing file or key simply leaves reply null.
    const cJSON* reply = cJSON_GetObjectItemCaseSensitive(
        cJSON_GetObjectItemCaseSensitive(cJSON_GetObjectItemCaseSensitive(all.get(), "endpoints"),
                                         "/story/Story_Start.php"),
        "reply");
    char* printed = reply ? cJSON_PrintUnformatted(reply) : nullptr;
    std::string out = printed ? printed : "";
    // cJSON allocated this text, so cJSON_free releases it, once it has been copied.
    cJSON_free(printed);
    return out;
}

void BM_WholeBattle(benchmark::State& state) {
    const std::string text = StartReply();
    std::unique_ptr<cJSON, decltype(&cJSON_Delete)> reply(cJSON_Parse(text.c_str()), cJSON_Delete);
    if (!reply) {
        state.SkipWithError("no start reply in the veteran scenario");
        return;
    }
    bool ended = false;
    // The first and third screens mark the battle as ended; the second does not. All are empty
    // nodes, so nothing real is built after the battle.
    StoryBattleScene::SetEndScreens({[&](gx::FiniteTimeAction*) {
                                         ended = true;
                                         return gx::Node::create();
                                     },
                                     [] { return gx::Node::create(); },
                                     [&] {
                                         ended = true;
                                         return gx::Node::create();
                                     }});
    double played = 0;
    double wall = 0;
    for (auto _ : state) {
        gx::Scene* scene = FreshScene();
        ZRGameData::GetInst();
        g_StoryBattleData.ResetBattleData();
        g_StoryBattleData.SetStoryBattleData(reply.get());
        g_StoryBattleData.SetBattleCardData();
        // Comes after SetBattleCardData so that these cards are the ones left in the party slots.
        auto cards = Party(3000, 400);
        g_StoryBattleData.m_KingCard.first_hp = 3000;
        g_StoryBattleData.m_KingCard.ResetActiveHP();
        ZakoBattleLayer::s_bAutoButtonOn = true;
        ended = false;
        gx::Director* d = gx::Director::getInstance();
        // The wall time covers creating the layer and playing, not the set-up above, which does
        // count in the reported iteration time.
        const auto start = std::chrono::steady_clock::now();
        int frames = 0;
        scene->addChild(ZakoBattleLayer::create());
        // The cap is 36000 frames, or 600 virtual seconds.
        for (; !ended && frames < 60 * 600; ++frames)
            d->step(kFrame);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        played += frames * static_cast<double>(kFrame);
        if (!ended)
            state.SkipWithError("the battle did not end in ten minutes");
        // The scheduler's time scale is put back to normal so that the next battle does not start
        // at a changed speed.
        d->getScheduler()->setTimeScale(1.0f);
        d->reset();
        for (ZRCard*& slot : g_StoryBattleData.m_pBattleCard)
            slot = nullptr;
    }
    state.counters["played_s"] = played / static_cast<double>(state.iterations());
    // For example, 90 virtual seconds played in 0.5 s of wall time give 180.
    state.counters["speedup"] = wall > 0 ? played / wall : 0;
    // The screens capture the local ended by reference, so they must be removed before this
    // function returns.
    StoryBattleScene::ResetEndScreens();
}

} // namespace

BENCHMARK(BM_BossBattleFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeBattle)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
