#pragma once
// One pack of a shop tab, as the tab's list sends it: its sequence number
// ("seq"), the amount it holds ("amount"), the amount delivered during an
// event ("give_amount", amount plus bonus) and the event flag ("event_yn"
// "Y"). The tabs' records (ST_GoldIcon, ST_SilverIcon, ST_PotionIcon,
// ST_SealIcon) add their price and fields of their own. Amounts and prices
// from the server are held at 0 and above. Engine reference-counted,
// autoreleased when made; the shop's item array keeps them. Main thread only.

#include "gx/core/Ref.h"

class ZRReply;

class ST_ShopIcon : public gx::Ref {
public:
    int seq = 0;
    int amount = 0;
    int give_amount = 0;
    bool event_yn = false;

    // What a purchase delivers: the bonus amount during an event, else the amount.
    int Delivered() const { return event_yn ? give_amount : amount; }
    // The price, in the tab's currency.
    virtual double Price() const = 0;

protected:
    explicit ST_ShopIcon(const ZRReply& pack);
};
