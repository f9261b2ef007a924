// The magic list and the two target pickers over a small boss battle: one
// row per party card with its magic, cost and a caption saying whether it
// can cast; casting opens the picker the magic's target code asks for or
// plays the cut-in; a pick casts at the touched unit; closing resumes the
// battle; and the list blocks the battle under it while it is up.

#include "BossBattleFixture.h"
#include "TouchInput.h"

#include "battle/BattleUnitStatus.h"
#include "battle/MagicListLayer.h"
#include "battle/MagicTargetAllySelectLayer.h"
#include "battle/MagicTargetBossSelectLayer.h"
#include "ui/DisplayText.h"

#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using zrtest::BossBattleWorld;
using zrtest::Held;
using zrtest::MakeCard;

// A boss stands in slot 1 before each test, so the boss picker has a target. Its pace of 1000 s
// keeps it from attacking during a test, and its 100000 HP outlast the hits of an ally.
class MagicList : public BossBattleWorld {
protected:
    void SetUp() override {
        BossBattleWorld::SetUp();
        MakeCard(bossCard.get(), 100000, 100, 1000.0f);
        boss = AddBoss(1, bossCard.get());
        ASSERT_NE(boss, nullptr);
    }
    // A magic of the test's own, at a cost.
    void Magic(int no, const char* target, const char* code, int cost) {
        // The cost lands in the column the list later reads as magic_moral. The strings go into
        // the SQL as they are, so the codes passed in must not contain a quote.
        ASSERT_TRUE(zrtest::DatabaseWorld::runSQL(
            w.installedPath("zr_data.db2"), "INSERT INTO tbq8_magic VALUES (" + std::to_string(no) + ", " +
                                                std::to_string(no) + ", 0, 0, " + std::to_string(cost) +
                                                ", 'mg', '" + target + "', '', '', '" + code +
                                                "', '0', '', '', '', '', 'INT*1.0', 'se')"));
    }
    // The card is filled in completely, HP reset included, before the unit is made from it. Magic
    // 0 stands for a card without one, and the image name "card" plus the slot lets the cut-in
    // check tell which card cast.
    BattleUnitAlly* Ally(int slot, int magic, float spd = 1000.0f) {
        ZRCardData* card = cards[slot].get();
        MakeCard(card, 1000, 300, spd);
        card->magic_no = magic;
        card->card_img = "card" + std::to_string(slot);
        card->ResetActiveHP();
        return AddAlly(slot, card);
    }
    // Returns null if the battle is refused. The step after adding lets the list settle before a
    // test reads or taps it.
    MagicListLayer* Open() {
        MagicListLayer* list = MagicListLayer::Create(battle);
        if (list)
            battle->addChild(list, 20);
        w.step();
        return list;
    }
    // True while the node hangs somewhere under the battle. The caller must hold a reference if
    // the node may have been removed.
    bool Has(gx::Node* node) {
        for (gx::Node* n = node; n; n = n->getParent())
            if (n == battle)
                return true;
        return false;
    }

    // These hold the card data for the whole test, so units can go and be rebuilt on the same
    // card.
    Held<BossData_v4> bossCard;
    Held<ZRCardData> cards[6];
    BattleUnitBoss* boss = nullptr;
};

TEST_F(MagicList, ShowsOneRowPerPartyCardWithItsMagicAndCost) {
    Magic(9001, "DBESE", "DEWAT", 7);
    ASSERT_NE(Ally(0, 9001), nullptr);
    ASSERT_NE(Ally(3, 9001), nullptr);
    ASSERT_NE(Ally(4, 0), nullptr);
    // Slots 0, 3 and 4 are filled, with gaps between them, and slot 4 has no magic: a row belongs
    // to a unit, not to a magic.
    MagicListLayer* list = Open();
    ASSERT_NE(list, nullptr);
    for (int slot = 0; slot < 6; ++slot) {
        SCOPED_TRACE(slot);
        const bool unit = slot == 0 || slot == 3 || slot == 4;
        EXPECT_EQ(list->GetCastButton(slot) != nullptr, unit);
        if (unit) {
            // The row's place follows the slot and not the order of the rows: slot 0 is at 362,
            // slot 3 at 362 - 396 = -34, and the empty slots leave their space open.
            EXPECT_EQ(list->GetCastButton(slot)->getParent()->getPosition(),
                      gx::Point(0, 362.0f - 132 * slot));
        }
    }
    EXPECT_EQ(list->GetMagic(3).magic_no, 9001);
    EXPECT_EQ(list->GetMagic(3).magic_moral, 7);
    int costs = 0;
    // Each match adds 1 to the count. The card in slot 4 has a row but must show no cost, so two
    // is right for three rows.
    for (gx::Label* label : zrtest::findNodes<gx::Label>(list))
        costs += label->getString() == "X 7";
    EXPECT_EQ(costs, 2) << "the two cards with a magic";
    EXPECT_EQ(MagicListLayer::Create(ZRBattleLayer::create()), nullptr) << "only over a boss battle";
}

TEST_F(MagicList, TheCaptionSaysWhetherAndWhyACardCanCast) {
    Magic(9001, "DBESE", "DEWAT", 6);
    // Every row but the first breaks one condition and leaves the others satisfied, so the caption
    // can only come from that one. With a cost of 6, a morale of 6 is still enough and 5 is not.
    struct Row {
        const char* what;
        std::function<void(BattleUnitAlly*)> set;
        int morale;
        bool targets;
        int caption;
        bool enabled;
    } rows[] = {
        {"ready", [](BattleUnitAlly*) {}, 6, true, MagicListLayer::kCastText, true},
        {"morale 5 for a cost of 6", [](BattleUnitAlly*) {}, 5, true, MagicListLayer::kNoMoraleText, false},
        {"no target", [](BattleUnitAlly*) {}, 20, false, MagicListLayer::kNoTargetText, false},
        {"rear row", [](BattleUnitAlly* u) { u->MoveToLowerPosition(true); }, 20, true,
         MagicListLayer::kCannotText, false},
        {"silenced", [](BattleUnitAlly* u) { u->GetStatus()->setStatus(MAGICTYPE_CCSLC); }, 20, true,
         MagicListLayer::kCannotText, false},
        {"down", [](BattleUnitAlly* u) { u->ReduceHP(100000); }, 20, true, MagicListLayer::kDownText, false},
    };
    for (auto& r : rows) {
        SCOPED_TRACE(r.what);
        BattleUnitAlly* u = Ally(2, 9001);
        ASSERT_NE(u, nullptr);
        // The unit's state, the morale and the targets are all set before the list opens, so the
        // captions are right from the first look.
        r.set(u);
        g_StoryBattleData.m_nMoral = r.morale;
        battle->allyTargets = r.targets;
        MagicListLayer* list = Open();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetCaptionText(2), r.caption);
        ASSERT_NE(list->GetCaption(2), nullptr);
        // The shown string is compared as well as the text number, so the number cannot be right
        // while the label says something else.
        EXPECT_EQ(list->GetCaption(2)->getString(), ZRUI::DisplayText(r.caption));
        EXPECT_EQ(list->GetCastButton(2)->isEnabled(), r.enabled);
        // A disabled row casts nothing when tapped.
        gx::RefGuard keep(list);
        zrtest::tapNode(list->GetCastButton(2));
        w.step();
        auto pickers = zrtest::findNodes<MagicTargetBossSelectLayer>(battle);
        // The magic is a DBESE one, so a cast that goes through shows up as one boss picker, and
        // the list makes way for it.
        EXPECT_EQ(pickers.size(), r.enabled ? 1u : 0u);
        EXPECT_EQ(Has(list), !r.enabled);
        // A row leaves either a picker or the list behind. Both go, the battle is resumed because
        // opening the list paused it, and the slot is cleared so that it does not point at the
        // removed unit.
        for (auto* p : pickers)
            p->removeFromParent();
        list->removeFromParent();
        u->removeFromParent();
        battle->allies[2] = nullptr;
        battle->ResumeBattle();
        battle->allyTargets = true;
        w.step();
    }
}

TEST_F(MagicList, CastingOpensThePickerTheTargetCodeAsksForOrPlaysTheCutIn) {
    // Neither flag set means that the magic needs no aiming, and the cut-in is expected in place
    // of a picker.
    struct Row {
        const char* target;
        bool ally, boss;
    } rows[] = {
        {"DBASE", true, false}, {"DBAST", true, false},  {"DBESE", false, true},
        {"DBEST", false, true}, {"DBPLA", false, false}, {"DBEAO", false, false},
    };
    // Every row gets a magic number of its own, from 9101 up, so a row cannot pick up the target
    // code of the one before.
    int no = 9100;
    for (auto& r : rows) {
        SCOPED_TRACE(r.target);
        Magic(++no, r.target, "DEWAT", 3);
        // The battle records casts and cut-ins in these lists; they are emptied so that the counts
        // below belong to this row alone.
        battle->allyCasts.clear();
        battle->cutIns.clear();
        ASSERT_NE(Ally(1, no), nullptr);
        // The number of resumes runs on across the rows, so only the difference of one is checked.
        const int resumes = battle->resumes;
        MagicListLayer* list = Open();
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(battle->paused) << "opening the list pauses the battle";
        gx::RefGuard keep(list);
        zrtest::tapNode(list->GetCastButton(1));
        w.step();
        auto allyPickers = zrtest::findNodes<MagicTargetAllySelectLayer>(battle);
        auto bossPickers = zrtest::findNodes<MagicTargetBossSelectLayer>(battle);
        EXPECT_EQ(allyPickers.size(), r.ally ? 1u : 0u);
        EXPECT_EQ(bossPickers.size(), r.boss ? 1u : 0u);
        if (r.ally || r.boss) {
            // The two picker classes meet in gx::Layer, so the shared checks need a single
            // pointer; only the one that was opened is read.
            gx::Layer* picker = r.ally ? static_cast<gx::Layer*>(allyPickers[0]) : bossPickers[0];
            gx::RefGuard keepPicker(picker);
            EXPECT_EQ(picker->getParent(), battle);
            EXPECT_EQ(picker->getZOrder(), MagicListLayer::kPickerZ);
            EXPECT_EQ(r.ally ? allyPickers[0]->GetSpellerIndex() : bossPickers[0]->GetSpellerIndex(), 1);
            EXPECT_FALSE(battle->paused) << "the battle runs while the player aims";
            EXPECT_EQ(battle->resumes, resumes + 1);
            EXPECT_FALSE(Has(list));
            EXPECT_TRUE(battle->cutIns.empty());
            // The pick casts at the unit touched; the battle spreads a
            // three-target magic from there.
            zrtest::tapNode(r.ally ? battle->allies[1]->GetCardSprite() : boss->GetCardSprite());
            w.step();
            // In the record, a is the caster's slot and b the target's. Both are 1 here: the ally
            // row touches the caster's own card, and the boss stands in slot 1.
            ASSERT_EQ(battle->allyCasts.size(), 1u);
            EXPECT_EQ(battle->allyCasts[0].a, 1);
            EXPECT_EQ(battle->allyCasts[0].b, 1);
            EXPECT_EQ(picker->getParent(), nullptr);
        } else {
            // The cut-in plays over the hidden list; its end casts.
            ASSERT_EQ(battle->cutIns.size(), 1u);
            EXPECT_EQ(battle->cutIns[0], "card1:" + std::to_string(no));
            EXPECT_FALSE(list->isVisible());
            EXPECT_TRUE(battle->allyCasts.empty());
            // The hidden list still exists and its button can still be tapped, so the list itself
            // has to refuse a second cast.
            zrtest::tapNode(list->GetCastButton(1));
            w.step();
            EXPECT_EQ(battle->cutIns.size(), 1u) << "no second cast while the cut-in plays";
            // The cut-in does not end by itself here. Finishing it by hand lets the test show that
            // nothing is cast before its end and that the cast follows directly, with target 0 as
            // nobody was picked.
            ASSERT_TRUE(battle->FinishCutIn());
            ASSERT_EQ(battle->allyCasts.size(), 1u);
            EXPECT_EQ(battle->allyCasts[0].a, 1);
            EXPECT_EQ(battle->allyCasts[0].b, 0);
            EXPECT_FALSE(battle->paused);
            EXPECT_FALSE(Has(list));
        }
        // The slot is emptied together with the unit, so the next row can place its own ally
        // there.
        battle->allies[1]->removeFromParent();
        battle->allies[1] = nullptr;
        w.step();
    }
}

TEST_F(MagicList, CloseResumesTheBattleAndCastsNothing) {
    Magic(9001, "DBESE", "DEWAT", 3);
    // It attacks every half second while the battle runs.
    BattleUnitAlly* u = Ally(0, 9001, 0.5f);
    ASSERT_NE(u, nullptr);
    MagicListLayer* list = Open();
    ASSERT_NE(list, nullptr);
    // Paused: the unit's attack clock stands still, and a drag on it does not reach it.
    const float timer = u->GetAttackTimer();
    const int bossHP = bossCard->battle_hp;
    // Two seconds would be four attacks at half a second each, so a battle that was not paused
    // would show in both the clock and the boss's HP.
    w.advance(2);
    EXPECT_EQ(u->GetAttackTimer(), timer);
    EXPECT_EQ(bossCard->battle_hp, bossHP);
    // Pressing on the unit would normally start a drag; the list lies above it and must take the
    // touch first.
    zrtest::touchDown(u->getPosition());
    EXPECT_FALSE(u->IsDragging()) << "the list takes every touch";
    zrtest::touchUp(u->getPosition());

    gx::RefGuard keep(list);
    zrtest::tapNode(list->GetCloseButton());
    w.step();
    EXPECT_FALSE(battle->paused);
    EXPECT_FALSE(Has(list));
    EXPECT_TRUE(battle->allyCasts.empty());
    EXPECT_TRUE(zrtest::findNodes<MagicTargetBossSelectLayer>(battle).empty());
    // The same two seconds as before, now with the battle running, show that the standstill came
    // from the pause and not from a unit that cannot attack.
    w.advance(2);
    EXPECT_LT(bossCard->battle_hp, bossHP) << "the battle goes on";
}

TEST_F(MagicList, TheAllyPickerCastsAtTheFirstLivingCardTouched) {
    for (int slot : {0, 1, 2})
        ASSERT_NE(Ally(slot, 0), nullptr);
    // The fallen card stays in its slot and can still be touched, so the picker has to check for
    // life and not just for a unit.
    battle->allies[2]->ReduceHP(100000);
    ASSERT_FALSE(battle->allies[2]->isAlive());
    struct {
        const char* what;
        int touched; // -1 empty ground
        int cast;    // -1 none
    } rows[] = {{"empty ground", -1, -1}, {"a fallen card", 2, -1}, {"a living card", 1, 1}};
    // Each row uses a new picker, because a successful pick takes the picker away.
    for (auto& r : rows) {
        SCOPED_TRACE(r.what);
        battle->allyCasts.clear();
        MagicTargetAllySelectLayer* picker = MagicTargetAllySelectLayer::create();
        ASSERT_NE(picker, nullptr);
        gx::RefGuard keep(picker);
        battle->addChild(picker, 10);
        picker->SetSpellerIndex(0);
        // Marks the caster as busy, as it would be while the player aims, so that the cast can be
        // seen to clear the mark.
        battle->allies[0]->setMagicCasting(true);
        w.step();
        const gx::Point at = r.touched < 0 ? gx::Point(600, 900)
                                           : zrtest::nodeCentre(battle->allies[r.touched]->GetCardSprite());
        zrtest::touchDown(at);
        // On empty ground there is no touched unit, so slot 0 stands in for the check.
        EXPECT_FALSE(battle->allies[r.touched < 0 ? 0 : r.touched]->IsDragging())
            << "the picker takes the touch";
        zrtest::touchUp(at);
        w.step();
        // A miss is no cancel: the picker stays visible and in place so that the player can try
        // again. The row then removes it by hand.
        if (r.cast < 0) {
            EXPECT_TRUE(battle->allyCasts.empty());
            EXPECT_TRUE(picker->isVisible());
            EXPECT_EQ(picker->getParent(), battle);
            picker->removeFromParent();
            continue;
        }
        ASSERT_EQ(battle->allyCasts.size(), 1u);
        EXPECT_EQ(battle->allyCasts[0].a, 0);
        EXPECT_EQ(battle->allyCasts[0].b, r.cast);
        EXPECT_FALSE(battle->allies[0]->getMagicCasting());
        EXPECT_FALSE(battle->paused);
        EXPECT_EQ(picker->getParent(), nullptr);
    }
}

TEST_F(MagicList, TheBossPickerMarksLivingEnemiesAndCastsAtTheOneTouched) {
    // Slot 0 gets a boss that falls, slot 1 has the living one and slot 2 stays empty, which
    // covers the three states a marker can be in.
    Held<BossData_v4> leftCard;
    MakeCard(leftCard.get(), 1000, 100, 1000.0f);
    BattleUnitBoss* left = AddBoss(0, leftCard.get());
    ASSERT_NE(left, nullptr);
    ASSERT_NE(Ally(3, 0), nullptr);
    left->ReduceHP(100000);
    ASSERT_FALSE(left->isAlive());
    w.step();

    MagicTargetBossSelectLayer* picker = MagicTargetBossSelectLayer::create();
    ASSERT_NE(picker, nullptr);
    gx::RefGuard keep(picker);
    battle->addChild(picker, 10);
    picker->SetSpellerIndex(3);
    w.step();
    EXPECT_EQ(picker->GetMarker(2), nullptr) << "no unit there";
    // A fallen enemy still has a marker, only hidden, while an empty slot has none at all. Code
    // that reads a marker must therefore allow for null.
    ASSERT_NE(picker->GetMarker(0), nullptr);
    ASSERT_NE(picker->GetMarker(1), nullptr);
    EXPECT_FALSE(picker->GetMarker(0)->isVisible()) << "fallen";
    EXPECT_TRUE(picker->GetMarker(1)->isVisible());
    // The marker and the boss sit under different parents, so their places can only be compared in
    // world space.
    EXPECT_EQ(picker->convertToWorldSpace(picker->GetMarker(1)->getPosition()),
              battle->convertToWorldSpace(boss->getPosition()));

    // The fallen boss does nothing; the living one takes the magic.
    zrtest::tapNode(left->GetCardSprite());
    w.step();
    EXPECT_TRUE(battle->allyCasts.empty());
    zrtest::tapNode(boss->GetCardSprite());
    w.step();
    ASSERT_EQ(battle->allyCasts.size(), 1u);
    EXPECT_EQ(battle->allyCasts[0].a, 3);
    EXPECT_EQ(battle->allyCasts[0].b, 1);
    EXPECT_EQ(picker->getParent(), nullptr);
}

// The marker is visible at first and must follow the enemy's state while the picker is up, not
// just the state at its opening.
TEST_F(MagicList, AMarkerGoesWhenItsEnemyFallsWhileThePlayerAims) {
    MagicTargetBossSelectLayer* picker = MagicTargetBossSelectLayer::create();
    ASSERT_NE(picker, nullptr);
    battle->addChild(picker, 10);
    picker->SetSpellerIndex(0);
    w.step();
    ASSERT_TRUE(picker->GetMarker(1)->isVisible());
    // A hundred times the boss's 100000 HP, so it falls whatever its defence takes off.
    boss->ReduceHP(10000000);
    w.step();
    EXPECT_FALSE(picker->GetMarker(1)->isVisible());
}

TEST_F(MagicList, APickerTakenOffBeforeItsCastRunsCastsNothing) {
    ASSERT_NE(Ally(0, 0), nullptr);
    MagicTargetAllySelectLayer* picker = MagicTargetAllySelectLayer::create();
    ASSERT_NE(picker, nullptr);
    // Added under the tag the battle uses for its picker, because the removal below goes by that
    // tag.
    battle->addChild(picker, 10, ZRBattleLayer::kTargetPickerTag);
    picker->SetSpellerIndex(0);
    // Sets caster and target directly and starts the cast without a touch, which stops the test
    // between the pick and the cast.
    picker->SetTargetIndex(0);
    picker->RunMagicStartEffect();
    // The pause and the hiding happen at once, while the cast itself waits for a later pass. That
    // gap is what this test is about.
    EXPECT_TRUE(battle->paused);
    EXPECT_FALSE(picker->isVisible());
    // The battle takes the picker away (its caster fell) before the next pass.
    battle->removeChildByTag(ZRBattleLayer::kTargetPickerTag);
    // The pass in which the cast would have run. The picker may be freed by now, so only the
    // battle's record is read.
    w.step();
    EXPECT_TRUE(battle->allyCasts.empty());
}

} // namespace
