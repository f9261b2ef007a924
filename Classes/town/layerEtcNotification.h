#pragma once
// The notice screen of the ETC menu: the operator's current notices, asked
// of the game server ("/etc/Etc_Notice.php") for as many as the notice
// counter (the first m_nBadge counter) says, one row each in the server's
// order (listNotice). With the counter below 1 nothing is asked and the
// screen has no table; a failed or refused request shows the standard box
// and an empty table; a reply of no notices builds no table. The list is
// made once per opening and never fetched again.
//
// Ownership: a child of the ETC menu, which binds the back button
// (GetBackButton) and takes the screen away; owns the list (one reference,
// released by the destructor) and its nodes as children. A screen that
// leaves while its request is out takes its waiting layer with it and never
// hears of the reply (ZRLayer). Main thread only.

#include "ui/ZRLayer.h"

namespace gx {
class ControlButton;
}

class listNotice;

class layerEtcNotification : public ZRLayer {
public:
    static constexpr const char* kNoticePath = "/etc/Etc_Notice.php";
    // The notice counter in ZRGameData::m_nBadge.
    static constexpr int kNoticeCounter = 0;

    // Autoreleased, with the request sent; null when it cannot be made.
    static layerEtcNotification* create();
    bool init() override;

    void CreateNotice();
    void finish_CreateNotice(gx::Ref* network);
    void CreateTableView();

    gx::ControlButton* GetBackButton() const { return m_pBackButton; }
    listNotice* GetList() const { return m_pList; }

protected:
    layerEtcNotification() = default;
    ~layerEtcNotification() override;

private:
    gx::Node* m_pNodeFrame = nullptr;
    gx::Node* m_pNodeFrameTop = nullptr;
    gx::ControlButton* m_pBackButton = nullptr;
    listNotice* m_pList = nullptr; // owned
};
