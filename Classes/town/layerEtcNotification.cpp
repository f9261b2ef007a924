#include "town/layerEtcNotification.h"

#include "AppGlobals.h"
#include "RVP.h"
#include "ZRUTIL.h"
#include "data/ST_Notice.h"
#include "data/ZRGameData.h"
#include "data/ZRJsonField.h"
#include "network/ZRFormBody.h"
#include "network/ZRNetwork.h"
#include "network/ZRRequestAPI.h"
#include "town/listNotice.h"
#include "ui/Defaults.h"
#include "ui/ZR_Default.h"

#include "gx/core/Log.h"
#include "gx/ui/ControlButton.h"

#include <cjson/cJSON.h>

#include <climits>
#include <string>

namespace {

const gx::Size kViewSize(579, 591);
const gx::Size kCellSize(579, 250);
constexpr int kViewX = 0;
constexpr int kViewY = -29;

const char* Text(const cJSON* item, const char* key) {
    const cJSON* value = cJSON_GetObjectItemCaseSensitive(item, key);
    return cJSON_IsString(value) ? value->valuestring : nullptr;
}

} // namespace

layerEtcNotification* layerEtcNotification::create() {
    auto* layer = new layerEtcNotification();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

layerEtcNotification::~layerEtcNotification() {
    if (m_pList)
        m_pList->release();
}

bool layerEtcNotification::init() {
    if (!ZRLayer::init())
        return false;
    const gx::Point centre = RVP::GetGameCenter();
    Defaults::MakeSprite(this, ZRUTIL::GetResDir(11, "bg_001").c_str(), centre);
    m_pNodeFrame = Defaults::MakeNodeFrame(this, centre);
    m_pNodeFrameTop = Defaults::MakeNodeFrame(this, centre);
    m_pBackButton =
        ZR_Default::MakeTitleAndBackButton(m_pNodeFrameTop, ZRUTIL::GetResDir(12, "icon_103").c_str(), true);
    if (m_pBackButton)
        m_pBackButton->setName("btn.notice.back");
    m_pList = new listNotice();
    CreateNotice();
    return true;
}

void layerEtcNotification::onExit() {
    if (m_bRequesting) {
        m_bRequesting = false;
        ZRGameData::GetInst()->RemoveWatingLayer();
    }
    ZRLayer::onExit();
}

void layerEtcNotification::CreateNotice() {
    ZRGameData* data = ZRGameData::GetInst();
    const int count = data->m_nBadge[kNoticeCounter];
    if (count < 1)
        return;
    ZRFormBody body;
    body.add("fm_pos", 0).add("fm_count", count);
    if (!g_pAPICall || g_pAPICall->Call(this, GX_CALLO(layerEtcNotification::finish_CreateNotice),
                                        g_strDomain + kNoticePath, body.c_str()) == -1) {
        data->RequestRetryMsg();
        return;
    }
    m_bRequesting = true;
    data->CreateWatingLayer(nullptr);
}

void layerEtcNotification::finish_CreateNotice(gx::Ref* network) {
    // Left the scene meanwhile: its waiting layer went with it, and the slot
    // may already be another screen's.
    if (!m_bRequesting) {
        gx::log("layerEtcNotification: notice reply after the screen went, dropped");
        return;
    }
    m_bRequesting = false;
    ZRGameData* data = ZRGameData::GetInst();
    data->RemoveWatingLayer();
    auto* request = dynamic_cast<ZRNetwork*>(network);
    int result = 0;
    if (!request || request->m_nStatus != ENETWORK_OK || !request->m_pJSON ||
        !ZRJsonField::Int(request->m_pJSON, "result", result)) {
        gx::log("layerEtcNotification: no notice reply");
        data->RequestErrorRetryMsg();
        CreateTableView();
        return;
    }
    if (result < 1) {
        data->RequestErrorData(result);
        CreateTableView();
        return;
    }
    int count = 0;
    // Read wide: a count past the int range must not wrap to a small one.
    long wide = 0;
    ZRJsonField::Long(request->m_pJSON, "notice_count", wide);
    count = wide < 0 ? 0 : wide > INT_MAX ? INT_MAX : static_cast<int>(wide);
    if (count <= 0)
        return;
    // A count past the array reads only what was sent.
    const cJSON* found = cJSON_GetObjectItemCaseSensitive(request->m_pJSON, "notice_data");
    const cJSON* notices = cJSON_IsArray(found) ? found : nullptr;
    int read = 0;
    const cJSON* item = nullptr;
    cJSON_ArrayForEach(item, notices) {
        if (read++ >= count)
            break;
        if (!cJSON_IsObject(item)) {
            gx::log("layerEtcNotification: notice %d is no record", read - 1);
            continue;
        }
        int type = 0;
        int isNew = 0;
        ZRJsonField::Int(item, "type", type);
        ZRJsonField::Int(item, "isNew", isNew);
        m_pList->Add(new ST_Notice(static_cast<ENOTICE_TYPE>(type), Text(item, "title"), Text(item, "body"),
                                   Text(item, "date"), isNew != 0),
                     false);
    }
    CreateTableView();
}

void layerEtcNotification::CreateTableView() {
    if (m_pList)
        m_pList->CreateTableView(this, kViewX, kViewY, kViewSize, kCellSize);
}
