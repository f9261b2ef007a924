// The arena battle: a whole 120-second battle of the fixture parties run on
// its rules alone (no pictures), and one frame of the battle's view with ten
// units and a magic effect running, on the null back-end. Both with the
// databases installed in a folder of their own and the veteran's record.

#include "AppGlobals.h"
#include "BenchScreens.h"
#include "ModuleFolder.h"
#include "RVP.h"
#include "ZRUTIL.h"
#include "ZR_Random.h"
#include "arena/ArenaBattleData.h"
#include "arena/ArenaBattleLayer.h"
#include "arena/ArenaBattleRules.h"
#include "arena/ArenaUnitEnemy.h"
#include "arena/ArenaUnitRules.h"
#include "battle/BattleUtil.h"
#include "data/ZRCardData.h"
#include "data/ZRDatabaseSetup.h"
#include "data/ZRGameData.h"
#include "data/ZRReply.h"
#include "data/ZRSQLite.h"
#include "gx/core/RefVector.h"
#include "ui/layerMsgBox.h"
#include "zrserver/Scenario.h"

#include "gx/platform/FileUtils.h"
#include "gx/platform/GLView.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"
#include "gx/texture/PictureSettings.h"

#include <benchmark/benchmark.h>
#include <cjson/cJSON.h>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Two benchmarks share one fixture, which fills the game data from a scenario file and keeps an
// opponent's reply ready for g_ArenaBattleData. The headless one refills that global and plays a
// new rules object to its end in each iteration; the view one prepares a single battle layer and
// times one director step per iteration. In both, the fixture must have started successfully
// before anything else is touched, and its destructor takes the shared director and game data down
// again.
constexpr float kFrame = 1.0f / 60;

// The databases, the veteran's record and current deck, and an opponent's start reply.
class ArenaFixture {
public:
    bool start(std::string& why) {
        if (!m_Folder.Install("bench-arena", why))
            return false;
        ZRGameData* data = ZRGameData::GetInst();
        data->mem_lvl = 57;
        data->max_hp = 2650;
        data->m_UserLocal.user_affil = 2;
        cJSON* root =
            cJSON_Parse(zrserver::Scenario::mergedText(zrserver::Scenario::pathFor("veteran")).c_str());
        cJSON* endpoints = cJSON_GetObjectItemCaseSensitive(root, "endpoints");
        // Returns a pointer into root, valid only until root is deleted below. cJSON lookups give
        // null for a null parent, so a missing endpoint ends in the empty-deck check further down.
        auto reply = [&](const char* path) {
            return cJSON_GetObjectItemCaseSensitive(cJSON_GetObjectItemCaseSensitive(endpoints, path),
                                                    "reply");
        };
        const cJSON* cards =
            cJSON_GetObjectItemCaseSensitive(reply("/home/EditHero_Heroes.php"), "cards_data");
        // cJSON counts from zero, so item 1 is the second deck of the login reply. Its cards are
        // stored under whatever number m_nCurDeck holds.
        const cJSON* deck =
            cJSON_GetArrayItem(cJSON_GetObjectItemCaseSensitive(reply("/login/Login.php"), "card_slot"), 1);
        for (int slot = 0; slot < 5; ++slot) {
            const std::string key = "slot_" + std::to_string(slot + 1) + "_card_sq";
            const cJSON* mc = cJSON_GetObjectItemCaseSensitive(deck, key.c_str());
            const cJSON* card = nullptr;
            cJSON_ArrayForEach(card, cards) {
                const cJSON* sq = cJSON_GetObjectItemCaseSensitive(card, "mc_sq");
                // The numbers are compared as text, and a slot that is absent or not a string
                // matches nothing and stays null.
                if (cJSON_IsString(mc) && cJSON_IsString(sq) &&
                    std::string(sq->valuestring) == mc->valuestring) {
                    auto* c = new ZRCardData();
                    // Gives up the creation reference: the card lives on through the lists it is
                    // pushed to, while m_pDeck keeps only a bare pointer.
                    c->autorelease();
                    c->SetDataByJSON(card);
                    m_Cards.pushBack(c);
                    m_pDeck[slot] = c;
                    data->m_pCardList->pushBack(c);
                    data->m_nDeckSlot[data->m_nCurDeck][slot] = c->mc_sq;
                }
            }
        }
        // A deep copy, because root is deleted next and the opponent has to outlive it.
        cJSON* opponent =
            cJSON_Duplicate(cJSON_GetObjectItemCaseSensitive(
                                cJSON_GetObjectItemCaseSensitive(
                                    cJSON_GetObjectItemCaseSensitive(root, "arena"), "opponents"),
                                "9101"),
                            true);
        cJSON_Delete(root);
        // Only the first slot is required; the other four may stay null. cJSON_Delete accepts
        // null, so one cleanup serves both failures.
        if (!opponent || !m_pDeck[0]) {
            why = "the scenario has no arena opponent or no deck";
            cJSON_Delete(opponent);
            return false;
        }
        cJSON_AddNumberToObject(opponent, "result", 1);
        cJSON_AddStringToObject(opponent, "battle_time", "1767225600");
        // The fixture owns the copy from here on and deletes it in its destructor.
        m_pReply = opponent;
        g_ArenaBattleData.m_strOpponentLevel = "LV. 42";
        return true;
    }
    // The director goes first, so that no scene is left pointing at cards or game data when those
    // are released.
    ~ArenaFixture() {
        cJSON_Delete(m_pReply);
        gx::Director::getInstance()->reset();
        m_Cards.clear();
        ZRGameData::Release();
    }
    // Reads the kept reply without using it up, so it can be called again for each new battle.
    void Fill() { g_ArenaBattleData.SetBattleData(ZRReply(m_pReply), EARENA_BATTLE_KIND_LIST); }
    ZRCardData* const* Deck() const { return m_pDeck; }

private:
    // Destroyed last: the databases outlive the game data and the cards.
    bench::ModuleFolder m_Folder;
    cJSON* m_pReply = nullptr;
    ZRCardData* m_pDeck[5] = {};
    gx::RefVector<ZRCardData> m_Cards;
};

// The player casts whatever is ready at the first fitting target.
void Play(ArenaBattleRules& rules) {
    for (int i = 0; i < 5; ++i) {
        const EARENA_CAST_START start = rules.StartAllyMagic(i);
        if (start == EARENA_CAST_DONE) {
            // No target is needed for this result, so index 0 is passed.
            rules.AllyMagic(i, 0);
        } else if (start != EARENA_CAST_NONE) {
            const ArenaSide side = start == EARENA_CAST_PICK_ALLY ? ArenaSide::Player : ArenaSide::Enemy;
            ArenaUnitRules* target = rules.GetRandomFront(side);
            // A cast that was started is either given a target or cancelled, so none stays open
            // when the chosen side has no front unit.
            if (target)
                rules.AllyMagic(i, target->GetUnitIndex());
            else
                rules.CancelAllyMagic(i);
        }
    }
}

void BM_ArenaBattleHeadless(benchmark::State& state) {
    ArenaFixture fixture;
    std::string why;
    if (!fixture.start(why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    // Seeded once, outside the loop: each run of the program starts the same drand48 sequence, and
    // later battles carry on along it.
    srand48(7);
    ZR_Random::s_bInit = true;
    double seconds = 0;
    for (auto _ : state) {
        fixture.Fill();
        ArenaBattleRules rules(g_ArenaBattleData);
        rules.Setup(fixture.Deck());
        // Kings that cannot fall: the battle lasts until its clock runs out.
        rules.GetKing(ArenaSide::Player).battle_hp = 100000000;
        rules.GetKing(ArenaSide::Enemy).battle_hp = 100000000;
        rules.Start();
        // The 200 second bound is a backstop for a battle that never reports its end. At 1.3/60 s
        // a step, 120 seconds take about 5540 rounds.
        while (!rules.IsEnded() && rules.Now() < 200) {
            Play(rules);
            rules.Step(1.3f * kFrame);
        }
        seconds = rules.Now();
        benchmark::DoNotOptimize(rules.GetMagicUseCount());
    }
    state.counters["game_seconds"] = seconds;
}

void BM_ArenaViewFrame(benchmark::State& state) {
    ArenaFixture fixture;
    std::string why;
    if (!fixture.start(why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    gx::Scene* scene = bench::RunNullScene(kFrame);
    gx::Director* d = gx::Director::getInstance();
    // The loading screen's request has nowhere to go here: the battle is filled by hand.
    ArenaBattleLayer* layer = ArenaBattleLayer::create();
    if (!layer) {
        state.SkipWithError("no battle layer");
        return;
    }
    scene->addChild(layer);
    // The global data must be filled before the layer builds its controls and starts the battle.
    fixture.Fill();
    layer->Init_Controls();
    layer->BattleStart();
    // A box left open would stay in the tree and be part of the measured frames.
    if (layerMsgBox::IsActive())
        layerMsgBox::sharedlayerMsgBox()->removeFromParent();
    ArenaBattleRules* rules = layer->GetRules();
    rules->GetKing(ArenaSide::Player).battle_hp = 100000000;
    rules->GetKing(ArenaSide::Enemy).battle_hp = 100000000;
    int units = 0;
    for (int i = 0; i < 5; ++i)
        units += (layer->GetAllyUnit(i) != nullptr) + (layer->GetEnemyUnit(i) != nullptr);
    // One second of untimed frames lets the battle get going before measuring.
    for (int i = 0; i < 60; ++i)
        d->step(kFrame);
    MAGIC_DATA water;
    g_pDataDB->GetMagicData(101, water);
    water.MagicType = BattleUtil::GetMagicTypeNumber(water.magic_code);
    float effectLeft = 0;
    for (auto _ : state) {
        // One effect always playing over an opponent unit.
        if (effectLeft <= 0 && layer->GetEnemyUnit(2)) {
            // The result is taken as the effect's length in seconds. If it is not positive, 1 is
            // used instead, which puts the next attempt 47 frames later rather than on the next
            // frame.
            effectLeft = layer->AttachMagicEffect(1, layer->GetEnemyUnit(2), nullptr, &water, 0);
            if (effectLeft <= 0)
                effectLeft = 1;
        }
        effectLeft -= kFrame * 1.3f;
        d->step(kFrame);
    }
    state.counters["units"] = units;
    // Rate and invert together give seconds per frame: 3000 frames in 1.5 s show as 0.0005.
    state.counters["frame"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Takes the layer down while water, whose address the effects were given, is still in scope.
    d->reset();
}

} // namespace

BENCHMARK(BM_ArenaBattleHeadless)->Unit(benchmark::kMillisecond);
// 3000 frames: well inside the 120 s the clock gives the battle at 1.3 times speed.
BENCHMARK(BM_ArenaViewFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
