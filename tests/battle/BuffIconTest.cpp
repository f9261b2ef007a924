// The icons of a buff: which pictures each kind shows, where the unit lays
// them out (status column on the right, stat column on the left, further
// columns opening to the right), and how they come in.

#include "BattleUnitFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using zrtest::CardRef;
using zrtest::Magic;
using zrtest::StatMagic;
using zrtest::TestUnit;
using zrtest::UnitWorld;

using Files = std::vector<std::string>;

// Builds the full picture path, so Boss("cc_prl.png") gives "p_battle/boss/cc_prl.png".
std::string Boss(const char* name) {
    return std::string("p_battle/boss/") + name;
}

class Icons : public UnitWorld {};

// Builds the icons directly with BuffIcon::Create, without a cast, and compares the status and
// stat file lists separately, so a picture in the wrong list fails too.
TEST_F(Icons, EachKindShowsItsPictures) {
    // Up or down is judged per stat, not by the effect code: in "all three" a DEBUF with INT*0.9
    // still shows debuff_int.png. Speed runs the other way from attack: SPD*2 gives the debuff
    // picture and SPD-0.5 the buff one.
    struct {
        const char* what;
        MAGIC_DATA magic;
        Files status, stat;
    } cases[] = {
        {"zombie", Magic(980, "CSZMB", "3"), {Boss("cs_zmb.png")}, {}},
        {"paralysis", Magic(981, "CCPRL", "3"), {Boss("cc_prl.png")}, {}},
        {"knock-back", Magic(982, "CCKNB", "3"), {Boss("cc_knb.png")}, {}},
        {"fire over time", Magic(983, "DTFIR", "3", "INT*1"), {Boss("dt_m_fir.png")}, {}},
        {"poison over time", Magic(984, "DTPSN", "3", "INT*1"), {Boss("dt_m_psn.png")}, {}},
        {"wound", Magic(985, "DTLAN", "3", "INT*1"), {Boss("dt_p_bld.png")}, {}},
        {"heal over time", Magic(986, "DTHEL", "3", "", "INT*1"), {Boss("buff_int.png")}, {}},
        {"attack up", StatMagic(987, "DEBUF", "3", "ATK*1.2", "", ""), {}, {Boss("buff_atk.png")}},
        {"attack down", StatMagic(988, "DEDBF", "3", "ATK*0.8", "", ""), {}, {Boss("debuff_atk.png")}},
        {"slower", StatMagic(989, "DEDBF", "3", "", "", "SPD*2"), {}, {Boss("debuff_spd.png")}},
        {"faster", StatMagic(990, "DEBUF", "3", "", "", "SPD-0.5"), {}, {Boss("buff_spd.png")}},
        {"all three",
         StatMagic(991, "DEBUF", "3", "ATK+5", "INT*0.9", "SPD-1"),
         {},
         {Boss("buff_atk.png"), Boss("debuff_int.png"), Boss("buff_spd.png")}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        BuffIcon* icons = BuffIcon::Create(&c.magic, unit);
        ASSERT_NE(icons, nullptr);
        EXPECT_EQ(icons->GetStatusIconFiles(), c.status);
        EXPECT_EQ(icons->GetStatIconFiles(), c.stat);
        // The count covers stat icons only; a pure status buff such as "zombie" reports 0 although
        // it shows a picture.
        EXPECT_EQ(icons->GetIconCount(), static_cast<int>(c.stat.size()));
        for (gx::Sprite* s : icons->GetStatIcons())
            EXPECT_EQ(s->getParent(), unit->GetCardNode());
        // All cases share one unit, so each takes its icons off before the next is built.
        icons->Remove();
    }
    EXPECT_EQ(BuffIcon::Create(nullptr, unit), nullptr);
}

// Reads the icon right after the cast, with no time advanced, to catch its start state: faint and
// more than four times its size. A quarter second later it must be fully opaque at scale 1.
TEST_F(Icons, IconsGrowAndFadeIn) {
    Cast(Magic(992, "CCSLC", "5"), caster.get(), 0);
    gx::Sprite* icon = Buff(992)->GetIcons()->GetStatusIcons()[0];
    EXPECT_LT(icon->getOpacity(), 80);
    EXPECT_GT(icon->getScale(), 4.0f);
    w.advance(0.25f);
    EXPECT_EQ(icon->getOpacity(), 255);
    EXPECT_FLOAT_EQ(icon->getScale(), 1.0f);
}

TEST_F(Icons, AStatBuffPlaysItsStartOnceAndDropsIt) {
    Cast(StatMagic(993, "DEBUF", "5", "ATK*1.1", "", ""), caster.get(), 0);
    gx::Sprite* icon = Buff(993)->GetIcons()->GetStatIcons()[0];
    // The start effect is a child of the stat icon, so the child count shows whether it is still
    // there.
    ASSERT_EQ(icon->getChildrenCount(), 1u);
    EXPECT_EQ(icon->getChildren()[0]->getPosition(), gx::Point(12, 12));
    // Adds up to 0.8 seconds. The 6.0f keeps the division in floating point; 6 / 12 in integers
    // would be 0 and cut the wait to 0.3.
    w.advance(0.2f + 6.0f / 12 + 0.1f);
    EXPECT_EQ(icon->getChildrenCount(), 0u);
}

struct Place {
    float x, y;
};

// Keeps the order of the icons, so index 0 is the first icon of the buff.
std::vector<Place> Places(const std::vector<gx::Sprite*>& icons) {
    std::vector<Place> out;
    for (gx::Sprite* s : icons)
        out.push_back({s->getPositionX(), s->getPositionY()});
    return out;
}

// Status buffs take one place each in the right column, stat buffs as many
// places in the left column as they have icons.
TEST_F(Icons, TheUnitLaysThemOutInColumns) {
    // The expected geometry per unit type. The step serves both ways: down between places in a
    // column and right between status columns.
    struct {
        UnitType type;
        int perColumn;
        float step, top, statX, statusX;
    } layouts[] = {
        {UnitType_Ally, 9, 25, 108, -37, 35},
        {UnitType_Boss, 10, 27, 148, -98, 100},
    };
    for (auto& l : layouts) {
        SCOPED_TRACE(l.type);
        CardRef card;
        TestUnit* u = TestUnit::create(card.get(), layer, l.type);
        layer->addChild(u);
        // Two stat buffs (2 icons and 1), then perColumn + 1 statuses.
        Cast(StatMagic(1000, "DEBUF", "30", "ATK*1.1", "INT*1.1", ""), caster.get(), 0, u);
        Cast(StatMagic(1001, "DEDBF", "30", "", "", "SPD*1.1"), caster.get(), 0, u);
        // Runs to perColumn inclusive, one status more than a column holds, so the last one has to
        // open a second column.
        for (int i = 0; i <= l.perColumn; ++i)
            Cast(Magic(1100 + i, i % 2 ? "CCBLD" : "CSZMB", "30"), caster.get(), 0, u);
        // Buffs are indexed in cast order: 0 and 1 are the stat buffs, the statuses start at 2.
        const auto& buffs = u->GetBuffs();
        auto first = Places(buffs[0]->GetIcons()->GetStatIcons());
        auto second = Places(buffs[1]->GetIcons()->GetStatIcons());
        ASSERT_EQ(first.size(), 2u);
        ASSERT_EQ(second.size(), 1u);
        EXPECT_FLOAT_EQ(first[0].x, l.statX);
        EXPECT_FLOAT_EQ(first[0].y, l.top);
        EXPECT_FLOAT_EQ(first[1].y, l.top - l.step);
        // The first buff's two icons fill places 0 and 1, so the second buff starts at place 2:
        // 108 - 50 = 58 for an ally.
        EXPECT_FLOAT_EQ(second[0].y, l.top - 2 * l.step);
        for (int i = 0; i <= l.perColumn; ++i) {
            SCOPED_TRACE(i);
            auto p = Places(buffs[2 + i]->GetIcons()->GetStatusIcons());
            ASSERT_EQ(p.size(), 1u);
            // Integer division picks the column and the remainder the row. For an ally, i = 8
            // gives (35, -92), the foot of the first column, and i = 9 gives (60, 108), the top of
            // the second.
            float x = l.statusX + (i / l.perColumn) * l.step;
            float y = l.top - (i % l.perColumn) * l.step;
            EXPECT_FLOAT_EQ(p[0].x, x);
            EXPECT_FLOAT_EQ(p[0].y, y);
        }
        // A gap closes up when a buff goes.
        u->RemoveBuff(buffs[2]);
        u->ApplyBuffs();
        // Index 2 now holds the former second status, which has moved up one step, from 83 to 108
        // for an ally.
        EXPECT_FLOAT_EQ(Places(u->GetBuffs()[2]->GetIcons()->GetStatusIcons())[0].y, l.top);
        u->removeFromParent();
    }
}

} // namespace
