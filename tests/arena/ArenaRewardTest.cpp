// The arena's reward naming and icons, and the rows of the ranking rewards
// and the missions, new and reused.

#include "ArenaLobbyWorld.h"

#include "ZRUTIL.h"
#include "arena/ST_ArenaMissionReward.h"
#include "arena/ST_ArenaReward.h"
#include "arena/ZRArenaMissionRewardTableViewCell.h"
#include "arena/ZRArenaRewardTableViewCell.h"

#include "gx/core/RefVector.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"

#include <gtest/gtest.h>

using namespace zrtest;

namespace {

using ArenaRewards = ArenaLobbyWorld;

// Expected paths are built with the same GetResDir call that resolves resources, so the tables
// below fix the folder number and the file name but not where the folder lies.
std::string Gift(const char* name) {
    return ZRUTIL::GetResDir(4, name);
}
std::string Common(const char* name) {
    return ZRUTIL::GetResDir(11, name);
}

} // namespace

TEST_F(ArenaRewards, EachKindHasItsNameFromTheTextsFilledNotFormatted) {
    // For kinds 1 to 5 the value is the amount and leads the name, and the count is not shown. For
    // 7 and 8 the value picks the text and the count follows as x3 or x2. The last value is only
    // 647 below the largest int, so adding a text base larger than that would overflow.
    const struct {
        int kind, value, count;
        const char* name;
    } cases[] = {
        {1, 500, 1, "500 Gold"},
        {2, 20000, 1, "20000 Silver"},
        {3, 2, 1, "2 Scout Tickets"},
        {4, 7, 1, "7 Union Points"},
        {5, 3, 1, "3 Seal"},
        {7, 5, 3, "BP Potion x3"},
        {7, 1, 2, "Small AP Potion x2"},
        {8, 1, 2, "Scout ticket x2"},
        {8, 2, 1, "Premium scout ticket x1"},
        {6, 5, 1, ""}, // no text 10005: no name, not the fallback text
        {0, 5, 1, ""},
        {9, 5, 1, ""},
        {8, 2147483000, 1, ""}, // past the text ids
    };
    for (const auto& c : cases)
        EXPECT_EQ(ST_ArenaReward::RewardName(c.kind, c.value, c.count), c.name) << c.kind << " " << c.value;
    // The mission rewards name theirs the same way.
    gx::RefVector<ST_ArenaMissionReward> keep;
    // The arguments are level, kind, value, count and received: level 4 gets three of kind 7,
    // value 5.
    auto* mission = new ST_ArenaMissionReward(4, 7, 5, 3, false);
    keep.pushBack(mission);
    EXPECT_EQ(mission->getRewardName(), "BP Potion x3");
}

TEST_F(ArenaRewards, EachKindHasItsLargeAndSmallIcon) {
    // Kinds 1 to 5 have fixed pictures. For kind 6 the value is part of the card's name, 1001
    // giving card11001. For kind 7 the number is 18 plus the value: 1 gives 019 and 6 gives 024,
    // while 7 has no picture and gives an empty name.
    const struct {
        int kind, value;
        std::string large, small;
    } cases[] = {
        {1, 5, Gift("icon_gift_03"), ZRUTIL::GetResDir(6, "gold_001")},
        {2, 5, Gift("icon_gift_02"), ZRUTIL::GetResDir(6, "silver_005")},
        {3, 5, Gift("icon_gift_01"), Common("ticket")},
        {4, 5, Gift("icon_gift_04"), Common("union_pt")},
        {5, 5, Gift("icon_gift_05"), Common("icon_077")},
        {6, 1001, ZRUTIL::GetResDir(2, "card11001"), ZRUTIL::GetResDir(2, "card11001")},
        {7, 1, Common("nicon_019"), Common("nicon_019")},
        {7, 6, Common("nicon_024"), Common("nicon_024")},
        {7, 7, "", ""},
        {8, 4521, Gift("icon_gift_000"), Gift("icon_gift_000")},
        {8, 4522, Gift("icon_gift_00"), Gift("icon_gift_00")},
        {0, 1, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ST_ArenaReward::GetRewardFileName_01(c.kind, c.value), c.large) << c.kind << " " << c.value;
        EXPECT_EQ(ST_ArenaReward::GetRewardFileName_02(c.kind, c.value), c.small) << c.kind << " " << c.value;
    }
}

TEST_F(ArenaRewards, ARowShowsItsRanksAndAReusedRowLooksLikeANewOne) {
    gx::RefVector<ST_ArenaReward> keep;
    // The arguments are the percentage flag, then kind, value and count of the first and of the
    // second reward, then the first and the last rank. Kind 0 stands for no second reward, as in
    // the range.
    auto* single = new ST_ArenaReward(false, 1, 500, 1, 2, 100000, 1, 1, 1);
    auto* range = new ST_ArenaReward(false, 1, 300, 1, 0, 0, 0, 4, 10);
    auto* share = new ST_ArenaReward(true, 2, 20000, 1, 7, 4, 1, 0, 10);
    for (ST_ArenaReward* r : {single, range, share})
        keep.pushBack(r);
    // Start and end are both 1 here, so a single number is shown and not 1-1. The percentage row
    // further down shows only its end, 10, and leaves its start of 0 out.
    EXPECT_EQ(single->RankText(), " 1 ");
    EXPECT_EQ(range->RankText(), " 4-10 ") << "text 1638 filled with the start and the end";
    EXPECT_EQ(share->RankText(), " 10 ");

    const gx::Size size(608, 124);
    auto* fresh = new ZRArenaRewardTableViewCell(0, size, share);
    // The guard takes a reference of its own and the release below gives up the one from new, so
    // the guard alone holds the cell and frees it when the test ends, even after a failed check.
    gx::RefGuard holdFresh(fresh);
    fresh->release();
    auto* reused = new ZRArenaRewardTableViewCell(0, size, range);
    gx::RefGuard holdReused(reused);
    reused->release();
    EXPECT_EQ(reused->GetRankSuffix()->getString(), " place ");
    EXPECT_FALSE(reused->GetIcon2()->isVisible()) << "no second reward, no small icon";
    // The cell goes from places to a percentage and from one reward to two, so the suffix, the
    // label and the hidden icon all have to change.
    reused->SetData(1, share);
    for (ZRArenaRewardTableViewCell* cell : {fresh, reused}) {
        gx::Label* suffix = cell->GetRankSuffix();
        EXPECT_EQ(suffix->getString(), " % or better ");
        EXPECT_EQ(suffix->getColor(), gx::Color3B::white()) << "the same colour in a new and a reused row";
        // The suffix is placed by the width of the number before it. The reused cell showed 4-10
        // earlier and now shows 10, so SetData has to place the suffix again.
        EXPECT_FLOAT_EQ(suffix->getPositionX(), cell->GetRankLabel()->getPositionX() +
                                                    cell->GetRankLabel()->getContentSize().width -
                                                    ZRArenaRewardTableViewCell::kSuffixOverlap);
        EXPECT_EQ(cell->GetName1()->getString(), " 20000 Silver ");
        EXPECT_EQ(cell->GetName2()->getString(), " Small BP Potion x1 ");
        EXPECT_TRUE(cell->GetIcon2()->isVisible());
    }
    // Back again from a percentage to a place: the suffix must not stay behind from the row
    // before.
    reused->SetData(2, single);
    EXPECT_EQ(reused->GetRankSuffix()->getString(), " place ");
    EXPECT_EQ(reused->GetRankLabel()->getString(), " 1 ");
}

TEST_F(ArenaRewards, AMissionRowShowsItsLevelAndTheReceivedMarkNewOrReused) {
    gx::RefVector<ST_ArenaMissionReward> keep;
    // Level 3 with 20000 of kind 2, already received; the other is level 12 with two of kind 8,
    // still open.
    auto* got = new ST_ArenaMissionReward(3, 2, 20000, 1, true);
    auto* open = new ST_ArenaMissionReward(12, 8, 2, 2, false);
    keep.pushBack(got);
    keep.pushBack(open);
    auto* cell = new ZRArenaMissionRewardTableViewCell(0, gx::Size(600, 120), got);
    gx::RefGuard hold(cell);
    cell->release();
    EXPECT_EQ(cell->GetLevelLabel()->getString(), " Mission LV.  3 ");
    EXPECT_EQ(cell->GetNameLabel()->getString(), " 20000 Silver ");
    EXPECT_TRUE(cell->GetReceivedMark()->isVisible());
    EXPECT_TRUE(cell->GetPicture()->isVisible());
    cell->SetData(1, open);
    EXPECT_EQ(cell->GetLevelLabel()->getString(), " Mission LV.  12 ") << "reused rows read the same";
    EXPECT_EQ(cell->GetNameLabel()->getString(), " Premium scout ticket x2 ");
    // The cell showed the mark for the row before, so SetData has to hide it and not just leave it
    // alone.
    EXPECT_FALSE(cell->GetReceivedMark()->isVisible());
    // Value 2 of kind 8 gets the same picture as value 4521 does in the icon table above.
    EXPECT_EQ(ZRArenaMissionRewardTableViewCell::GetRewardImgName(open), Gift("icon_gift_000"));
}
