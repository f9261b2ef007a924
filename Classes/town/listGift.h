#pragma once
// The gift box's list: a vertical table view of one row per gift
// (ZRGiftTableViewCell) with its scrollbar, the claim of one gift (a row's
// receive button) or of all (the screen's button), and what a claim's reply
// delivers into the game data.
//
// Ownership: the gift screen owns the list (one reference) and holds the
// table view as its child; the list owns its gift array and is the table's
// data source and delegate. The screen pointer is not retained: the screen
// calls Detach before it goes, after which a claim still out is applied to
// the game data, the top bar and the bottom bar only (the list keeps itself
// alive for it). Main thread only; replies are handed over on the main
// thread.

#include "data/ST_Gift.h"

#include "gx/core/Ref.h"
#include "gx/core/RefVector.h"
#include "gx/core/Size.h"
#include "gx/ui/TableViewDataSource.h"
#include "gx/ui/TableViewDelegate.h"

#include <string>

struct cJSON;
class GdTableView;
class ZRCardData;
class layerETC_Gift;

class listGift : public gx::Ref, public gx::TableViewDataSource, public gx::TableViewDelegate {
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
    void AddGift(ST_Gift* gift, bool reload);
    // Out of range: nothing.
    void RemoveAtIndex(unsigned index);
    // Reloads the table and sizes the scrollbar to the content.
    void UpdateTableView();
    // The row buttons of the cells in use and the table.
    void setVisible(bool visible);

    // A row's receive button (touch-down); its user data points at the row.
    void BtnTouchInsideUp(gx::Ref* sender, unsigned controlEvent);
    // Posts the claim of one gift number (kReceiveAll: every gift).
    void JSON_PresentGet(int giftNumber);
    void finish_JSON_PresentGet(gx::Ref* sender);

    // The delivery box for a kind (currencies, a general, a potion).
    void OpenGetMsgBox(EGIFT_KIND kind, int amount);
    void OpenGeneralMaxMsgBox();
    // The general-limit box's second button: the commander upgrade.
    void BtnGoUpgrade(gx::Ref* sender, unsigned controlEvent);

    // The screen is going: forget it and its table; a claim still out keeps
    // the list alive until its reply is applied.
    void Detach();
    // The screen went while the claim was out: the waiting layer is no
    // longer the list's to take down.
    void ForgetWaitingLayer() { m_bOwnsWaiting = false; }

    size_t cellCount(gx::TableView* table) override;
    gx::Size cellSizeAt(gx::TableView* table, size_t idx) override;
    gx::TableViewCell* cellAt(gx::TableView* table, size_t idx) override;
    // Scrolling, zooming and taps on a row do nothing.
    void cellTouched(gx::TableView* table, gx::TableViewCell* cell) override;

    size_t GetCount() const { return m_pGiftArray.size(); }
    ST_Gift* GetGift(size_t index) const;
    GdTableView* GetTableView() const { return m_pTableView; }
    int GetTappedRow() const { return m_nTappedRow; }
    int GetRequestGift() const { return m_nRequestGift; }
    bool IsClaiming() const { return m_bClaiming; }
    const std::string& GetLastGeneralName() const { return m_strGeneralName; }

private:
    // What one element of the reply did.
    enum EELEMENT { EELEMENT_RECEIVED, EELEMENT_LIMIT, EELEMENT_UNKNOWN };
    // Adds what the element delivered; type gets its "type" (0 when none).
    EELEMENT ApplyElement(const cJSON* element, bool single, int count, int& type);
    // The element's "card_data" as a new owned general; null (nothing
    // added) without a record or for a card owned already.
    ZRCardData* AddCard(const cJSON* element, bool isNew);
    // One of the treasure record's "trea_sq"; false without a usable number.
    bool AddTreasure(const cJSON* treasure);
    // After a received element of a receive-all claim: the last gift of the kind leaves.
    void RemoveLastOfKind(int kind);
    // Lets go of the screen, its table and the limit box's button.
    void Forget();
    // The row of the gift number, -1 when none.
    int FindGift(int giftNumber) const;
    void LowerCounter();

    layerETC_Gift* m_pGift = nullptr;
    gx::Size m_CellSize = gx::Size(614, 127);
    gx::RefVector<ST_Gift> m_pGiftArray;
    GdTableView* m_pTableView = nullptr; // child of the screen
    int m_nTappedRow = -1;
    std::string m_strGeneralName;
    int m_nRequestGift = 0;
    bool m_bClaiming = false;
    bool m_bOwnsWaiting = false;
    bool m_bKeptAlive = false;
};
