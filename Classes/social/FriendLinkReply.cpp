#include "social/FriendLinkReply.h"

#include "data/ZRGameData.h"
#include "network/ZRFormBody.h"
#include "social/FriendBoxes.h"
#include "social/layerGameFriend.h"
#include "social/listContractFriend.h"
#include "social/listFriendInfoZR.h"
#include "town/ZRETCTableViewCell.h"
#include "town/objInfoUser.h"
#include "town/objMainButton5.h"
#include "ui/layerMsgBox.h"

#include "gx/core/Log.h"

#include <climits>

namespace {

constexpr int kTitle = 3554;
constexpr int kButton = 3503;

// What each request does to the record and shows.
struct SLink {
    const char* path;
    int friends;  // change of the friend count
    int requests; // change of the request counter
    int cost;     // change of the deck cost limit
    int text;     // the box's text (with the nickname) and its note lines; 0: no box
    int note1, note2;
};
const SLink kLinks[] = {
    {FriendLinkReply::kAcceptPath, 1, -1, 1, 3588, 3710, 3711},
    {FriendLinkReply::kRefusePath, 0, -1, 0, 0, 0, 0},
    {FriendLinkReply::kUnlinkPath, -1, 0, -1, 3586, 3712, 3713},
};

// A counter moved by a step, never below 0 nor past INT_MAX.
void Move(int& counter, int step) {
    const long long moved = static_cast<long long>(counter) + step;
    counter = moved < 0 ? 0 : moved > INT_MAX ? INT_MAX : static_cast<int>(moved);
}

} // namespace

FriendLinkReply::FriendLinkReply(EKIND kind, gx::Ref* row, const std::string& nick)
    : ZRRecordReply(EREPLY_RESULT_ONE), m_eKind(kind), m_pRow(row), m_strNick(nick) {
    GX_SAFE_RETAIN(m_pRow);
}

FriendLinkReply::~FriendLinkReply() {
    GX_SAFE_RELEASE(m_pRow);
}

bool FriendLinkReply::Start(FriendLinkReply* reply, layerGameFriend* screen, int frd_sq) {
    const bool sent = reply->Send(screen, kLinks[reply->m_eKind].path, ZRFormBody().add("fm_frd_sq", frd_sq));
    // The reply holds itself until it is handled.
    reply->release();
    return sent;
}

bool FriendLinkReply::Accept(layerGameFriend* screen, listContractFriend* list, gx::Ref* row, int frd_sq,
                             const std::string& nick) {
    auto* reply = new FriendLinkReply(EKIND_ACCEPT, row, nick);
    reply->m_pList = static_cast<gx::Ref*>(list);
    return Start(reply, screen, frd_sq);
}

bool FriendLinkReply::Refuse(layerGameFriend* screen, listContractFriend* list, gx::Ref* row, int frd_sq) {
    auto* reply = new FriendLinkReply(EKIND_REFUSE, row, "");
    reply->m_pList = static_cast<gx::Ref*>(list);
    return Start(reply, screen, frd_sq);
}

bool FriendLinkReply::Unlink(layerGameFriend* screen, listFriendInfoZR* list, gx::Ref* row, int frd_sq,
                             const std::string& nick) {
    auto* reply = new FriendLinkReply(EKIND_UNLINK, row, nick);
    reply->m_pList = static_cast<gx::Ref*>(list);
    return Start(reply, screen, frd_sq);
}

int FriendLinkReply::MaxAPAfter(EKIND kind, int maxAP, const ZRReply& reply) {
    if (kind == EKIND_REFUSE)
        return maxAP;
    int fromReply = 0;
    if (reply.Read("max_ap", fromReply))
        return fromReply < 0 ? 0 : fromReply;
    // Without it, the maximum moves by one whole point from the whole point below.
    const long long whole = static_cast<long long>(maxAP / 100) * 100;
    const long long moved = kind == EKIND_ACCEPT ? whole + 100 : whole - 100;
    return moved < 0 ? 0 : moved > INT_MAX ? INT_MAX : static_cast<int>(moved);
}

bool FriendLinkReply::Apply(const ZRReply& reply) {
    ZRGameData* data = ZRGameData::GetInst();
    const SLink& link = kLinks[m_eKind];
    Move(data->mem_friend_cnt, link.friends);
    Move(data->m_nBadge[ZRETCTableViewCell::kFriendRequestCounter], link.requests);
    Move(data->mem_cost, link.cost);
    if (m_eKind != EKIND_REFUSE) {
        data->max_ap = MaxAPAfter(m_eKind, data->max_ap, reply);
        if (g_pObjInfoUser)
            g_pObjInfoUser->UpdateAP();
    }
    if (link.requests != 0 && g_pObjMainButton5)
        g_pObjMainButton5->UpdateTTFNoticeETC();
    return true;
}

void FriendLinkReply::Show(const ZRReply&) {
    const SLink& link = kLinks[m_eKind];
    if (link.text)
        FriendBoxes::Tell(kTitle, FriendBoxes::Named(link.text, m_strNick),
                          FriendBoxes::Text(link.note1) + "\n" + FriendBoxes::Text(link.note2), kButton);
    if (auto* requests = dynamic_cast<listContractFriend*>(m_pList.get()))
        requests->RemoveRequest(m_pRow);
    if (auto* friends = dynamic_cast<listFriendInfoZR*>(m_pList.get()))
        friends->RemoveFriend(m_pRow);
    if (auto* screen = dynamic_cast<layerGameFriend*>(Screen()))
        screen->UpdateGUIFriendCount();
}

bool FriendLinkReply::ShowRefusal(int result) {
    if (m_eKind != EKIND_ACCEPT)
        return false;
    int text = 0;
    if (result == kOwnListFull)
        text = 3592;
    else if (result == kOtherListFull)
        text = 3514;
    else
        return false;
    FriendBoxes::Tell(kTitle, FriendBoxes::Text(text), kButton);
    return true;
}
