#pragma once
// The Facebook friend screen's list of friends who play (tab 0): the game
// data's list of friends who play, one row each (ZRSNSFriendTableViewCell),
// a gift to one friend or to all who may receive one, and the countdowns
// of the rows in view, refreshed every frame. A gift's time also goes into
// the cache of friends who play. The row buttons act on a tap without drag.
//
// The rows are the game data's entries, taken when the table is made (the
// list adds and removes none). Ownership: the screen owns the list (one
// reference) and calls Detach before it lets go: the gift request still out
// is dropped, the boxes are unbound and the table (a child of the screen)
// is taken out. The screen is not retained. Main thread only.

#include "social/ST_AppKaKaoFriend.h"
#include "social/ZRSNSFriendTableViewCell.h"
#include "ui/ZRRequest.h"
#include "ui/ZRRowList.h"

#include "gx/core/Ref.h"

class layerFriendInfoFacebook;

class listFriendlnfoKaKao : public gx::Ref, public ZRRowList<ST_AppKaKaoFriend, ZRSNSFriendTableViewCell> {
public:
    static constexpr const char* kGiftPath = "/home/Facebook_GiftSend.php";
    static constexpr const char* kGiftAllPath = "/home/Facebook_GiftSendAll.php";

    explicit listFriendlnfoKaKao(layerFriendInfoFacebook* screen);
    ~listFriendlnfoKaKao() override;

    // The table of the game data's friends who play, centred (x, y) from the
    // window centre in the parent, its scrollbar at its right edge; once.
    void CreateTableView(gx::Node* parent, float x, float y, const gx::Size& viewSize,
                         const gx::Size& cellSize);
    // The table and the gift buttons and tap areas of the rows in view.
    void show(bool shown);
    // The game data's friends who play.
    size_t getCount() const;
    void UpdateTableView() { ReloadRows(); }
    // Each frame: the countdowns of the rows in view (not the blocked ones).
    void UpdateTimer();
    // The screen's send-all button.
    void SendSealAll();

    void BtnSendSeal(gx::Ref* sender, unsigned controlEvent);
    // The leader card's tap area: nothing.
    void BtnThumbnail(gx::Ref* sender, unsigned controlEvent);
    void MsgBox_AskSendGift(gx::Ref* sender, unsigned controlEvent);
    void MsgBox_AskSendGiftAll(gx::Ref* sender, unsigned controlEvent);
    void finish_SendGift(gx::Ref* sender);
    void finish_SendGiftAll(gx::Ref* sender);

    void Detach();
    bool IsPending() const { return m_Request.IsPending(); }
    // The entry a gift is being sent to (-1 none).
    int GetActionRow() const;

protected:
    void CellReady(ZRSNSFriendTableViewCell* cell, bool made) override;

private:
    void AskGift(ST_AppKaKaoFriend* entry);
    // The gift went out to the entry at `giftTime`.
    void Gifted(ST_AppKaKaoFriend* entry, int giftTime);
    ZRSNSFriendTableViewCell* CellShowing(const ST_AppKaKaoFriend* entry) const;

    layerFriendInfoFacebook* m_pScreen; // not retained; null once detached
    ZRRequest m_Request;
    ST_AppKaKaoFriend* m_pAction = nullptr; // retained
};
