#pragma once
// The requests of the friend screen that change the player's record: the
// accept and the refusal of an incoming friend request and the unlinking of
// a friend. The reply changes the friend count, the request counter (with
// the bottom bar's ETC badge), the AP maximum (with the top bar's AP text)
// and the deck cost limit whether or not the screen is still there (a record
// reply, ZRRecordReply); the box and the row's removal follow only while the
// screen is in the scene. The AP maximum is the reply's "max_ap" when it
// carries one; otherwise it moves to the whole point below and one point
// more (accept) or less (unlink), once per reply.
//
// Ownership: holds one reference to itself from Start until its reply has
// been handled, and one to the row it acts on; the screen is not retained
// and the list is held by a weak link. Main thread only.

#include "ui/ZRRecordReply.h"

#include "gx/core/WeakLink.h"

#include <string>

class layerGameFriend;
class listContractFriend;
class listFriendInfoZR;

class FriendLinkReply : public ZRRecordReply {
public:
    enum EKIND { EKIND_ACCEPT = 0, EKIND_REFUSE = 1, EKIND_UNLINK = 2 };

    static constexpr const char* kAcceptPath = "/home/Embassy_Friend_SetAccept.php";
    static constexpr const char* kRefusePath = "/home/Embassy_Friend_SetRefuse.php";
    static constexpr const char* kUnlinkPath = "/home/Embassy_Friend_SetUnlink.php";
    // The accept's refusals with boxes of their own: the player's friend
    // list is full, the other player's is.
    static constexpr int kOwnListFull = -6350000;
    static constexpr int kOtherListFull = -6360000;

    // Sends "fm_frd_sq" of the row's player for the screen; false, after the
    // busy box and with nothing sent, when the request slot is taken.
    static bool Accept(layerGameFriend* screen, listContractFriend* list, gx::Ref* row, int frd_sq,
                       const std::string& nick);
    static bool Refuse(layerGameFriend* screen, listContractFriend* list, gx::Ref* row, int frd_sq);
    static bool Unlink(layerGameFriend* screen, listFriendInfoZR* list, gx::Ref* row, int frd_sq,
                       const std::string& nick);

    // The AP maximum a reply leaves (hundredths of a point).
    static int MaxAPAfter(EKIND kind, int maxAP, const ZRReply& reply);

protected:
    ~FriendLinkReply() override;
    bool Apply(const ZRReply& reply) override;
    void Show(const ZRReply& reply) override;
    bool ShowRefusal(int result) override;

private:
    FriendLinkReply(EKIND kind, gx::Ref* row, const std::string& nick);
    static bool Start(FriendLinkReply* reply, layerGameFriend* screen, int frd_sq);

    EKIND m_eKind;
    gx::Ref* m_pRow; // retained
    std::string m_strNick;
    // The list the row is in (listContractFriend or listFriendInfoZR).
    gx::WeakLink<gx::Ref> m_pList;
};
