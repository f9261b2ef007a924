#pragma once
// The scout's rules as small functions, apart from its screen: what an offer
// costs in which currency, how many generals a pull draws, which box
// confirms it, whether the drawn generals fit the barracks, and what a pull
// takes from the player's record. Static members only; main thread only
// (the game data is the main thread's).

#include <string>

class ZRGameData;
struct SGachaData;

// An offer's currency.
enum EGACHA_TYPE : int {
    EGACHA_TYPE_GOLD = 1,   // gold plus bonus gold
    EGACHA_TYPE_TICKET = 2, // scout tickets
    EGACHA_TYPE_HONOR = 3,  // honor points, several pulls at once
    EGACHA_TYPE_SILVER = 4, // one treasure
};

// The offer numbers the screen knows.
enum EGACHA_SQ : int {
    EGACHA_SQ_FIVE = 1,   // five generals, once
    EGACHA_SQ_ELEVEN = 2, // eleven generals, on sale at first
    EGACHA_SQ_ONE = 3,    // one general; a ticket pays first
    EGACHA_SQ_FOUR = 4,
    EGACHA_SQ_QUICK = 5, // one general without a confirmation
};

class GachaRules {
public:
    // The most generals one pull draws (the recruit result's slots).
    static constexpr int kMaxPulls = 11;
    // The most pulls of one honor scout.
    static constexpr int kMaxHonorPulls = 10;

    // A shortfall: how much is missing (0 when there is enough).
    struct Need {
        long long missing = 0;
        long long held = 0;
        bool Enough() const { return missing <= 0; }
    };

    // Honor pulls: as many as the points pay for, at most 10; 0 for a price
    // below 1.
    static int HonorPulls(int honor, int price);
    // The generals (or, for silver, treasures) a pull of the offer draws.
    static int PullCount(const SGachaData& offer, const ZRGameData& data);
    // What the player lacks to pay the price in the offer's currency (a gold
    // offer of number 3 is paid by a ticket while one is held).
    static Need Shortfall(const SGachaData& offer, int price, const ZRGameData& data);
    // The confirmation text of the offer number (3803 for number 3 with a
    // ticket held); 0 for a pull without confirmation.
    static int ConfirmText(int sq, int tickets);
    // The one barracks rule of the paid and the free scouts: the drawn
    // generals must fit, owned + count <= limit.
    static bool Fits(long long owned, long long count, long long limit) { return owned + count <= limit; }
    static bool Fits(const ZRGameData& data, int count);
    // Whether a silver offer (its treasures take no barracks place).
    static bool TakesBarracks(int type) { return type != EGACHA_TYPE_SILVER; }
    // Takes the pull's price from the player's record, locally, when the
    // reply brings no balances: tickets the price, honor count x price,
    // silver count x price, gold the price (paid gold first, then bonus
    // gold) or, for a gold offer of number 3, one ticket while one is held.
    // Whether a ticket paid for a gold pull. No balance goes below 0.
    static bool PayLocally(ZRGameData& data, int type, int sq, int price, int count);
    // The button picture (language folder) of an offer number; "" when the
    // offer's own "btn_img" is used.
    static std::string ButtonImage(int sq, bool onSale, int tickets);
};
