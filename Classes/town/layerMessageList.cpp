/*
 * Shows the player's messages in a table and deletes one or all of them on the server. init builds
 * the frame and asks for the list; the reply fills m_pList, which then puts up the table. A delete
 * notes in m_nDeleteRow what was asked for, and finish_DeleteAll applies it to the list and to the
 * shared counter m_nBadge[kMessageCounter] once the server has agreed. UpdateGUICnt then refreshes
 * the places that show the count.
 */
#include "town/layerMessageList.h"

#include "RVP.h"
#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "data/ST_Message.h"
#include "data/ZRGameData.h"
#include "network/ZRFormBody.h"
#include "town/gsSelectOffice.h"
#include "town/layerCountryETCTable.h"
#include "town/listMessage.h"
#include "town/objMainButton5.h"
#include "ui/BoxParts.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZR_Default.h"
#include "ui/layerMsgBox.h"

#include "gx/core/Create.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"
#include "gx/ui/ControlEvent.h"

#include <climits>
#include <string>

namespace {

// The view is 548 high and a cell 126, so four whole cells and 44 of a fifth are in sight.
const gx::Size kViewSize(614, 548);
const gx::Size kCellSize(614, 126);
constexpr int kViewX = 0;
constexpr int kViewY = -47;

std::string Common(const char* name) {
    return ZRUTIL::GetResDir(11, name);
}

} // namespace

layerMessageList* layerMessageList::create() {
    return gx::initialised(new layerMessageList(), &layerMessageList::init);
}

layerMessageList::~layerMessageList() {
    DiscardList();
}

bool layerMessageList::init() {
    if (!ZRLayer::init())
        return false;
    const gx::Point centre = RVP::GetGameCenter();
    Defaults::MakeSprite(this, Common("bg_001").c_str(), centre);
    m_pNodeFrame = Defaults::MakeNodeFrame(this, centre);
    m_pBackButton =
        ZR_Default::MakeTitleAndBackButton(m_pNodeFrame, ZRUTIL::GetResDir(12, "icon_106").c_str(), true);
    if (m_pBackButton)
        m_pBackButton->setName("btn.messages.back");
    m_pDeleteAllButton = ZR_Default::MakeScale9CButton(m_pNodeFrame, Common("button 002").c_str(),
                                                       gx::Size(131, 53), 2671, gx::Point(239.5f, 310.5f),
                                                       {.size = 32, .colour = gx::Color3B(80, 16, 5)});
    if (m_pDeleteAllButton)
        m_pDeleteAllButton->setName("btn.messages.deleteall");
    if (m_pDeleteAllButton)
        m_pDeleteAllButton->addHandler(this, GX_CONTROL(layerMessageList::BtnDeleteAll),
                                       gx::ControlEvent::TouchDown);
    Defaults::MakeScale9Sprite(m_pNodeFrame, Common("box_033").c_str(), gx::Size(614, 548), gx::Point(0, -46),
                               0);
    Defaults::MakeScale9Sprite(m_pNodeFrame, Common("bar 007").c_str(), gx::Size(640, 43),
                               gx::Point(0, 249.5f), 0);
    m_pCountLabel = Defaults::MakeLabelTTF(m_pNodeFrame, "", {.size = 30}, gx::Point(0, 249));
    // The number is the badge counter, not the length of the list, so it can be shown before the
    // reply is in.
    if (m_pCountLabel)
        m_pCountLabel->setString(
            ZRUTIL::FillText(ZRUI::DisplayText(210), {ZRGameData::GetInst()->m_nBadge[kMessageCounter]}));
    // A refused request does not fail init; the screen then opens without a list.
    CreateMessageTableView();
    return true;
}

void layerMessageList::DiscardList() {
    // m_pList holds the reference that came from new, so one release belongs to it; setting it to
    // null lets this be called again, as the destructor does.
    if (m_pList) {
        m_pList->release();
        m_pList = nullptr;
    }
}

// --- the messages -----------------------------------------------------------

void layerMessageList::CreateMessageTableView() {
    DiscardList();
    // Made before the request because the reply is read into it.
    m_pList = new listMessage();
    if (!SendRequest(kMessagePath, {}, GX_CALLO(layerMessageList::finish_CreateMessageTableView)))
        DiscardList();
}

void layerMessageList::finish_CreateMessageTableView(gx::Ref* network) {
    const ZRReply reply = TakeReply(network, EREPLY_RESULT_ONE);
    if (reply && m_pList) {
        for (const ZRReply item : reply.List("sysmsg_count", "sysmsg_data"))
            m_pList->Add(new ST_Message(item.Int("msg_sq"),
                                        static_cast<EST_MESSAGE_TYPE>(item.Int("msg_type")),
                                        item.Text("msg_title"), item.Text("msg_body"), item.Long("date")));
    }
    // A failed reply and one without messages both end with m_pList null, which is why
    // finish_DeleteAll tests it.
    if (m_pList && m_pList->getCount() > 0)
        m_pList->CreateTableView(this, kViewX, kViewY, kViewSize, kCellSize);
    else
        DiscardList();
}

// --- deleting ---------------------------------------------------------------

void layerMessageList::BtnDeleteAll(gx::Ref*, unsigned) {
    // A counter below 0 is the server's slip, not messages to delete.
    if (ZRGameData::GetInst()->m_nBadge[kMessageCounter] <= 0)
        return;
    ZRUI::PlayButtonSound();
    layerMsgBox* box = layerMsgBox::sharedlayerMsgBox();
    if (!box)
        return;
    box->Init(ELAYER_MSG_BOX_TYPE_YESNO, ZRUI::DisplayText(3554).c_str(), ZRUI::DisplayTextLF(3762).c_str(),
              ZRUI::DisplayText(3504).c_str(), ZRUI::DisplayText(3505).c_str());
    // Nothing is sent yet; the request goes out when the box calls BtnMsgDeleteAll.
    box->SetEvent(this, gx::ControlEvent::TouchDown, GX_CONTROL(layerMessageList::BtnMsgDeleteAll));
}

void layerMessageList::BtnMsgDeleteAll(gx::Ref*, unsigned) {
    // The row is noted only for an accepted request, so a refused one cannot change what the reply
    // to a delete still out will remove. This counts on the reply coming after SendRequest has
    // returned.
    if (SendRequest(kDeletePath, ZRFormBody().add("fm_total_flag", 1),
                    GX_CALLO(layerMessageList::finish_DeleteAll)))
        m_nDeleteRow = kDeleteAllRow;
}

// The number names the message to the server, the row is its place in the list here. fm_total_flag
// is 0 for one message and 1 for all.
void layerMessageList::SendMsgDelete(int number, unsigned row) {
    if (SendRequest(kDeletePath, ZRFormBody().add("fm_total_flag", 0).add("fm_sq", number),
                    GX_CALLO(layerMessageList::finish_DeleteAll)))
        m_nDeleteRow = static_cast<int>(row);
}

void layerMessageList::finish_DeleteAll(gx::Ref* network) {
    // A failed or refused delete shows its box and changes nothing.
    if (!TakeReply(network, EREPLY_RESULT_ONE))
        return;
    ZRGameData* data = ZRGameData::GetInst();
    // A reference into the shared data, so the changes below are what UpdateGUICnt shows.
    int& counter = data->m_nBadge[kMessageCounter];
    if (m_nDeleteRow == kDeleteAllRow) {
        counter = 0;
        if (m_pList)
            m_pList->RemoveList();
    } else {
        // A counter of 3 becomes 2, but one already at 0 or below stays as it is.
        if (counter > 0)
            --counter;
        if (m_pList)
            m_pList->RemoveAtIndex(static_cast<unsigned>(m_nDeleteRow));
    }
    UpdateGUICnt();
}

void layerMessageList::UpdateGUICnt() {
    // With another parent, or none, the cast gives null and the menu is looked up through the hub
    // instead.
    auto* menu = dynamic_cast<layerCountryETCTable*>(getParent());
    if (!menu && g_pSelectOffice)
        menu = g_pSelectOffice->GetCountryETCTable();
    if (menu)
        menu->UpdateGUICnt();
    if (g_pObjMainButton5)
        g_pObjMainButton5->UpdateTTFNoticeETC();
    if (m_pCountLabel)
        m_pCountLabel->setString(
            ZRUTIL::FillText(ZRUI::DisplayText(210), {ZRGameData::GetInst()->m_nBadge[kMessageCounter]}));
}
