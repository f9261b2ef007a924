#pragma once
// The system-message screen of the ETC menu: the messages the game server
// addressed to the player ("/etc/Etc_SysMsg.php"), one row each in the
// server's order (listMessage), the count label showing the system-message
// counter (the fourth m_nBadge counter), and deletion on the server
// ("/etc/Etc_SysMsgDelete.php") of one message (its row's button, no
// confirmation) or of all (after a confirmation box). An accepted delete
// changes the local list and the counter and redraws the ETC menu's badges
// and the bottom bar's; a failed or refused one shows the standard box and
// changes nothing. The messages are fetched once per opening.
//
// Ownership: a child of the ETC menu, which binds the back button
// (GetBackButton) and takes the screen away; owns the list (one reference;
// null while there are no messages; released by the destructor, which takes
// its table view out) and its nodes as children. A screen that leaves while
// a request is out takes its waiting layer with it and never hears of the
// reply, and a confirmation box left up calls nothing of it (ZRLayer).
// Main thread only.

#include "ui/ZRLayer.h"

namespace gx {
class ControlButton;
class Label;
} // namespace gx

class listMessage;

class layerMessageList : public ZRLayer {
public:
    static constexpr const char* kMessagePath = "/etc/Etc_SysMsg.php";
    static constexpr const char* kDeletePath = "/etc/Etc_SysMsgDelete.php";
    // The system-message counter in ZRGameData::m_nBadge.
    static constexpr int kMessageCounter = 3;
    // The row of a delete-all request.
    static constexpr int kDeleteAllRow = -1;

    // Autoreleased, with the request sent; null when it cannot be made.
    static layerMessageList* create();
    bool init() override;

    void CreateMessageTableView();
    void finish_CreateMessageTableView(gx::Ref* network);
    // The delete-all button (touch-down): the confirmation box when the
    // counter is above 0.
    void BtnDeleteAll(gx::Ref* sender, unsigned controlEvent);
    // The box's first button: the delete-all request.
    void BtnMsgDeleteAll(gx::Ref* sender, unsigned controlEvent);
    void SendMsgDelete(int number, unsigned row);
    void finish_DeleteAll(gx::Ref* network);
    // The ETC menu's badges, the bottom bar's ETC badge and the count label.
    void UpdateGUICnt();

    gx::ControlButton* GetBackButton() const { return m_pBackButton; }
    gx::ControlButton* GetDeleteAllButton() const { return m_pDeleteAllButton; }
    gx::Label* GetCountLabel() const { return m_pCountLabel; }
    listMessage* GetList() const { return m_pList; }

protected:
    layerMessageList() = default;
    ~layerMessageList() override;

private:
    void DiscardList();

    gx::Node* m_pNodeFrame = nullptr;
    gx::ControlButton* m_pBackButton = nullptr;
    gx::ControlButton* m_pDeleteAllButton = nullptr;
    gx::Label* m_pCountLabel = nullptr;
    listMessage* m_pList = nullptr; // owned; null without messages
    int m_nDeleteRow = kDeleteAllRow;
};
