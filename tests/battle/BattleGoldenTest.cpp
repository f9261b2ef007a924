// Three seeded story battles of the veteran played to their end with no
// input but auto: the same start reply and seed give the same battle, and
// what each ends with is pinned, with the result report a won battle sends,
// so that a change in the battle's rules shows here as a diff.

#include "FieldBattleWorld.h"

#include "ZR_Random.h"
#include "story/VictoryLayer.h"

#include <cstdlib>
#include <sstream>
#include <string>

namespace {

struct Outcome {
    bool victory = false;
    int remainTime = 0;
    int magicCount = 0;
    int continueCount = 0;
    int defeatKind = 0;
    // The HP every battle card and the king end with.
    std::string hp;
    // The body of the result report the victory screen sends; empty until
    // the victory screen sends it.
    std::string reportBody;

    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    return out << "{victory " << o.victory << ", remaining " << o.remainTime << ", magic " << o.magicCount
               << ", continues " << o.continueCount << ", defeat " << o.defeatKind << ", hp " << o.hp
               << ", report \"" << o.reportBody << "\"}";
}

class BattleGolden : public zrtest::FieldBattleWorld {
protected:
    Outcome Play(long seed, const std::function<void(cJSON*)>& edit) {
        Outcome o;
        EXPECT_TRUE(w.loadScenario("veteran"));
        // No talk: nothing but auto plays.
        ServeStart([&](cJSON* reply) {
            SetText(Path(reply, {"battle_data", "zako"}), "zr_group", "");
            edit(reply);
        });
        ZakoBattleLayer::s_bAutoButtonOn = true;
        g_StoryBattleData.m_eDefeatKind = 0;
        ends->victories = ends->defeats = 0;
        // The test's seed, not the clock's.
        ZR_Random::s_bInit = true;
        srand48(seed);
        if (!Start()) {
            ADD_FAILURE() << "no battle";
            return o;
        }
        EXPECT_TRUE(RunUntil([&] { return ends->victories + ends->defeats > 0; }, 600));
        const StoryBattleData& d = g_StoryBattleData;
        o.victory = ends->victories > 0;
        o.remainTime = d.m_nRemainTime;
        o.magicCount = d.m_nMagicCount;
        o.continueCount = d.m_nContinueCount;
        o.defeatKind = d.m_eDefeatKind;
        std::ostringstream hp;
        for (int slot = 0; slot < EBATTLE_CARD_COUNT; ++slot) {
            ZRCard* card = d.GetBattleCard(slot);
            hp << (card ? std::to_string(card->battle_hp) : "-") << ' ';
        }
        hp << "king " << d.m_KingCard.battle_hp;
        o.hp = hp.str();
        if (o.victory) {
            // The module's victory screen sends the report.
            w.server().clearRecord();
            BossBattleLayer* boss = Boss();
            VictoryLayer* victory = VictoryLayer::Create(ends->toResult);
            EXPECT_TRUE(boss && victory);
            if (boss && victory) {
                boss->addChild(victory, StoryBattleScene::kEndZ);
                EXPECT_TRUE(RunUntilReply([&] { return victory->IsHandled(); }, 30));
                const auto sent = w.server().requestsTo(kReport);
                EXPECT_EQ(sent.size(), 1u);
                if (!sent.empty())
                    o.reportBody = sent[0].body;
            }
        }
        return o;
    }
    static constexpr const char* kReport = "/story/Story_SetResult.php";
};

// The veteran's battle against the bosses it was first served with, which
// no party of the veteran beats on auto.
void StrongBosses(cJSON* reply) {
    const std::pair<const char*, const char*> bosses[] = {
        {"boss", "24000"}, {"subboss1", "9000"}, {"subboss2", "9500"}};
    for (const auto& [name, hp] : bosses)
        zrtest::FieldBattleWorld::SetText(zrtest::FieldBattleWorld::Path(reply, {"battle_data", name}),
                                          "bs_hp", hp);
}

// The boss battle fought by the auto-battle item against weakened bosses.
void WeakBossesWithTheAutoItem(cJSON* reply) {
    zrtest::FieldBattleWorld::SetText(reply, "use_item", "4");
    for (const char* name : {"boss", "subboss1", "subboss2"}) {
        cJSON* boss = zrtest::FieldBattleWorld::Path(reply, {"battle_data", name});
        zrtest::FieldBattleWorld::SetText(boss, "bs_hp", "1500");
        zrtest::FieldBattleWorld::SetText(boss, "bs_str", "60");
    }
}

// A first enemy no party survives.
void AnUnbeatableFirstEnemy(cJSON* reply) {
    cJSON* first = cJSON_GetArrayItem(zrtest::FieldBattleWorld::Path(reply, {"droptable", "zako"}), 0);
    zrtest::FieldBattleWorld::SetText(first, "zk_hp", "90000000");
    zrtest::FieldBattleWorld::SetText(first, "zk_str", "90000");
}

TEST_F(BattleGolden, ThreeSeededBattlesEndAsPinnedAndAlikeEachTime) {
    struct {
        const char* what;
        long seed;
        void (*edit)(cJSON*);
        // The leader's magic: the fixture's own, or a water magic of 5 morale.
        bool cheapMagic;
        Outcome pinned;
    } cases[] = {
        {"won in the field, lost to the boss", 7, StrongBosses, false, {false, 0, 0, 0, 2, "", ""}},
        {"won over the boss",
         11,
         WeakBossesWithTheAutoItem,
         true,
         {true, 42, 6, 0, 0, "",
          "fm_retno=34371eb645a9f250fca36395590c14ed809fbcb0&fm_usemagic=1&fm_chapno=3&fm_sectno=2"
          "&fm_magic_use_cnt=6&fm_battle_remain_time=42&fm_continue_cnt=0"}},
        {"lost in the field", 13, AnUnbeatableFirstEnemy, false, {false, 0, 0, 0, 1, "", ""}},
    };
    ASSERT_TRUE(zrtest::DatabaseWorld::runSQL(
        w.installedPath("zr_data.db2"),
        "INSERT INTO tbq8_magic VALUES (9701, 9701, 0, 0, 5, 'mg', 'DBESE', '', '', "
        "'DEWAT', '0', '', '', '', '', 'INT*2.0', 'se')"));
    ZRCardData* leader = data->GetCardDataBySlotNo(data->m_nCurDeck, 0);
    ASSERT_NE(leader, nullptr);
    const int ownMagic = leader->magic_no;
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        leader->magic_no = c.cheapMagic ? 9701 : ownMagic;
        const Outcome first = Play(c.seed, c.edit);
        const Outcome again = Play(c.seed, c.edit);
        EXPECT_EQ(first, again) << "the same reply and seed give the same battle";
        Outcome pinned = c.pinned;
        pinned.hp = first.hp;
        EXPECT_EQ(first, pinned);
    }
}

} // namespace
