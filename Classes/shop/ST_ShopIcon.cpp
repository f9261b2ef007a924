/*
 * Reads the shared pack fields before the derived constructor reads its own. The autorelease here
 * serves the derived records too, so they must be made with new and not call it again.
 */
#include "shop/ST_ShopIcon.h"

#include "data/ZRReply.h"

#include <climits>

ST_ShopIcon::ST_ShopIcon(const ZRReply& pack) {
    seq = pack.Int("seq");
    amount = static_cast<int>(pack.Clamped("amount", 0, INT_MAX, 0));
    give_amount = static_cast<int>(pack.Clamped("give_amount", 0, INT_MAX, 0));
    event_yn = pack.Yes("event_yn");
    autorelease();
}
