#include "town/layerETC_Gift.h"

#include "AppGlobals.h"
#include "RVP.h"
#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "data/ST_Gift.h"
#include "data/ZRGameData.h"
#include "data/ZRJsonField.h"
#include "network/ZRNetwork.h"
#include "network/ZRRequestAPI.h"
#include "town/ZRETCTableViewCell.h"
#include "town/layerCountryETCTable.h"
#include "town/layerTownUpgrade.h"
#include "town/listGift.h"
#include "town/objMainButton5.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZR_Default.h"

#include "gx/actions/RemoveSelf.h"
#include "gx/core/Log.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"
#include "gx/ui/ControlEvent.h"

#include <cjson/cJSON.h>

#include <climits>

namespace {

constexpr int kCommanderBuilding = 3;

int& GiftCounter() {
    return ZRGameData::GetInst()->m_nBadge[ZRETCTableViewCell::kGiftCounter];
}

} // namespace

layerETC_Gift* layerETC_Gift::create() {
    auto* layer = new layerETC_Gift();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool layerETC_Gift::init() {
    if (!ZRLayer::init())
        return false;
    const gx::Point centre = RVP::GetGameCenter();
    Defaults::MakeSprite(this, ZRUTIL::GetResDir(11, "bg_001").c_str(), centre);
    m_pNodeGUI = Defaults::MakeNodeFrame(this, centre);
    m_pNodeTitle = Defaults::MakeNodeFrame(this, centre);
    m_pBackButton =
        ZR_Default::MakeTitleAndBackButton(m_pNodeTitle, ZRUTIL::GetResDir(12, "icon_122").c_str(), true);
    if (m_pBackButton)
        m_pBackButton->setName("btn.gift.back");
    m_pList = new listGift(this);
    JSON_Gift();
    return true;
}

layerETC_Gift::~layerETC_Gift() {
    if (m_pList) {
        m_pList->Detach();
        m_pList->release();
    }
}

void layerETC_Gift::onExit() {
    // Nobody will free the bar or the waiting layer for a reply that is dropped.
    ZRGameData* data = ZRGameData::GetInst();
    if (m_bRequesting) {
        m_bRequesting = false;
        if (g_pObjMainButton5)
            g_pObjMainButton5->SetEnableBtn(EOBJ_BUTTON5_ALL);
        data->RemoveWatingLayer();
    }
    if (m_pList && m_pList->IsClaiming()) {
        m_pList->ForgetWaitingLayer();
        data->RemoveWatingLayer();
    }
    ZRLayer::onExit();
}

// --- the list ---------------------------------------------------------------

void layerETC_Gift::JSON_Gift() {
    if (g_pObjMainButton5)
        g_pObjMainButton5->SetEnableBtn(EOBJ_BUTTON5_NONE);
    ZRGameData* data = ZRGameData::GetInst();
    if (!g_pAPICall || g_pAPICall->Call(this, GX_CALLO(layerETC_Gift::finish_JSON_Gift),
                                        g_strDomain + kListPath, "") == -1) {
        if (g_pObjMainButton5)
            g_pObjMainButton5->SetEnableBtn(EOBJ_BUTTON5_ALL);
        data->RequestRetryMsg();
        return;
    }
    m_bRequesting = true;
    data->CreateWatingLayer(nullptr);
}

void layerETC_Gift::finish_JSON_Gift(gx::Ref* sender) {
    if (!m_bRequesting)
        return;
    m_bRequesting = false;
    if (g_pObjMainButton5)
        g_pObjMainButton5->SetEnableBtn(EOBJ_BUTTON5_ALL);
    ZRGameData::GetInst()->RemoveWatingLayer();
    auto* request = dynamic_cast<ZRNetwork*>(sender);
    if (!request || request->m_nStatus != ENETWORK_OK || !request->m_pJSON) {
        gx::log("layerETC_Gift: no gift list");
        return;
    }
    openJson(request->m_pJSON);
}

void layerETC_Gift::openJson(const cJSON* json) {
    int result = 0;
    const cJSON* gifts = cJSON_GetObjectItemCaseSensitive(json, "present_data");
    if (!ZRJsonField::Int(json, "result", result) || result < 1 || !cJSON_IsArray(gifts)) {
        gx::log("layerETC_Gift: gift list refused or without \"present_data\" (result %d)", result);
        ZRGameData::GetInst()->RequestErrorRetryMsg();
        return;
    }
    const int size = cJSON_GetArraySize(gifts);
    long count = size;
    ZRJsonField::Long(json, "present_count", count);
    GiftCounter() = count < 0 ? 0 : count > INT_MAX ? INT_MAX : static_cast<int>(count);
    if (g_pObjMainButton5)
        g_pObjMainButton5->UpdateTTFNoticeETC();
    // A count past the array would read rows that are not there.
    const int rows = count < size ? static_cast<int>(count < 0 ? 0 : count) : size;
    for (int i = 0; i < rows; ++i) {
        const cJSON* item = cJSON_GetArrayItem(gifts, i);
        int number = 0;
        int kind = 0;
        int value = 0;
        std::string title, text, picture, date;
        // Without its number a claim of the row would claim every gift.
        if (!cJSON_IsObject(item) || !ZRJsonField::Int(item, "pres_sq", number) || number <= 0) {
            gx::log("layerETC_Gift: gift %d without a usable \"pres_sq\", not shown", i);
            continue;
        }
        ZRJsonField::Int(item, "pres_type", kind);
        ZRJsonField::Int(item, "item_sq", value);
        ZRJsonField::String(item, "pres_title", title);
        ZRJsonField::String(item, "pres_desc", text);
        ZRJsonField::String(item, "ins_dttm", date);
        ZRJsonField::String(item, "card_img", picture);
        m_pList->AddGift(
            new ST_Gift(title, text, picture, date, static_cast<EGIFT_KIND>(kind), value, number), false);
    }
    createGUI();
    CreateTableView();
    // The menu under the box showed the counter of its own request.
    UpdateGiftCNT();
}

void layerETC_Gift::createGUI() {
    if (m_pCountLabel)
        return;
    Defaults::MakeScale9Sprite(m_pNodeGUI, ZRUTIL::GetResDir(11, "bar 007").c_str(), gx::Size(640, 43),
                               gx::Point(0, 249.5f), 0);
    Defaults::MakeScale9Sprite(m_pNodeGUI, ZRUTIL::GetResDir(11, "box 007").c_str(), gx::Size(614, 548),
                               gx::Point(0, -46), 0);
    m_pCountLabel = Defaults::MakeLabelTTF(
        m_pNodeGUI, ZRUTIL::FillText(ZRUI::DisplayText(kCountText), {GiftCounter()}).c_str(),
        ZR_Default::s_FontName, static_cast<float>(ZR_Default::s_Font28), gx::Color3B::white(),
        gx::Point(0, 250), 0x11, EFONT_EFF_NONE);
    m_pReceiveAllButton = ZR_Default::MakeScale9CButton(
        m_pNodeGUI, ZRUTIL::GetResDir(11, "boss_025").c_str(), gx::Size(363, 95), 2533, gx::Point(0, 171.5f),
        gx::Color3B::white(), ZR_Default::s_FontNameBox, static_cast<float>(ZR_Default::s_Font36),
        EFONT_EFF_NONE);
    if (m_pReceiveAllButton)
        m_pReceiveAllButton->setName("btn.gift.receiveall");
    if (m_pReceiveAllButton)
        m_pReceiveAllButton->addHandler(this, GX_CONTROL(layerETC_Gift::BtnReceiveAll),
                                        gx::ControlEvent::TouchDown);
}

void layerETC_Gift::CreateTableView() {
    if (m_pList)
        m_pList->CreateTableView(this, 0, -102, gx::Size(614, 438), gx::Size(614, 127));
}

void layerETC_Gift::BtnReceiveAll(gx::Ref*, unsigned) {
    if (GiftCounter() != 0 && m_pList)
        m_pList->JSON_PresentGet(listGift::kReceiveAll);
}

void layerETC_Gift::UpdateGiftCNT() {
    if (m_pCountLabel)
        m_pCountLabel->setString(ZRUTIL::FillText(ZRUI::DisplayText(kCountText), {GiftCounter()}));
    if (g_pObjMainButton5)
        g_pObjMainButton5->UpdateTTFNoticeETC();
    if (auto* menu = dynamic_cast<layerCountryETCTable*>(getParent()))
        menu->UpdateGUICnt();
}

// --- the commander upgrade --------------------------------------------------

void layerETC_Gift::OpenCommander() {
    if (m_pTownUpgrade)
        return;
    layerTownUpgrade::s_eViewTownNum = kCommanderBuilding;
    layerTownUpgrade* upgrade = layerTownUpgrade::create();
    if (!upgrade)
        return;
    if (gx::ControlButton* back = upgrade->GetBackButton())
        back->addHandler(this, GX_CONTROL(layerETC_Gift::BtnCommanderBack), gx::ControlEvent::TouchDown);
    addChild(upgrade);
    m_pTownUpgrade = upgrade;
    // Nothing of the gift box under the upgrade screen takes a touch.
    m_pNodeGUI->setVisible(false);
    m_pNodeTitle->setVisible(false);
    if (m_pList)
        m_pList->setVisible(false);
}

void layerETC_Gift::BtnCommanderBack(gx::Ref*, unsigned) {
    if (!m_pTownUpgrade)
        return;
    // Its button is still being pressed: the screen leaves at the end of the frame.
    m_pTownUpgrade->setVisible(false);
    m_pTownUpgrade->runAction(gx::RemoveSelf::create());
    m_pTownUpgrade = nullptr;
    m_pNodeGUI->setVisible(true);
    m_pNodeTitle->setVisible(true);
    if (m_pList)
        m_pList->setVisible(true);
}
