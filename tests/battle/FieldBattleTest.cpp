// The field battle of a story battle, started from the veteran's start reply
// with encounters of the test's own: the fight rule and its end in a
// stalemate, morale per encounter, the tap hint, auto mode and the time
// scale, a lost fight and its continue, and the heal magics of the tiles.

#include "FieldBattleWorld.h"

#include "battle/BattleMsgBoxLayer.h"
#include "battle/BossAppearEffect.h"
#include "battle/CaptureCardAnim.h"
#include "battle/MagicStartAnim.h"
#include "battle/MagicTargetSelectLayer.h"
#include "battle/MagicUseConfirmLayer.h"
#include "battle/TalkEventLayer.h"
#include "battle/ZakoData.h"
#include "town/gsSelectOffice.h"
#include "tutorial/layerTutoMgr.h"

#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <filesystem>
#include <fstream>
#include <numeric>
#include <vector>

namespace {

// SetUp inserts rows under these numbers, and a test gives one to a card by writing its magic_no
// before the battle starts.
constexpr int kHealAll5 = 9601; // DEHEL on every tile, morale 5
constexpr int kHealOne5 = 9602; // DEHEL on one tile, morale 5
constexpr int kWater1 = 9603;   // DEWAT, morale 1

// Serve turns each entry into one drop table record. The fields are filled by position, so a
// silver entry has to spell out the zeros before its amount, and fields left off at the end stay
// zero or false.
struct Encounter {
    const char* type; // "zako", "item", "silver"
    int hp = 0;
    int str = 0;
    // The enemy's place in the striking order: the lower the value, the earlier it acts. The tests
    // use 0.01 for an enemy ahead of every tile and 99 for one behind them all.
    float spd = 0;
    int silver = 0;
    int item = 0;
    bool capture = false;
};

class FieldBattle : public zrtest::FieldBattleWorld {
protected:
    // The base set-up has to come first, since it loads the veteran scenario and the rows go into
    // the installed database after that.
    void SetUp() override {
        FieldBattleWorld::SetUp();
        AddMagic(kHealAll5, 5, "DBAAL", "DEHEL", "INT*1.0+50");
        AddMagic(kHealOne5, 5, "DBASE", "DEHEL", "INT*1.0+50");
        AddMagic(kWater1, 1, "DBESE", "DEWAT", "");
    }
    // Writes one row, with the number in both of the first two columns. The arguments are pasted
    // into the SQL text, so they must hold no single quote. hp is the heal formula as text, and is
    // empty for a magic that does not heal.
    void AddMagic(int no, int moral, const char* target, const char* code, const char* hp) {
        ASSERT_TRUE(zrtest::DatabaseWorld::runSQL(
            w.installedPath("zr_data.db2"), "INSERT INTO tbq8_magic VALUES (" + std::to_string(no) + ", " +
                                                std::to_string(no) + ", 0, 0, " + std::to_string(moral) +
                                                ", 'mg', '" + target + "', '', '', '" + code + "', '0', '" +
                                                hp + "', '', '', '', '', 'se')"));
    }
    // The party card of a deck slot.
    ZRCardData* Party(int slot) { return data->GetCardDataBySlotNo(data->m_nCurDeck, slot); }

    // A start of these encounters, no talk and no team bonus, items as used.
    void Serve(const std::vector<Encounter>& list, const char* used = "") {
        // The lambda edits the parsed reply in place, before ServeStart prints it and hands it to
        // the server. Serve therefore has to run before Start().
        ServeStart([&](cJSON* reply) {
            SetText(reply, "use_item", used);
            cJSON_DeleteItemFromObjectCaseSensitive(reply, "team_bonus_data");
            cJSON* zako = Path(reply, {"battle_data", "zako"});
            // The count is kept equal to the length of the array built below, so the two always
            // describe the same number of encounters.
            SetText(zako, "bat_cnt", std::to_string(list.size()));
            SetText(zako, "zr_group", "");
            cJSON* drops = Path(reply, {"droptable"});
            cJSON* array = cJSON_CreateArray();
            for (const Encounter& e : list) {
                cJSON* o = cJSON_CreateObject();
                SetText(o, "drop_type", e.type);
                SetText(o, "card_sq", "1029");
                SetText(o, "card_img", "card_1029");
                SetText(o, "card_class", "ZBARC");
                SetText(o, "zk_hp", std::to_string(e.hp));
                SetText(o, "zk_str", std::to_string(e.str));
                // to_string writes a float with six decimals, so 0.01f is sent as "0.010000". A
                // value below 0.0000005 would arrive as zero.
                SetText(o, "zk_spd", std::to_string(e.spd));
                SetText(o, "silv", std::to_string(e.silver));
                SetText(o, "item_ctgr", "HAMAT");
                SetText(o, "item_val", std::to_string(e.item));
                SetText(o, "item_cnt", "1");
                SetText(o, "card_drop", e.capture ? "Y" : "N");
                // The array owns the object from here on, and through the reply it is freed by
                // ServeStart, so nothing is deleted in this function.
                cJSON_AddItemToArray(array, o);
            }
            // The old list has to go before the new one is added: cJSON accepts a second item
            // under the same key, and a lookup would still find the first.
            cJSON_DeleteItemFromObjectCaseSensitive(drops, "zako");
            cJSON_AddItemToObject(drops, "zako", array);
        });
    }
    ZakoData* Enemy(int i) { return g_StoryBattleData.m_pZakoList->at(static_cast<size_t>(i)); }
    // Counts the flame nodes that are visible, so a test compares what the player sees with the
    // morale value and not one number with itself.
    int LitFlames() {
        int lit = 0;
        for (int i = 0; i < ZakoBattleLayer::kFlameCount; ++i)
            lit += Field()->GetLitFlame(i)->isVisible() ? 1 : 0;
        return lit;
    }
    // The scale belongs to the director's scheduler and not to the battle, so it outlives a scene.
    // TearDown puts it back to 1 for the next test.
    float Scale() { return gx::Director::getInstance()->getScheduler()->getTimeScale(); }
    // Sums the live battle_hp of the party's cards, so it changes as soon as a blow or a heal is
    // booked, whatever the tiles show.
    int PartyHP() {
        int hp = 0;
        for (AllyUnit* tile : Field()->GetPartyBySpeed())
            hp += tile->GetCard()->battle_hp;
        return hp;
    }
};

// Ten morale are shared evenly among the encounters, so four of them pay 10 / 4 = 2.5 each. The
// flames show the whole part: 2.5 lights 2 and 7.5 lights 7.
TEST_F(FieldBattle, AnEncounterOfAnyKindRaisesMoraleAndTheBossGetsTheTotal) {
    Serve({{"item", 0, 0, 0, 0, 1000002},
           {"silver", 0, 0, 0, 500},
           {"item", 0, 0, 0, 0, 1000003},
           {"silver", 0, 0, 0, 300}});
    ASSERT_NE(Start(), nullptr);
    std::vector<float> moral;
    std::vector<int> flames;
    // The encounter index starts at 0 and is sampled each time it rises, so four samples mean that
    // it also moved past the last encounter.
    int seen = 0;
    bool waited = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Asked before anything is read from Field(), so that the field layer is left alone
            // once the boss layer is up.
            if (Boss())
                return true;
            // Sticky: a single frame of waiting anywhere in the run is enough to fail the check
            // below.
            waited |= Field()->IsWaitingForTap();
            if (Field()->GetEncounterIndex() > seen) {
                seen = Field()->GetEncounterIndex();
                moral.push_back(Field()->GetMoral());
                flames.push_back(LitFlames());
            }
            return false;
        },
        120));
    EXPECT_FALSE(waited) << "no enemy, no tap";
    EXPECT_EQ(moral, (std::vector<float>{2.5f, 5, 7.5f, 10}));
    EXPECT_EQ(flames, (std::vector<int>{2, 5, 7, 10}));
    EXPECT_EQ(g_StoryBattleData.m_nMoral, 10);
}

// An empty list sends a count of "0" and an empty array. With nothing to share the morale among,
// the boss battle starts with 0.
TEST_F(FieldBattle, NoEncounterGoesStraightToTheBoss) {
    Serve({});
    ASSERT_NE(Start(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return Boss() != nullptr; }, 60));
    EXPECT_EQ(g_StoryBattleData.m_nMoral, 0);
}

TEST_F(FieldBattle, TheFightIsDecidedByItsPassesAndAStalemateEnds) {
    struct {
        const char* what;
        Encounter enemy;
        bool stalemate; // every side strong, every defence 3: nobody can hurt
        // struck means that the enemy got to strike, not that it was hit: in the first case it
        // dies from a blow and the flag is still expected to be false.
        bool won, struck;
    } cases[] = {
        {"every tile faster, one blow", {"zako", 1, 10, 99.0f}, false, true, false},
        {"the enemy first, then one blow", {"zako", 1, 10, 0.01f}, false, true, true},
        {"the enemy kills every tile", {"zako", 1000000000, 1000000, 0.01f}, false, false, true},
        {"nobody can hurt anybody", {"zako", 5000, 1000, 0.01f}, true, false, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases change battle_hp, battle_str and def_ratio on the cards, so each one loads the
        // scenario and starts a battle anew.
        ASSERT_TRUE(w.loadScenario("veteran"));
        Serve({c.enemy});
        ASSERT_NE(Start(), nullptr);
        ASSERT_TRUE(UntilTap());
        // Serve has no field for the defence, so the stalemate is set up on the live cards and the
        // enemy, after the battle has built them and before Fight() reads them.
        if (c.stalemate) {
            for (AllyUnit* tile : Field()->GetPartyBySpeed()) {
                tile->GetCard()->battle_str = 1000;
                tile->GetCard()->def_ratio = 3;
            }
            Enemy(0)->def_ratio = 3;
        }
        const int enemyHP = Enemy(0)->battle_hp;
        // Fight() settles the whole outcome within the call, so the result can be read on the next
        // line without a frame. The frames that follow only play it out.
        Field()->Fight();
        EXPECT_EQ(Field()->IsFightWon(), c.won);
        EXPECT_EQ(Field()->WasEnemyStruck(), c.struck);
        if (c.stalemate) {
            EXPECT_EQ(Enemy(0)->battle_hp, enemyHP) << "the enemy stands as it was";
        }
        // The animation ends in the next encounter or the defeat.
        ASSERT_TRUE(RunUntil([&] { return Boss() || ends->defeats > 0; }, 60));
        // A stalemate counts as a loss: nobody falls, yet the defeat screen is expected just as
        // when the party is killed.
        EXPECT_EQ(ends->defeats > 0, !c.won);
        // The counter is shared by all cases of this test. Left at 1, it would end the next case's
        // RunUntil at once, before its animation had played.
        ends->defeats = 0;
    }
}

TEST_F(FieldBattle, ALostFightCapturesItsCardThenTheContinueFightsTheSameEnemy) {
    Serve({{"zako", 1000000, 5000, 0.01f, 100, 0, true}, {"silver", 0, 0, 0, 10}});
    ASSERT_NE(Start(), nullptr);
    ASSERT_TRUE(UntilTap());
    Field()->Fight();
    EXPECT_FALSE(Field()->IsFightWon());
    // The capture is shown although the fight was lost, and it comes before the defeat screen that
    // the next line waits for.
    ASSERT_TRUE(RunUntil([&] { return !zrtest::findNodes<CaptureCardAnim>(Field()).empty(); }, 10));
    ASSERT_TRUE(RunUntil([&] { return ends->defeats == 1; }, 10));
    EXPECT_EQ(g_StoryBattleData.m_eDefeatKind, 1);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_EQ(PartyHP(), 0);
    const int enemyHP = Enemy(0)->battle_hp;
    EXPECT_LT(enemyHP, 1000000) << "the party struck before it fell";

    // The continue takes effect within the call: the checks below run without a frame in between.
    Field()->ContinueBattle();
    for (AllyUnit* tile : Field()->GetPartyBySpeed()) {
        EXPECT_EQ(tile->GetCard()->battle_hp, tile->GetCard()->GetBattleMaxHP());
        EXPECT_FALSE(tile->GetBlood()->isVisible());
    }
    EXPECT_TRUE(Field()->IsWaitingForTap());
    EXPECT_EQ(Field()->GetEncounterIndex(), 0);
    // Compares the pointers, so the continue must go on with the same enemy object and not with a
    // fresh copy at full health.
    EXPECT_EQ(Field()->GetCurrentEncounter(), Enemy(0));
    EXPECT_EQ(Enemy(0)->battle_hp, enemyHP) << "the enemy keeps what it lost";
    // The first encounter was not finished, so its share of 10 / 2 = 5 has not been paid.
    EXPECT_FLOAT_EQ(Field()->GetMoral(), 0);
}

TEST_F(FieldBattle, TheTapHintShowsAfterTenSecondsOfWaitingAndATapFights) {
    Serve({{"zako", 1, 10, 99.0f}});
    ASSERT_NE(Start(), nullptr);
    ASSERT_TRUE(UntilTap());
    // Stops just short of the ten seconds. Run() steps one frame more than the time asked for,
    // which the 0.1 second margin has to absorb.
    Run(10.0f - 0.1f);
    EXPECT_FALSE(Field()->GetTapHint()->isVisible());
    Run(1.2f);
    EXPECT_TRUE(Field()->GetTapHint()->isVisible());
    // A tap beside the field does nothing; on it, the fight starts.
    EXPECT_FALSE(Field()->onTouchBegan(nullptr));
    Field()->Fight();
    EXPECT_FALSE(Field()->GetTapHint()->isVisible());
    // The timer stands at -1 while no wait is being counted.
    EXPECT_EQ(Field()->GetHintTimer(), -1);
}

TEST_F(FieldBattle, AutoModeCarriesOverAndSetsTheTimeScale) {
    struct {
        const char* used;
        float scale;
    } cases[] = {{"", ZakoBattleLayer::kAutoScale}, {"3", ZakoBattleLayer::kAutoSpeedScale}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.used);
        ASSERT_TRUE(w.loadScenario("veteran"));
        // Set before Start(), since a new battle takes its auto mode from this static. The base
        // SetUp clears it.
        ZakoBattleLayer::s_bAutoButtonOn = true;
        Serve({{"zako", 1, 10, 99.0f}, {"zako", 1, 10, 99.0f}}, c.used);
        ASSERT_NE(Start(), nullptr);
        // UntilTap() would run into its time limit here, because auto mode does not wait for a
        // tap.
        ASSERT_TRUE(RunUntil([&] { return Field()->IsBattleStarted(); }, 30));
        EXPECT_TRUE(Field()->IsAutoOn());
        EXPECT_TRUE(Field()->GetAutoButton()->isSelected());
        EXPECT_TRUE(Field()->GetAutoSpinner()->isVisible());
        EXPECT_FLOAT_EQ(Scale(), c.scale);
        bool waited = false;
        ASSERT_TRUE(RunUntil(
            [&] {
                // Ends the run on the first frame with the boss effect, so that the scale below is
                // read while the effect is there.
                if (zrtest::findNode<BossAppearEffect>(Field()))
                    return true;
                waited |= Field()->IsWaitingForTap();
                return false;
            },
            60));
        EXPECT_FALSE(waited) << "auto fights without a tap";
        EXPECT_FLOAT_EQ(Scale(), 1.0f) << "the boss appears at normal speed";
    }
    // Switched off, the next battle waits for taps; retreat puts the scale back.
    ASSERT_TRUE(w.loadScenario("veteran"));
    Serve({{"zako", 1, 10, 99.0f}});
    ASSERT_NE(Start(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return Field()->IsBattleStarted(); }, 30));
    // The static is still true from the loop above, so this press switches auto off, and the same
    // call further down switches it on again.
    Field()->AutoButton(nullptr, 0);
    EXPECT_FALSE(ZakoBattleLayer::s_bAutoButtonOn);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    ASSERT_TRUE(UntilTap());
    Field()->AutoButton(nullptr, 0);
    EXPECT_FALSE(Field()->IsWaitingForTap()) << "switched on while waiting, it fights at once";
    Field()->RetreatButton(nullptr, 0);
    auto boxes = zrtest::findNodes<BattleMsgBoxLayer>(Field());
    ASSERT_EQ(boxes.size(), 1u);
    boxes[0]->GetYesButton()->sendEvents(gx::ControlEvent::TouchUpInside);
    // Gives the retreat a frame to change the scene before the running battle is looked up.
    Step();
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_EQ(gsSelectOffice::s_eStartLayerName, ESELECT_OFFICE_LAYER_STORY);
    EXPECT_EQ(StoryBattleScene::GetRunningBattle(), nullptr);
    LeaveHub();
}

TEST_F(FieldBattle, AHealTileLightsWhenMoralePaysAndHealsOnlyTheLiving) {
    // The magic is put on the card before Start(), so that the tile is built with it.
    Party(0)->magic_no = kHealAll5;
    Party(1)->magic_no = kWater1;
    // Three encounters: 3.33, then 6.67 morale before the enemy.
    Serve({{"silver", 0, 0, 0, 10}, {"zako", 1, 10, 99.0f}, {"zako", 1, 10, 99.0f}});
    ASSERT_NE(Start(), nullptr);
    ASSERT_TRUE(UntilTap());
    AllyUnit* healer = Field()->GetAllyUnit(0);
    EXPECT_FALSE(healer->IsMagicEnabled()) << "3.33 morale does not pay 5";
    Field()->Fight();
    ASSERT_TRUE(
        RunUntil([&] { return Field()->GetEncounterIndex() == 2 && Field()->IsWaitingForTap(); }, 30));
    EXPECT_TRUE(healer->IsMagicEnabled());
    EXPECT_TRUE(healer->GetHighlight()->isVisible());
    EXPECT_FALSE(Field()->GetAllyUnit(1)->IsMagicEnabled()) << "a magic that does not heal never lights";

    // One tile dead, one hurt, the rest full.
    AllyUnit* dead = Field()->GetAllyUnit(2);
    AllyUnit* hurt = Field()->GetAllyUnit(3);
    dead->GetCard()->battle_hp = 0;
    // Writing battle_hp does not redraw the tile. This call brings the dead tile's look into line
    // with its 0 health.
    dead->UpdateUnit();
    hurt->GetCard()->battle_hp = 10;
    Field()->CardButton(healer->GetButton(), 0);
    auto popups = zrtest::findNodes<MagicUseConfirmLayer>(Field());
    ASSERT_EQ(popups.size(), 1u);
    popups[0]->YesButtonAction(nullptr, 0);
    EXPECT_TRUE(zrtest::findNodes<MagicTargetSelectLayer>(Field()).empty()) << "all tiles: no picker";
    // The heal is booked during the magic's animation and not by the Yes button, so frames have to
    // pass first.
    ASSERT_TRUE(RunUntil([&] { return hurt->GetCard()->battle_hp > 10; }, 10));
    // The formula INT*1.0+50 uses the healer's INT and is cut to a whole number. With an INT of
    // 100, the tile would go from 10 to 160.
    EXPECT_EQ(hurt->GetCard()->battle_hp,
              10 + BattleUtil::TruncToInt(healer->GetCard()->battle_int * 1.0f + 50));
    EXPECT_EQ(dead->GetCard()->battle_hp, 0);
    EXPECT_TRUE(dead->GetBlood()->isVisible());
    EXPECT_EQ(healer->GetCard()->battle_hp, healer->GetCard()->GetBattleMaxHP()) << "capped at the maximum";
    // Two encounters paid 3.33 each and the magic cost 5, which leaves 6.67 - 5 = 1.67.
    EXPECT_FLOAT_EQ(Field()->GetMoral(), 10.0f / 3 * 2 - 5);
    EXPECT_TRUE(g_StoryBattleData.m_bMagicUsed);
    EXPECT_FALSE(healer->IsMagicEnabled()) << "1.67 morale left";
}

TEST_F(FieldBattle, AOneTargetHealAsksForALivingTileAndTheTutorialKeepsThePopup) {
    Party(0)->magic_no = kHealOne5;
    Serve({{"silver", 0, 0, 0, 10}, {"zako", 1, 10, 99.0f}});
    ASSERT_NE(Start(), nullptr);
    ASSERT_TRUE(UntilTap());
    AllyUnit* healer = Field()->GetAllyUnit(0);
    // One of two encounters pays exactly 5, the price of the magic, so an equal amount must be
    // enough.
    ASSERT_TRUE(healer->IsMagicEnabled());

    // With the tutorial driver there, No does nothing.
    layerTutoMgr* driver = layerTutoMgr::create();
    // The test holds its own reference while the global points at the driver. The global is
    // cleared before the release, so it is not left pointing at a freed object.
    driver->retain();
    g_pLayerTutoMgr = driver;
    Field()->CardButton(healer->GetButton(), 0);
    MagicUseConfirmLayer* popup = zrtest::findNode<MagicUseConfirmLayer>(Field());
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(healer->IsMagicEnabled()) << "the tiles under the popup are off";
    popup->NoButtonAction(nullptr, 0);
    EXPECT_EQ(zrtest::findNode<MagicUseConfirmLayer>(Field()), popup);
    g_pLayerTutoMgr = nullptr;
    driver->release();
    popup->NoButtonAction(nullptr, 0);
    EXPECT_EQ(zrtest::findNode<MagicUseConfirmLayer>(Field()), nullptr);
    EXPECT_TRUE(healer->IsMagicEnabled()) << "closed, the tile lights again";

    Field()->CardButton(healer->GetButton(), 0);
    zrtest::findNode<MagicUseConfirmLayer>(Field())->YesButtonAction(nullptr, 0);
    MagicTargetSelectLayer* picker = zrtest::findNode<MagicTargetSelectLayer>(Field());
    ASSERT_NE(picker, nullptr);
    AllyUnit* target = Field()->GetAllyUnit(4);
    AllyUnit* other = Field()->GetAllyUnit(3);
    // Both tiles are brought down to 1, so a heal that reached the wrong one would show.
    target->GetCard()->battle_hp = 1;
    other->GetCard()->battle_hp = 1;
    // Stands in for the player's touch on a tile: the index has to be set before the picker starts
    // the effect, which heals that tile.
    Field()->SetTargetIndex(4);
    picker->RunMagicStartEffect();
    EXPECT_EQ(zrtest::findNode<MagicTargetSelectLayer>(Field()), nullptr);
    EXPECT_NE(zrtest::findNode<MagicStartAnim>(Field()), nullptr);
    ASSERT_TRUE(RunUntil([&] { return target->GetCard()->battle_hp > 1; }, 10));
    EXPECT_EQ(other->GetCard()->battle_hp, 1) << "one tile only";
}

} // namespace

namespace {

TEST_F(FieldBattle, TheFirstRunTutorialTakesOverAtItsSteps) {
    // The tutorial's second battle: its canned start, the veteran's first enemy only.
    const std::string dir = w.writableDir() + "p_tuto/";
    std::filesystem::create_directories(dir);
    // ServeStart is used here for its parsed and edited reply, which is written to the file. The
    // copy it also gives the server is not asked for.
    ServeStart([&](cJSON* reply) {
        SetText(Path(reply, {"battle_data", "zako"}), "bat_cnt", "1");
        char* text = cJSON_PrintUnformatted(reply);
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before Start() reads it.
        std::ofstream(dir + "story_battle_info2.txt") << text;
        cJSON_free(text);
    });
    // The step is chosen before the manager is created, and both come before Start(), which takes
    // the canned reply because of them.
    ZRTutorialMgr::JumpTutorial(80);
    ZRTutorialMgr::Create();
    // Empties the record right before the start, so that any request found afterwards was made by
    // the start itself.
    w.server().clearRecord();
    ASSERT_NE(Start(), nullptr);
    EXPECT_TRUE(w.server().requests().empty()) << "the canned reply, no request";
    std::vector<int> before;
    for (AllyUnit* tile : Field()->GetPartyBySpeed())
        before.push_back(tile->GetCard()->battle_hp);
    // Step 80: the scripted enemy attack instead of a wait for the tap.
    ASSERT_TRUE(RunUntil([&] { return PartyHP() < std::accumulate(before.begin(), before.end(), 0); }, 60));
    // The scripted attack takes a twentieth of each tile's health in whole numbers: 1010 loses 50
    // and keeps 960. The tiles are matched by their place in the speed order.
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(Field()->GetPartyBySpeed()[i]->GetCard()->battle_hp, before[i] - before[i] / 20);
    EXPECT_FALSE(Field()->IsWaitingForTap());
    EXPECT_FALSE(Field()->GetAutoButton()->isEnabled()) << "no auto in the tutorial";
    Field()->RetreatButton(nullptr, 0);
    EXPECT_TRUE(zrtest::findNodes<BattleMsgBoxLayer>(Field()).empty()) << "no retreat in the tutorial";
    EXPECT_TRUE(zrtest::findNodes<TalkEventLayer>(Field()).empty());

    // Step 84: only the borrowed ally's tile opens its popup (the veteran has none here).
    g_pTutorialMgr->m_eTutorialSQ = 84;
    Field()->ReadyToFight();
    Field()->CardButton(Field()->GetAllyUnit(0)->GetButton(), 0);
    EXPECT_EQ(zrtest::findNode<MagicUseConfirmLayer>(Field()), nullptr);
}

} // namespace
