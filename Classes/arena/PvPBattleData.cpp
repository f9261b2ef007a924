/*
 * Copies a robbery's start reply into plain fields. Read takes the counters, runs ReadSide for
 * "user1" and "user2", whose prefix makes the keys, and compares the two results last, since both
 * sides must be in before the verdict.
 */
#include "arena/PvPBattleData.h"

#include "data/ZRReply.h"

#include "gx/core/Log.h"

namespace {

void ReadSide(const ZRReply& reply, const char* prefix, PvPBattleData::Side& side) {
    const std::string p(prefix);
    // Starts from a blank side, so the cards and leader of an earlier read cannot linger.
    side = PvPBattleData::Side();
    side.result = reply.Int((p + "_result").c_str());
    side.leader_sq = reply.Int((p + "_leader_mc_sq").c_str());
    side.drop_silver = static_cast<int>(reply.Clamped((p + "_dropsilver").c_str(), 0, 0x7fffffff, 0));
    const std::string key = p + "_data";
    const ZRReply::Rows rows = reply.List(key.c_str());
    if (rows.Count() > PvPBattleData::kCards)
        gx::log("PvPBattleData: %s has %zu cards, showing %d", key.c_str(), rows.Count(),
                PvPBattleData::kCards);
    const ZRReply::Rows cards = rows.First(PvPBattleData::kCards);
    for (size_t i = 0; i < cards.Count(); ++i) {
        const ZRReply row = cards.At(i);
        PvPCard& card = side.cards[i];
        card.mc_sq = row.Int("mc_sq");
        card.card_img = row.Text("card_img");
        card.awk_grade = row.Text("awk_grade");
        card.magic_yn = row.Text("magic_yn");
        // The test above 0 keeps a blank slot from matching a leader sq of 0. With no match the
        // index stays 0, which is still a slot of the array.
        if (card.mc_sq > 0 && card.mc_sq == side.leader_sq)
            side.leader_index = static_cast<int>(i);
    }
    side.card_count = static_cast<int>(cards.Count());
}

} // namespace

void PvPBattleData::Read(const ZRReply& reply) {
    pvp_atk_win = reply.Int("pvp_atk_win");
    pvp_atk_lose = reply.Int("pvp_atk_lose");
    pvp_def_win = reply.Int("pvp_def_win");
    pvp_def_lose = reply.Int("pvp_def_lose");
    new_trea_sq = reply.Int("new_trea_sq");
    ReadSide(reply, "user1", player);
    ReadSide(reply, "user2", enemy);
    win = player.result >= enemy.result;
}
