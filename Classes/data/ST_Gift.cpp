/*
 * Builds a gift box entry and picks its picture. The constructor cleans the date and value once;
 * GetIconFilePath then handles cards, tickets and treasures itself and leaves the other kinds to
 * KindIcon, which needs no entry and so also serves other reward displays.
 */
#include "data/ST_Gift.h"

#include "ZRUTIL.h"
#include "data/TREASURE_DATA.h"
#include "data/ZRSQLite.h"

// Autoreleases itself, so create it with new, never on the stack.
ST_Gift::ST_Gift(const std::string& title, const std::string& text, const std::string& card_img,
                 const std::string& insDttm, EGIFT_KIND kind, int value, int pres_sq)
    : title(title), text(text), card_img(card_img), date(ZRUTIL::CalcYMDSlash(insDttm.c_str())), kind(kind),
      value(kind >= EGIFT_CARD && kind <= EGIFT_TREASURE ? value : 0), pres_sq(pres_sq) {
    // Cuts by bytes, after the conversion to the slash form.
    if (date.size() > kDateBytes)
        date.resize(kDateBytes);
    autorelease();
}

std::string ST_Gift::KindIcon(EGIFT_KIND kind, int value) {
    switch (kind) {
    case EGIFT_BONUS_GOLD:
        return ZRUTIL::GetResDir(4, "icon_gift_03");
    case EGIFT_SILVER:
        return ZRUTIL::GetResDir(4, "icon_gift_02");
    case EGIFT_TICKET_COUNT:
        return ZRUTIL::GetResDir(4, "icon_gift_01");
    case EGIFT_POINT:
        return ZRUTIL::GetResDir(4, "icon_gift_04");
    case EGIFT_SEAL:
        return ZRUTIL::GetResDir(4, "icon_gift_05");
    case EGIFT_POTION:
        if (value < 1 || value > 6)
            return "";
        // Values 1..6 give nicon_019 to nicon_024; the range check keeps the number at two digits.
        return ZRUTIL::GetResDir(11, "nicon_0" + std::to_string(18 + value));
    default:
        return "";
    }
}

std::string ST_Gift::GetIconFilePath() const {
    switch (kind) {
    case EGIFT_CARD:
        // A server name that cannot be a file name gives "" here.
        return card_img.empty() ? std::string() : ZRUTIL::GetResDir(2, card_img);
    case EGIFT_TICKET:
        // A value of exactly 20 still takes the first picture.
        return ZRUTIL::GetResDir(4, value <= 20 ? "icon_gift_000" : "icon_gift_00");
    case EGIFT_TREASURE: {
        TREASURE_DATA row;
        // Without an open database, a matching row or a picture name there is no icon.
        if (!g_pDataDB || !g_pDataDB->GetTreasureData(value, row) || row.trea_img.empty())
            return "";
        return ZRUTIL::GetResDir(5, row.trea_img);
    }
    default:
        return KindIcon(kind, value);
    }
}
