#pragma once
// The scout screen's list: the rows (the banner carousel first, then one row
// per paid offer) in a vertical table of ZRSelectGachaTableViewCell, the
// choice of an offer with its currency, barracks and confirmation steps,
// and the pull. A pull is a record reply (ZRRecordReply): what the server
// drew (the generals with their "new" mark into the owned cards and the
// recruit result, or a treasure), the price and the recruit gauge's count
// go into the game data whether or not the screen is still there; the
// reveal, the gift overlay and the redrawn rows only while it is.
//
// The offer of the current pull is also kept class-wide for the general
// detail view's "scout again": s_nGachaSQ, s_nGachaType, s_nGachaValue (the
// price charged), s_bGachaSale; s_pParent is the screen that made the list.
//
// Ownership: the scout screen owns the list (one reference) and calls
// Detach before it goes, which takes the table out and unbinds the list
// from the boxes; a pull out keeps the list alive until its reply is
// applied. The table sits in the screen's main frame; the list is its data
// source and delegate. Main thread only.

#include "shop/ST_GachaList.h"
#include "shop/ZRSelectGachaTableViewCell.h"
#include "ui/ZRRecordReply.h"
#include "ui/ZRRowList.h"

#include "gx/core/Size.h"

#include <string>

class layerSelectGacha;

class listSelectGacha : public ZRRecordReply, public ZRRowList<ST_GachaList, ZRSelectGachaTableViewCell> {
public:
    static constexpr const char* kPullPath = "/employ/ScoutPaid.php";

    static int s_nGachaSQ;
    static int s_nGachaType;
    static int s_nGachaValue;
    static bool s_bGachaSale;
    static layerSelectGacha* s_pParent;

    explicit listSelectGacha(layerSelectGacha* screen);
    ~listSelectGacha() override;

    // The table centred (x, y) from the window centre in the parent, its
    // scrollbar 6 points inside its top-right corner; once.
    void CreateTableView(gx::Node* parent, int x, int y, const gx::Size& viewSize, const gx::Size& cellSize);
    // Appends a row (null ignored) without reloading.
    void AddGachaList(ST_GachaList* row) { AddRow(row, false); }
    void RemoveGachaListAtIndex(size_t index);
    void UpdateTableView() { ReloadRows(); }
    // The table and every cell's buttons.
    void setVisible(bool visible);
    // The three buttons of every cell in view.
    void Enable(bool enable);
    // The automatic carousel step: the first banner row in view turns to its next banner.
    void UpdateCardData();
    // Redraws the cell of the row last chosen in place.
    void UpdateSelectCell();

    // An offer row's scout button (a tap without drag).
    void BtnClick(gx::Ref* sender, unsigned controlEvent);
    // The banner row's buttons.
    void BtnNextBanner(gx::Ref* sender, unsigned controlEvent);
    void BtnDetailCard(gx::Ref* sender, unsigned controlEvent);
    // The confirmation's first button: the barracks test, then the pull.
    void BtnMsgGacha(gx::Ref* sender, unsigned controlEvent);
    // The shortfall boxes' first buttons: the shop's gold or silver tab.
    void BtnMsgBuyGold(gx::Ref* sender, unsigned controlEvent);
    void BtnMsgBuySilver(gx::Ref* sender, unsigned controlEvent);
    // Posts the current pull (its count recomputed for honor offers).
    void Request();
    // "Scout again" from the result: the current offer's currency and the
    // barracks tested again, then the pull without a confirmation. False
    // (after the box) when it cannot be paid or does not fit.
    bool RequestAgain();

    // The screen is going: forget it, its table and the boxes' buttons.
    void Detach();

    int GetSelectRow() const { return m_nSelectRow; }
    int GetGachaCount() const { return m_nGachaCount; }
    bool IsPulling() const { return IsOut(); }
    // The banner row's cards are the list's: a recruit result that points at
    // one is emptied before the list lets it go.
    bool OwnsCard(const ZRCardData* card) const;

protected:
    bool Apply(const ZRReply& reply) override;
    void Show(const ZRReply& reply) override;
    void ShowFailed() override;
    void CellReady(ZRSelectGachaTableViewCell* cell, bool made) override;

private:
    // The pull as it was sent.
    struct SPull {
        int sq = 0;
        int type = 0;
        int price = 0;
        int count = 0;
        int row = -1;
        bool sale = false;
    };
    // The offer of the row last chosen; null when it is gone.
    SGachaData* Chosen() const;
    // The currency step for the offer at the price; false after its box.
    bool CheckCurrency(const SGachaData& offer, int price);
    // The barracks test for the pull count; false after the card-limit box.
    bool CheckBarracks(int count);
    void ConfirmOrPull(const SGachaData& offer);
    bool ApplyCards(const ZRReply& reply);
    bool ApplyTreasure(const ZRReply& reply);
    void ApplyPayment(const ZRReply& reply);
    ZRSelectGachaTableViewCell* CellOfRow(int row) const;

    layerSelectGacha* m_pScreen; // not retained; null once detached
    int m_nSelectRow = -1;
    int m_nGachaCount = 0;
    SPull m_Pull;
    // What the last applied pull has to show.
    bool m_bTicketRanOut = false;
    std::string m_strRewardImg;
    std::string m_strRewardName;
    int m_nTreasure = 0;
};
