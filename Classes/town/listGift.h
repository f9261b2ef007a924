#pragma once
// The gift box's list: a vertical table view of one row per gift
// (ZRGiftTableViewCell) with its scrollbar, the claim of one gift (a row's
// receive button) or of all (the screen's button), and what a claim's reply
// delivers into the game data. The rows are ZRRowList's; a claim is a
// record reply (ZRRecordReply): what the server delivered is applied to the
// game data, the top bar and the bottom bar whether or not the screen is
// still there, and its boxes, reveal and counters are shown only while the
// screen is in the scene.
//
// Ownership: the gift screen owns the list (one reference); the list owns
// its gift array and its table view (which sits in the screen) and is the
// table's data source and delegate. The screen pointer is not retained: the
// screen calls Detach before it goes, which takes the table out and unbinds
// the list from the boxes; a claim still out keeps the list alive until its
// reply is applied. Main thread only; replies are handed over on the main
// thread.

#include "data/ST_Gift.h"
#include "ui/ZRGiftTableViewCell.h"
#include "ui/ZRRecordReply.h"
#include "ui/ZRRowList.h"

#include "gx/core/Size.h"

#include <string>
#include <vector>

class ZRCardData;
class layerETC_Gift;

class listGift : public ZRRecordReply, public ZRRowList<ST_Gift, ZRGiftTableViewCell> {
public:
    static constexpr const char* kClaimPath = "/etc/Etc_Present_Get.php";
    // The gift number that claims every gift.
    static constexpr int kReceiveAll = 0;

    explicit listGift(layerETC_Gift* screen);
    ~listGift() override;

    // The table view centred at (x, y) from the parent's centre, cells as
    // wide as the view and cellSize.height high, its scrollbar 10 points
    // right of its top-right corner; once.
    void CreateTableView(layerETC_Gift* parent, int x, int y, const gx::Size& viewSize,
                         const gx::Size& cellSize);
    // Appends (retaining) and, when asked, reloads; a null gift is ignored.
    void AddGift(ST_Gift* gift, bool reload) { AddRow(gift, reload); }
    // Out of range: nothing.
    void RemoveAtIndex(unsigned index) { RemoveRow(index); }
    // Reloads the table and sizes the scrollbar to the content.
    void UpdateTableView() { ReloadRows(); }
    // The row buttons of the cells in use and the table.
    void setVisible(bool visible);

    // A row's receive button (touch-down): the claim of that row's gift.
    void BtnTouchInsideUp(gx::Ref* sender, unsigned controlEvent);
    // Posts the claim of one gift number (kReceiveAll: every gift).
    void JSON_PresentGet(int giftNumber);

    // The delivery box for a kind (currencies, a general, a potion).
    void OpenGetMsgBox(EGIFT_KIND kind, int amount);
    void OpenGeneralMaxMsgBox();
    // The general-limit box's second button: the commander upgrade.
    void BtnGoUpgrade(gx::Ref* sender, unsigned controlEvent);

    // The screen is going: forget it, its table and the boxes' buttons.
    void Detach();

    size_t GetCount() const { return RowCount(); }
    ST_Gift* GetGift(size_t index) const { return RowAt(index); }
    int GetTappedRow() const { return m_nTappedRow; }
    int GetRequestGift() const { return m_nRequestGift; }
    bool IsClaiming() const { return IsOut(); }
    const std::string& GetLastGeneralName() const { return m_strGeneralName; }

protected:
    // The claim's deliveries into the game data, walked from the end.
    bool Apply(const ZRReply& reply) override;
    // Its boxes, reveal, limit box and counters on the screen.
    void Show(const ZRReply& reply) override;
    // A new row's receive button claims; a reused one follows the table's visibility.
    void CellReady(ZRGiftTableViewCell* cell, bool made) override;

private:
    // What one element of the reply did.
    enum EELEMENT { EELEMENT_RECEIVED, EELEMENT_LIMIT, EELEMENT_UNKNOWN };
    // A delivery box, or the reveal of a ticket, for Show.
    struct SShown {
        EGIFT_KIND kind = EGIFT_KIND();
        int amount = 0;
        bool reveal = false;
        std::string picture; // the reveal's
        int label = 0, name = 0, rarity = 0;
    };
    static SShown Box(EGIFT_KIND kind, int amount) {
        SShown shown;
        shown.kind = kind;
        shown.amount = amount;
        return shown;
    }
    static SShown Reveal(const std::string& picture, int label, int name, int rarity) {
        SShown shown;
        shown.kind = EGIFT_TICKET;
        shown.reveal = true;
        shown.picture = picture;
        shown.label = label;
        shown.name = name;
        shown.rarity = rarity;
        return shown;
    }
    // Adds what the element delivered; type gets its "type" (0 when none).
    EELEMENT ApplyElement(const ZRReply& element, bool single, size_t count, int& type);
    // The element's "card_data" as a new owned general; null (nothing
    // added) without a record or for a card owned already.
    ZRCardData* AddCard(const ZRReply& element, bool isNew);
    // One of the treasure record's "trea_sq"; false without a usable number.
    bool AddTreasure(const ZRReply& treasure);
    // After a received element of a receive-all claim: the last gift of the kind leaves.
    void RemoveLastOfKind(int kind);
    // The row of the gift number, -1 when none.
    int FindGift(int giftNumber) const;
    void LowerCounter();

    layerETC_Gift* m_pGift = nullptr; // not retained; null once detached
    int m_nTappedRow = -1;
    std::string m_strGeneralName;
    int m_nRequestGift = 0;
    // What the last applied claim has to show.
    std::vector<SShown> m_Shown;
    bool m_bLimit = false;
};
