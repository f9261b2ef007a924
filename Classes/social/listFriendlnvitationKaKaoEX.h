#pragma once
// The Facebook friend screen's list of friends to invite (tab 1): the game
// data's invitable friends, two a row (ZRKaKaoInvitationFriendTableViewCellEX),
// their pictures fetched in the background into the app-friend picture
// folder, the selection, and the invitation: up to 50 selected friends go
// to the Facebook plug-in's dialog (with the app token, fetched first when
// there is none), and only an invitation the plug-in says went out is
// reported to the game server, which counts it towards the rewards. The
// select buttons and tap areas act on a tap without drag.
//
// The rows are the game data's entries, taken when the table is made (the
// list adds and removes none). Pictures are saved under the downloader's
// plain names (ZRImageDown::GetFileName); the invitation text carries the
// app token and is never logged.
//
// Ownership: the screen owns the list (one reference) and calls Detach
// before it lets go: the picture download is stopped and released, the
// report still out is dropped, the invited keys are emptied, the boxes are
// unbound and the table (a child of the screen) is taken out. The screen is
// not retained; the Facebook interface holds the list as the invitation's
// sender by a weak link. Threads: the downloader's worker saves the
// pictures; everything here runs on the main thread.

#include "platform/ZRFacebookInviteListener.h"
#include "social/ST_KaKaoInvitationFriend.h"
#include "social/ZRKaKaoInvitationFriendTableViewCellEX.h"
#include "ui/ZRRequest.h"
#include "ui/ZRRowList.h"

#include "gx/core/Ref.h"

#include <string>
#include <vector>

namespace gx {
class HttpClient;
class HttpResponse;
} // namespace gx

class ZRImageDown;
class layerFriendInfoFacebook;

class listFriendlnvitationKaKaoEX
    : public gx::Ref,
      public ZRRowList<ST_KaKaoInvitationFriend, ZRKaKaoInvitationFriendTableViewCellEX>,
      public ZRFacebookInviteListener {
public:
    static constexpr const char* kReportPath = "/event/Event_FacebookInvite_Set.php";
    static constexpr size_t kMaxInvited = 50;
    static constexpr int kAllInvited = -6840000;

    explicit listFriendlnvitationKaKaoEX(layerFriendInfoFacebook* screen);
    ~listFriendlnvitationKaKaoEX() override;

    // The table of the game data's invitable friends, centred (x, y) from
    // the window centre in the parent, its scrollbar at its right edge;
    // once. Then the pictures not saved yet are fetched.
    void CreateTableView(gx::Node* parent, float x, float y, const gx::Size& viewSize,
                         const gx::Size& cellSize);
    // The table and both select buttons of the rows in view.
    void show(bool shown);
    // No friend selected, no check mark shown.
    void ResetUserList();
    // The screen's select-all: every friend who can be selected is (or is not).
    void SelectAll(bool selected);

    // A row of two friends.
    size_t cellCount(gx::TableView* table) override;

    // The select button, and the tap area over a friend (the same half's select).
    void BtnSend(gx::Ref* sender, unsigned controlEvent);
    void BtnSendCellBack(gx::Ref* sender, unsigned controlEvent);

    // The pictures: the waiting layer until the first report.
    void RequestKaKaoImage();
    void finish_KaKaoImage(ZRImageDown* sender, int done, int total);

    // The screen's invite button: the first 50 selected friends, asked about.
    void SendInviteFriends();
    void MsgBox_AskInviteFriends(gx::Ref* sender, unsigned controlEvent);
    void RequestAppTokenCallBack(gx::HttpClient* client, gx::HttpResponse* response);
    // The plug-in's dialog ended (ZRFacebookInviteListener).
    void RequestKaKaoInviteSet() override;
    void InviteNotSent() override;
    void finish_InviteSet(gx::Ref* sender);
    void BtnRetryReport(gx::Ref* sender, unsigned controlEvent);

    void Detach();
    const std::vector<std::string>& GetInvitedKeys() const { return m_vecInvited; }
    bool IsDownloading() const { return m_pImageDown != nullptr; }
    bool IsPending() const { return m_Request.IsPending(); }

protected:
    ZRKaKaoInvitationFriendTableViewCellEX* MakeCell(size_t row, ST_KaKaoInvitationFriend* record) override;
    void FillCell(ZRKaKaoInvitationFriendTableViewCellEX* cell, size_t row,
                  ST_KaKaoInvitationFriend* record) override;
    void CellReady(ZRKaKaoInvitationFriendTableViewCellEX* cell, bool made) override;

private:
    // The invitation text for the plug-in: "to;" the ids ";message;" the
    // text ";app_token;" the app token.
    std::string InvitationText() const;
    void OpenInvitation();
    // The cell in use that shows entry `index`, or null.
    ZRKaKaoInvitationFriendTableViewCellEX* CellShowing(int index) const;
    ZRKaKaoInvitationFriendTableViewCellEX* CellOf(gx::Ref* sender) const;
    void Select(ZRKaKaoInvitationFriendTableViewCellEX* cell, int half);
    void EndWaiting();
    void StopPictures();

    layerFriendInfoFacebook* m_pScreen; // not retained; null once detached
    ZRRequest m_Request;
    ZRImageDown* m_pImageDown = nullptr; // owned while pictures come
    int m_nLastDown = -1;
    bool m_bWaiting = false;
    std::vector<std::string> m_vecInvited;
    std::string m_strInvitedNick;
};
