#pragma once
// The record of one silver or treasure-piece robbery: the kind, the
// opponent it was fought against, the server's verdict and both sides'
// cards as the start reply gives them (Read). Each side holds at most five
// cards, in reply order; a slot whose sq is not above 0 stays empty, and
// entries past the fifth are dropped (logged). The leader index is the
// last slot whose sq is the side's leader sq, 0 when none is.
//
// A plain value embedded in its PvPScene, which owns it; the versus layer
// and the result layer hold pointers to it and never outlive the scene.
// Main thread.

#include "arena/BattleUser.h"
#include "arena/PvPCard.h"

class ZRReply;

struct PvPBattleData {
    static constexpr int kCards = 5;
    enum Kind : int { kSilver = 0, kTreasure = 1 };

    struct Side {
        int result = 0;
        int leader_sq = 0;
        int leader_index = 0;
        // Entries read (0..5); slots below it whose sq is not above 0 are empty.
        int card_count = 0;
        int drop_silver = 0;
        PvPCard cards[kCards];

        const PvPCard& Leader() const { return cards[leader_index]; }
    };

    // Fills the verdict, the record counters and both sides from a start
    // reply whose "result" is 1. The opponent, kind and item are the
    // caller's.
    void Read(const ZRReply& reply);

    int kind = kSilver;
    // The player won: their result is at least the opponent's (a tie wins).
    bool win = false;
    int item_sq = 0;
    BattleUser opponent;
    int pvp_atk_win = 0;
    int pvp_atk_lose = 0;
    int pvp_def_win = 0;
    int pvp_def_lose = 0;
    // A treasure the piece won completed; 0 for none.
    int new_trea_sq = 0;
    Side player;
    Side enemy;
};
