#pragma once
// The befriend offer, on the hub after a battle fought with a borrowed
// random player: the ally's thumbnail and nick, Yes to send a friend
// request to that player, No to let it be. Yes posts
// "/home/Embassy_Req_SetFriend.php" with the ally's friend code (under the
// waiting layer; the frames go on meanwhile); an accepted request closes
// the offer, a refused one shows the server's reason and closes it, and no
// reply leaves it open under the network-error box so that the player may
// press Yes again or No. In the first-run tutorial Yes sends nothing: the
// tutorial's own step follows, and No does nothing. Every touch is claimed.
//
// Owned by the scene it is added to (centred with SetCenter); keeps a copy
// of the ally. Main thread only.

#include "social/ZRFriendData.h"
#include "ui/ZRLayer.h"

namespace gx {
class ControlButton;
}

class RequestFriendLayer : public ZRLayer {
public:
    static constexpr const char* kPath = "/home/Embassy_Req_SetFriend.php";
    static constexpr int kBoxZ = 100;

    // Autoreleased; null when it cannot be made.
    static RequestFriendLayer* Create(const ZRFriendData& ally);
    bool Init(const ZRFriendData& ally);
    void SetCenter();

    void YesButton(gx::Ref* sender, unsigned controlEvent);
    void NoButton(gx::Ref* sender, unsigned controlEvent);
    void finish_SetFriend(gx::Ref* sender);

    bool onTouchBegan(gx::Touch* touch) override;

    const ZRFriendData& GetAlly() const { return m_Ally; }
    gx::ControlButton* GetYesButton() const { return m_pYesButton; }
    gx::ControlButton* GetNoButton() const { return m_pNoButton; }

protected:
    RequestFriendLayer() = default;
    void RequestDropped() override;

private:
    void Init_Controls();

    ZRFriendData m_Ally;
    gx::ControlButton* m_pYesButton = nullptr; // child
    gx::ControlButton* m_pNoButton = nullptr;  // child
};
