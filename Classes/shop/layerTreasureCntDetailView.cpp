/*
 * Lets the player set how many copies of the selected treasure to use on the selected general.
 * init reads the treasure's row, builds the sheet and, for kinds 1 to 3, adds the value boxes and
 * the count buttons. A button press goes to BtnCount, which proposes a new count;
 * IsUpgradeAndUpdateGUI checks it against the general and rewrites the value labels only when it
 * is accepted. The count itself is kept in the game data, not here, so whoever handles OK reads it
 * from there.
 */
#include "shop/layerTreasureCntDetailView.h"

#include "SoundEffect.h"
#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "data/ZRCardData.h"
#include "data/ZRGameData.h"
#include "data/ZRSQLite.h"
#include "data/ZRTreasureData.h"
#include "generals/UpgradeRules.h"
#include "generals/UpgradeStage.h"
#include "shop/TreasureSheet.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZR_Default.h"
#include "ui/layerMsgBox.h"

#include "gx/core/Create.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

std::string Common(const char* name) {
    return ZRUTIL::GetResDir(11, name);
}

const gx::Color3B kGold(255, 204, 51);

} // namespace

layerTreasureCntDetailView* layerTreasureCntDetailView::create() {
    return gx::initialised(new layerTreasureCntDetailView(), &layerTreasureCntDetailView::init);
}

bool layerTreasureCntDetailView::init() {
    if (!ZRLayer::init())
        return false;
    ZRGameData* data = ZRGameData::GetInst();
    // The selection must be made before the view is created, as init fails without one.
    const ZRTreasureData* treasure = data->GetSelectTreasureData();
    // A treasure the table does not know cannot be described or counted.
    if (!treasure || !g_pDataDB || !g_pDataDB->GetTreasureData(treasure->trea_sq, m_Row))
        return false;
    // Taken once at opening; BtnCount uses it as the upper bound for the plus button.
    m_nOwned = treasure->trea_cnt;
    // 1 is STR, 2 INT and 3 SPD. Kind 4 gets the same 270 as the plain detail view, and no kind
    // outside 1 to 3 gets count buttons, so its count stays at 1.
    m_nKind = UpgradeRules::CountKind(m_Row.trea_kind);
    const TreasureSheet::Parts parts =
        TreasureSheet::Build(this, m_Row, m_nOwned, m_nKind == 4 ? 270.0f : 359.0f, "treasurecount");
    m_pBtnBack = parts.back;
    m_pBtnOK = parts.ok;
    data->m_nSelectTreasureCnt = 1;
    if (m_nKind >= 1 && m_nKind <= 3) {
        BuildStats(parts.frame);
        // Must follow BuildStats, which makes the labels this call fills.
        IsUpgradeAndUpdateGUI(1);
    }
    return true;
}

void layerTreasureCntDetailView::BuildStats(gx::Node* frame) {
    const float y = -60;
    // Boxes at x -195, 0 and 195, the columns of the captions and values below: the stat's name,
    // its present value and its value after use.
    for (int i = 0; i < 3; ++i)
        Defaults::MakeScale9Sprite(frame, Common("box 008").c_str(), gx::Size(184, 73),
                                   gx::Point(-195 + 195.0f * static_cast<float>(i), y), 0);
    Defaults::MakeLabelTTF(frame, 615, {.size = 20, .colour = kGold}, gx::Point(-195, y + 18));
    // Texts 616 to 618 for kinds 1 to 3; init calls this for no other kind.
    Defaults::MakeLabelTTF(frame, 615 + m_nKind, {.size = 24}, gx::Point(-195, y - 12));
    Defaults::MakeLabelTTF(frame, 724, {.size = 20, .colour = kGold}, gx::Point(0, y + 18));
    m_pCurLabel = Defaults::MakeLabelTTF(frame, "", {.size = 24}, gx::Point(0, y - 12));
    Defaults::MakeLabelTTF(frame, 725, {.size = 20, .colour = kGold}, gx::Point(195, y + 18));
    m_pAfterLabel = Defaults::MakeLabelTTF(frame, "", {.size = 24}, gx::Point(195, y - 12));
    const float row = -150;
    m_pBtnMinus = ZR_Default::MakeScale9CButton(frame, Common("abutton_010").c_str(), gx::Size(72, 72), 0,
                                                gx::Point(-130, row), {});
    Defaults::MakeScale9Sprite(frame, Common("abox_002").c_str(), gx::Size(165, 72), gx::Point(0, row), 0);
    Defaults::MakeLabelTTF(frame, 767, {.size = 20}, gx::Point(-40, row));
    m_pCountLabel =
        Defaults::MakeLabelTTF(frame, "1", {.font = EFONT_ROLE_NUMBER, .size = 30}, gx::Point(40, row));
    m_pBtnPlus = ZR_Default::MakeScale9CButton(frame, Common("abutton_009").c_str(), gx::Size(72, 72), 0,
                                               gx::Point(130, row), {});
    int tag = 1;
    for (gx::ControlButton* b : {m_pBtnMinus, m_pBtnPlus}) {
        if (!b)
            continue;
        // BtnCount tells the buttons apart by this tag: 1 takes a copy away, another value adds
        // one.
        b->setTag(tag);
        b->setName(tag == 1 ? "btn.treasurecount.minus" : "btn.treasurecount.plus");
        b->addHandler(this, GX_CONTROL(layerTreasureCntDetailView::BtnCount), gx::ControlEvent::TouchDown);
        ++tag;
    }
}

// A refusal returns before any label is touched, so the display keeps showing the last accepted
// count. No selected general is a refusal too.
bool layerTreasureCntDetailView::IsUpgradeAndUpdateGUI(int n) {
    const ZRCardData* card = ZRGameData::GetInst()->m_pSelectCard;
    if (!card || n < 1)
        return false;
    if (m_nKind == 1 || m_nKind == 2) {
        const bool str = m_nKind == 1;
        const int cur = str ? card->GetSTR() : card->GetINT();
        const int max = str ? card->GetMaxSTR() : card->GetMaxINT();
        const UpgradeRules::CountCheck c =
            UpgradeRules::CheckStatCount(cur, max, m_Row.trea_gain, m_Row.trea_limit, n);
        if (!c.accepted)
            return false;
        if (m_pCurLabel)
            m_pCurLabel->setString(UpgradeStage::Print("%d/%d", cur, max));
        // The gain is shown beside the value, not added to it: a stat of 70 that would rise by 6
        // reads "70+6".
        if (m_pAfterLabel)
            m_pAfterLabel->setString(UpgradeStage::Print("%d+%d", cur, c.increase));
        return true;
    }
    // Speed improves downwards, so the label shows a decrease, such as "1.50-0.20". Unlike STR and
    // INT, the check does not take the treasure's own limit.
    if (m_nKind == 3) {
        const float cur = card->GetSPD();
        const float max = card->GetMaxSPD();
        const UpgradeRules::SpeedCheck c = UpgradeRules::CheckSpeedCount(cur, max, m_Row.trea_gain, n);
        if (!c.accepted)
            return false;
        if (m_pCurLabel)
            m_pCurLabel->setString(UpgradeStage::Print("%.02f/%.02f", cur, max));
        if (m_pAfterLabel)
            m_pAfterLabel->setString(UpgradeStage::Print("%.02f-%.02f", cur, c.decrease));
        return true;
    }
    return false;
}

void layerTreasureCntDetailView::BtnCount(gx::Ref* sender, unsigned) {
    SoundEffect::Player().PlaySE(5, false);
    auto* button = dynamic_cast<gx::Node*>(sender);
    if (!button)
        return;
    ZRGameData* data = ZRGameData::GetInst();
    int n = data->m_nSelectTreasureCnt;
    if (button->getTag() == 1) {
        // At 1 the minus button proposes 1 again, so the count never falls to 0.
        n = std::max(n - 1, 1);
    } else {
        ++n;
        // Running out of copies or passing ten ends quietly, without the box below: with 3 owned,
        // plus at 3 proposes 4 and returns; with 25 owned it stops at 10.
        if (n > m_nOwned || n > kMaxCount)
            return;
    }
    // Stored only once accepted, so a refused count leaves the game data and the labels as they
    // were.
    if (IsUpgradeAndUpdateGUI(n)) {
        data->m_nSelectTreasureCnt = n;
        if (m_pCountLabel)
            m_pCountLabel->setString(std::to_string(n));
        return;
    }
    // Reached only when the general cannot take the proposed count; the box names the general and
    // the treasure.
    if (layerMsgBox* box = layerMsgBox::sharedlayerMsgBox()) {
        bool found = false;
        const std::string general = data->m_pSelectCard
                                        ? ZRUI::DisplayTextIfAny(data->m_pSelectCard->card_nm_sq, found)
                                        : std::string();
        const std::string treasure = ZRUI::DisplayTextIfAny(m_Row.trea_nm_sq, found);
        const std::string text = ZRUTIL::FillText(ZRUI::DisplayText(3788), {general, treasure});
        box->Init(ELAYER_MSG_BOX_TYPE_OK, ZRUI::DisplayText(3554).c_str(), text.c_str(),
                  ZRUI::DisplayText(3503).c_str(), nullptr);
    }
}
