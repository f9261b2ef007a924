#pragma once
// One purchase of the shop with gold or honor points (a silver, potion or
// seal pack), as a record reply (ZRRecordReply, "result" exactly 1): the
// server's new balances replace the player's whether or not the shop is
// still there, and the top bar is redrawn; while the shop is in the scene
// the success box follows. A reply without the balances its pack changes
// is of no use: nothing is kept and the retry box shows.
//
// Holds itself and the pack from Send until the reply was handled; the
// shop is not retained. Main thread only.

#include "ui/ZRRecordReply.h"

class ST_ShopIcon;

class ShopBuyRequest : public ZRRecordReply {
public:
    enum EKIND { EKIND_SILVER, EKIND_POTION, EKIND_SEAL };
    static constexpr const char* kSilverPath = "/store/Silver_Buy.php";
    static constexpr const char* kPotionPath = "/store/Portion_StoreBuy.php";
    static constexpr const char* kSealPath = "/store/Seal_Buy.php";

    // Autoreleased; holds the pack.
    static ShopBuyRequest* create(EKIND kind, ST_ShopIcon* pack);
    ~ShopBuyRequest() override;

    // Posts the buy of the pack for the shop (its sequence number).
    bool Send(ZRLayer* shop);

    EKIND GetKind() const { return m_eKind; }

protected:
    bool Apply(const ZRReply& reply) override;
    void Show(const ZRReply& reply) override;

private:
    ShopBuyRequest(EKIND kind, ST_ShopIcon* pack);

    EKIND m_eKind;
    ST_ShopIcon* m_pPack; // retained
};
