#include "town/layerMessageList.h"

#include "AppGlobals.h"
#include "RVP.h"
#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "data/ST_Message.h"
#include "data/ZRGameData.h"
#include "data/ZRJsonField.h"
#include "network/ZRFormBody.h"
#include "network/ZRNetwork.h"
#include "network/ZRRequestAPI.h"
#include "town/gsSelectOffice.h"
#include "town/layerCountryETCTable.h"
#include "town/listMessage.h"
#include "town/objMainButton5.h"
#include "ui/BoxParts.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZR_Default.h"
#include "ui/layerMsgBox.h"

#include "gx/core/Log.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"
#include "gx/ui/ControlEvent.h"

#include <cjson/cJSON.h>

#include <climits>
#include <string>

namespace {

const gx::Size kViewSize(614, 548);
const gx::Size kCellSize(614, 126);
constexpr int kViewX = 0;
constexpr int kViewY = -47;

std::string Common(const char* name) {
    return ZRUTIL::GetResDir(11, name);
}

std::string Text(const cJSON* item, const char* key) {
    std::string out;
    ZRJsonField::String(item, key, out);
    return out;
}

// A request's reply, or false (after the retry box) when none came or it
// has no result.
bool ReadResult(gx::Ref* network, int& result, const cJSON*& reply) {
    auto* request = dynamic_cast<ZRNetwork*>(network);
    if (!request || request->m_nStatus != ENETWORK_OK || !request->m_pJSON ||
        !ZRJsonField::Int(request->m_pJSON, "result", result)) {
        ZRGameData::GetInst()->RequestErrorRetryMsg();
        return false;
    }
    reply = request->m_pJSON;
    return true;
}

} // namespace

layerMessageList* layerMessageList::create() {
    auto* layer = new layerMessageList();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

layerMessageList::~layerMessageList() {
    DiscardList();
    UnbindBox();
}

void layerMessageList::UnbindBox() {
    // The confirmation box may outlive the screen.
    if (layerMsgBox* box = layerMsgBox::s_playerMsgBox)
        if (gx::ControlButton* button = box->GetButton1())
            button->removeHandler(this, nullptr, gx::ControlEvent::All);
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
    m_pDeleteAllButton = ZR_Default::MakeScale9CButton(
        m_pNodeFrame, Common("button 002").c_str(), gx::Size(131, 53), 2671, gx::Point(239.5f, 310.5f),
        gx::Color3B(80, 16, 5), ZR_Default::s_FontName, static_cast<float>(ZR_Default::s_Font32),
        EFONT_EFF_NONE);
    if (m_pDeleteAllButton)
        m_pDeleteAllButton->setName("btn.messages.deleteall");
    if (m_pDeleteAllButton)
        m_pDeleteAllButton->addHandler(this, GX_CONTROL(layerMessageList::BtnDeleteAll),
                                       gx::ControlEvent::TouchDown);
    Defaults::MakeScale9Sprite(m_pNodeFrame, Common("box_033").c_str(), gx::Size(614, 548), gx::Point(0, -46),
                               0);
    Defaults::MakeScale9Sprite(m_pNodeFrame, Common("bar 007").c_str(), gx::Size(640, 43),
                               gx::Point(0, 249.5f), 0);
    m_pCountLabel = Defaults::MakeLabelTTF(m_pNodeFrame, "", ZR_Default::s_FontName,
                                           static_cast<float>(ZR_Default::s_Font30), gx::Color3B::white(),
                                           gx::Point(0, 249), 0x11, EFONT_EFF_NONE);
    if (m_pCountLabel)
        m_pCountLabel->setString(
            ZRUTIL::FillText(ZRUI::DisplayText(210), {ZRGameData::GetInst()->m_nBadge[kMessageCounter]}));
    CreateMessageTableView();
    return true;
}

void layerMessageList::onExit() {
    if (m_bRequesting) {
        m_bRequesting = false;
        ZRGameData::GetInst()->RemoveWatingLayer();
    }
    // A confirmation after the screen went would send a request nobody answers.
    UnbindBox();
    ZRLayer::onExit();
}

void layerMessageList::DiscardList() {
    if (m_pList) {
        m_pList->release();
        m_pList = nullptr;
    }
}

bool layerMessageList::TakeReply() {
    // Left the scene meanwhile: its waiting layer went with it, and the slot
    // may already be another screen's.
    if (!m_bRequesting) {
        gx::log("layerMessageList: reply after the screen went, dropped");
        return false;
    }
    m_bRequesting = false;
    return true;
}

bool layerMessageList::Post(const char* path, const char* body, gx::ObjectFn done) {
    ZRGameData* data = ZRGameData::GetInst();
    if (!g_pAPICall || g_pAPICall->Call(this, done, g_strDomain + path, body) == -1) {
        data->RequestRetryMsg();
        return false;
    }
    m_bRequesting = true;
    data->CreateWatingLayer(nullptr);
    return true;
}

// --- the messages -----------------------------------------------------------

void layerMessageList::CreateMessageTableView() {
    DiscardList();
    m_pList = new listMessage();
    if (!Post(kMessagePath, "", GX_CALLO(layerMessageList::finish_CreateMessageTableView)))
        DiscardList();
}

void layerMessageList::finish_CreateMessageTableView(gx::Ref* network) {
    if (!TakeReply())
        return;
    ZRGameData* data = ZRGameData::GetInst();
    data->RemoveWatingLayer();
    int result = 0;
    const cJSON* reply = nullptr;
    if (!ReadResult(network, result, reply)) {
        gx::log("layerMessageList: no message reply");
        DiscardList();
        return;
    }
    if (!m_pList)
        return;
    if (result == 1) {
        int count = 0;
        // Read wide: a count past the int range must not wrap to a small one.
        long wide = 0;
        ZRJsonField::Long(reply, "sysmsg_count", wide);
        count = wide < 0 ? 0 : wide > INT_MAX ? INT_MAX : static_cast<int>(wide);
        const cJSON* found = cJSON_GetObjectItemCaseSensitive(reply, "sysmsg_data");
        const cJSON* messages = cJSON_IsArray(found) ? found : nullptr;
        // A count past the array reads only what was sent.
        int read = 0;
        const cJSON* item = nullptr;
        cJSON_ArrayForEach(item, messages) {
            if (read++ >= count)
                break;
            if (!cJSON_IsObject(item)) {
                gx::log("layerMessageList: message %d is no record", read - 1);
                continue;
            }
            int number = 0;
            int kind = 0;
            long time = 0;
            ZRJsonField::Int(item, "msg_sq", number);
            ZRJsonField::Int(item, "msg_type", kind);
            ZRJsonField::Long(item, "date", time);
            m_pList->Add(new ST_Message(number, static_cast<EST_MESSAGE_TYPE>(kind), Text(item, "msg_title"),
                                        Text(item, "msg_body"), time));
        }
    } else {
        data->RequestErrorData(result);
    }
    if (m_pList->getCount() > 0)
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
    box->SetEvent(this, gx::ControlEvent::TouchDown, GX_CONTROL(layerMessageList::BtnMsgDeleteAll));
}

void layerMessageList::BtnMsgDeleteAll(gx::Ref*, unsigned) {
    ZRFormBody body;
    body.add("fm_total_flag", 1);
    if (Post(kDeletePath, body.c_str(), GX_CALLO(layerMessageList::finish_DeleteAll)))
        m_nDeleteRow = kDeleteAllRow;
}

void layerMessageList::SendMsgDelete(int number, unsigned row) {
    ZRFormBody body;
    body.add("fm_total_flag", 0).add("fm_sq", number);
    if (Post(kDeletePath, body.c_str(), GX_CALLO(layerMessageList::finish_DeleteAll)))
        m_nDeleteRow = static_cast<int>(row);
}

void layerMessageList::finish_DeleteAll(gx::Ref* network) {
    if (!TakeReply())
        return;
    ZRGameData* data = ZRGameData::GetInst();
    data->RemoveWatingLayer();
    int result = 0;
    const cJSON* reply = nullptr;
    if (!ReadResult(network, result, reply)) {
        gx::log("layerMessageList: no delete reply");
        return;
    }
    if (result != 1) {
        data->RequestErrorData(result);
        return;
    }
    int& counter = data->m_nBadge[kMessageCounter];
    if (m_nDeleteRow == kDeleteAllRow) {
        counter = 0;
        if (m_pList)
            m_pList->RemoveList();
    } else {
        if (counter > 0)
            --counter;
        if (m_pList)
            m_pList->RemoveAtIndex(static_cast<unsigned>(m_nDeleteRow));
    }
    UpdateGUICnt();
}

void layerMessageList::UpdateGUICnt() {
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
