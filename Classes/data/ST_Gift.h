#pragma once
// One entry of the gift box as the gift list reads it from the server.
// Autoreleased when constructed; the gift list retains it. Main thread.

#include "gx/core/Ref.h"

#include <string>

// What a gift delivers ("pres_type").
enum EGIFT_KIND : int {
    EGIFT_BONUS_GOLD = 1,
    EGIFT_SILVER = 2,
    EGIFT_TICKET_COUNT = 3,
    EGIFT_POINT = 4,
    EGIFT_SEAL = 5,
    EGIFT_CARD = 6,
    EGIFT_POTION = 7,
    EGIFT_TICKET = 8,
    EGIFT_TREASURE = 9,
};

class ST_Gift : public gx::Ref {
public:
    static constexpr size_t kDateBytes = 31;

    // insDttm is the server's "ins_dttm"; the date shown is its "YY/MM/DD".
    // The value counts only for kinds 6..9 (0 for the others).
    ST_Gift(const std::string& title, const std::string& text, const std::string& card_img,
            const std::string& insDttm, EGIFT_KIND kind, int value, int pres_sq);

    // The picture of the gift's kind; "" when the kind (or, for a potion, the
    // value; for a treasure, its row) has none.
    std::string GetIconFilePath() const;
    // The gift picture of the kinds every reward shows alike: gold, silver,
    // scout tickets, points, seals (kinds 1..5) and a potion (kind 7, values
    // 1..6); "" for any other.
    static std::string KindIcon(EGIFT_KIND kind, int value);

    std::string title;
    std::string text;
    std::string card_img;
    // At most kDateBytes bytes.
    std::string date;
    EGIFT_KIND kind;
    int value;
    int pres_sq;
};
