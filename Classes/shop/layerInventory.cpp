/*
 * Builds the two-tab page once in init and afterwards only switches visibility, titles and counts
 * on the nodes it made. SelectTab is the centre: the tab buttons, init and EnableLayer go through
 * it, and it records the tab in a static that Tab() reads back. A touched treasure runs
 * ItemTouched, which hides the page and opens the popup; the popup's back button reverses both
 * steps, while its OK hands control to the parent street. Both lists must exist before SelectTab
 * runs, because it uses them without a null test. Arrays of two are indexed 0 for treasures and 1
 * for materials.
 */
#include "shop/layerInventory.h"

#include "RVP.h"
#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "shop/TreasureTableScreen.h"
#include "shop/layerTreasureDetailView.h"
#include "shop/listInventory.h"
#include "town/layerCountryStreet.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZR_Default.h"
#include "ui/layerPopupSort.h"

#include "gx/core/Create.h"
#include "gx/core/Log.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <cstdio>

// Held as an int, so Tab() turns it into the enum: the material value gives materials and whatever
// else is stored gives treasures.
int layerInventory::s_eTabInventoryKind = EINVENTORY_TREASURE;

namespace {

std::string Common(const char* name) {
    return ZRUTIL::GetResDir(11, name);
}

} // namespace

layerInventory* layerInventory::create() {
    return gx::initialised(new layerInventory(), &layerInventory::init);
}

bool layerInventory::init() {
    if (!ZRLayer::init())
        return false;
    // m_pFrame carries the decoration, labels and buttons, which lets EnableLayer shift them
    // together. The two tables are created on the layer itself instead.
    ZRGameData* data = ZRGameData::GetInst();
    m_pFrame = Defaults::MakeNodeFrame(this, RVP::GetGameCenter(), -1);
    Defaults::MakeSprite(m_pFrame, ZRUTIL::GetResDir(7, data->m_strBuildingImg[data->m_eCurTownView]).c_str(),
                         gx::Point(0, 12));
    m_pBtnBack =
        ZR_Default::MakeTitleAndBackButton(m_pFrame, ZRUTIL::GetResDir(12, "icon_042").c_str(), false);
    if (m_pBtnBack)
        m_pBtnBack->setName("btn.inventory.back");
    const char* panels[2] = {"box_019", "box_017"};
    const char* frames[2] = {"frame_005", "frame_002"};
    for (int i = 0; i < 2; ++i) {
        m_pPanel[i] = Defaults::MakeScale9Sprite(m_pFrame, Common(panels[i]).c_str(), gx::Size(611, 493),
                                                 gx::Point(0, -78), 0);
        m_pTabFrame[i] = Defaults::MakeScale9Sprite(m_pFrame, Common(frames[i]).c_str(), gx::Size(620, 527),
                                                    gx::Point(0, -60), 0);
    }
    Defaults::MakeSprite(m_pFrame, Common("bar 002").c_str(), gx::Point(0, 258));
    // The shadow is made before the title and sits 2 right and 2 down of it, so the title draws on
    // top. Both start empty and get their text from SelectTab.
    m_pTitleShadow = Defaults::MakeLabelTTF(
        m_pFrame, "", {.size = 28, .colour = gx::Color3B(0, 0, 0), .alignment = 0x10}, gx::Point(-288, 256));
    m_pTitle = Defaults::MakeLabelTTF(m_pFrame, "", {.size = 28, .alignment = 0x10}, gx::Point(-290, 258));
    Defaults::MakeScale9Sprite(m_pFrame, Common("box 003").c_str(), gx::Size(108, 34), gx::Point(80, 258), 0);
    m_pCount =
        Defaults::MakeLabelTTF(m_pFrame, "", {.font = EFONT_ROLE_NUMBER, .size = 24}, gx::Point(80, 258));
    const char* headers[2] = {"frame_004", "frame_001"};
    const int captions[2] = {844, 843};
    for (int i = 0; i < 2; ++i) {
        // The headers are plain pictures; a button of the same 202 by 50 size is laid over each to
        // take the touch. The caption gets order 2 so that it stays above a header, which
        // SelectTab moves between 0 and 1.
        const gx::Point at(i == 0 ? -205.0f : 0.0f, 200);
        m_pHeader[i] =
            Defaults::MakeScale9Sprite(m_pFrame, Common(headers[i]).c_str(), gx::Size(202, 50), at, 0);
        Defaults::MakeLabelTTF(m_pFrame, captions[i], {.size = 24}, at, 2);
        if (gx::ControlButton* tab =
                ZR_Default::MakeIconButton(m_pFrame, gx::Rect(), gx::Size(202, 50), at)) {
            tab->setName(i == 0 ? "btn.inventory.treasures" : "btn.inventory.materials");
            tab->addHandler(this,
                            i == 0 ? GX_CONTROL(layerInventory::BtnTabLeft)
                                   : GX_CONTROL(layerInventory::BtnTabRight),
                            gx::ControlEvent::TouchDown);
        }
    }
    // Each list comes from a plain new, and the reference it starts with belongs to this page
    // until the destructor releases it. The callback captures this without holding it.
    m_pTreasures =
        new listInventory([this](int slot, bool usable) { ItemTouched(EINVENTORY_TREASURE, slot, usable); });
    m_pTreasures->CreateTableView(this, 0, -78, gx::Size(600, 484), gx::Size(600, 174), EINVENTORY_TREASURE);
    m_pMaterials =
        new listInventory([this](int slot, bool usable) { ItemTouched(EINVENTORY_MATERIAL, slot, usable); });
    m_pMaterials->CreateTableView(this, 0, -78, gx::Size(600, 484), gx::Size(600, 174), EINVENTORY_MATERIAL);
    m_pBtnSort =
        ZR_Default::MakeScale9CButton(m_pFrame, Common("button 002").c_str(), gx::Size(131, 53),
                                      ZRGameData::GetEquipmentSortTextNumber(data->m_eEquipmentSort),
                                      gx::Point(230, 258), {.size = 36, .colour = gx::Color3B(80, 16, 5)});
    if (m_pBtnSort) {
        m_pBtnSort->setName("btn.inventory.sort");
        m_pBtnSort->addHandler(this, GX_CONTROL(layerInventory::BtnSortListTouchInsideUp),
                               gx::ControlEvent::TouchDown);
    }
    UpdateTTFCNT(Tab());
    SelectTab(Tab());
    return true;
}

layerInventory::~layerInventory() {
    // Detach comes before release because something else may still hold a list, and its callback
    // would then point at a destroyed page. The null test covers an init that stopped before the
    // lists were made.
    for (listInventory* list : {m_pTreasures, m_pMaterials}) {
        if (list) {
            list->Detach();
            list->release();
        }
    }
}

void layerInventory::SelectTab(EINVENTORY_KIND kind) {
    s_eTabInventoryKind = kind;
    // Reduces the kind to an array index, so 1 - shown is the other tab. The chosen header is
    // raised to order 1 and the other lowered to 0, which puts the active one in front.
    const int shown = kind == EINVENTORY_MATERIAL ? 1 : 0;
    if (m_pHeader[shown])
        m_pHeader[shown]->setZOrder(1);
    if (m_pHeader[1 - shown])
        m_pHeader[1 - shown]->setZOrder(0);
    for (int i = 0; i < 2; ++i) {
        if (m_pPanel[i])
            m_pPanel[i]->setVisible(i == shown);
        if (m_pTabFrame[i])
            m_pTabFrame[i]->setVisible(i == shown);
    }
    m_pTreasures->setVisible(shown == 0);
    m_pMaterials->setVisible(shown == 1);
    const std::string title = ZRUI::DisplayText(shown == 0 ? 875 : 876);
    if (m_pTitle)
        m_pTitle->setString(title);
    if (m_pTitleShadow)
        m_pTitleShadow->setString(title);
    // Sort kind 0 keeps the list's own order.
    if (ZRGameData::GetInst()->m_eEquipmentSort == ESORT_EQUIPMENT_RARITY_LOW)
        GetList(kind)->ChangeSort(1);
    UpdateTTFCNT(kind);
}

void layerInventory::UpdateTTFCNT(EINVENTORY_KIND kind) {
    const ZRGameData* data = ZRGameData::GetInst();
    // A list that does not exist counts as 0. The same number goes on both sides of the slash, so
    // 12 treasures read "12/12" and a missing list reads "0/0".
    const size_t n = kind == EINVENTORY_MATERIAL
                         ? (data->m_pMaterialList ? data->m_pMaterialList->size() : 0)
                         : (data->m_pTreasureList ? data->m_pTreasureList->size() : 0);
    char text[32];
    std::snprintf(text, sizeof text, "%zu/%zu", n, n);
    if (m_pCount)
        m_pCount->setString(text);
}

void layerInventory::EnableLayer(bool show) {
    // The early return keeps the shifts paired. The page starts shown, so hiding moves the frame
    // 640 left and the next show moves it 640 right, back to its place; a repeated call would
    // otherwise push it further out.
    if (m_bShown == show)
        return;
    m_bShown = show;
    m_pFrame->setPosition(m_pFrame->getPosition() + gx::Point(show ? 640.0f : -640.0f, 0));
    // Coming back always lands on the treasure tab, whatever was open before, and reloads that
    // table so that changes made meanwhile appear.
    if (show) {
        SelectTab(EINVENTORY_TREASURE);
        m_pTreasures->Reload();
    }
    setVisible(show);
    // Moving the frame does not concern the tables, so their visibility is set here: both off when
    // hiding, and just the current tab's on when showing.
    for (listInventory* list : {m_pTreasures, m_pMaterials})
        list->setVisible(show && list == GetList(Tab()));
}

void layerInventory::ItemTouched(EINVENTORY_KIND kind, int slot, bool usable) {
    // Touches on materials end here. The last argument tells ChooseTouched whether a popup is
    // already up, and a false answer leaves the page as it is.
    if (kind != EINVENTORY_TREASURE ||
        !TreasureTableScreen::ChooseTouched(slot, usable, m_pDetail != nullptr))
        return;
    EnableLayer(false);
    EnableEquipmentDetailView(true);
}

void layerInventory::EnableEquipmentDetailView(bool open) {
    // Both ways out of the popup are bound to handlers of this page, which close it again through
    // the other branch.
    if (open)
        TreasureTableScreen::OpenPopup(this, m_pDetail,
                                       GX_CONTROL(layerInventory::BtnDetailViewBackTouchInsideUp),
                                       GX_CONTROL(layerInventory::BtnDetailViewOKTouchInsideUp));
    else
        TreasureTableScreen::ClosePopup(m_pDetail);
}

void layerInventory::BtnDetailViewBackTouchInsideUp(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(1, false);
    EnableEquipmentDetailView(false);
    EnableLayer(true);
}

void layerInventory::BtnDetailViewOKTouchInsideUp(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(0, false);
    // NewLayer may make the street drop this page while the handler is still running, so the guard
    // keeps the object alive until it returns. The popup is closed first, while the page is still
    // in place.
    gx::RefGuard keep(this);
    EnableEquipmentDetailView(false);
    if (auto* street = dynamic_cast<layerCountryStreet*>(getParent()))
        street->NewLayer(ELAYER_NAME_STREET_GENERAL_LIST_MODE5);
    else
        EnableLayer(true);
}

void layerInventory::BtnTabLeft(gx::Ref*, unsigned) {
    // Touching the tab already open does nothing, not even a sound.
    if (Tab() == EINVENTORY_TREASURE)
        return;
    SoundEffect::Player().PlaySE(0, false);
    SelectTab(EINVENTORY_TREASURE);
}

void layerInventory::BtnTabRight(gx::Ref*, unsigned) {
    if (Tab() == EINVENTORY_MATERIAL)
        return;
    SoundEffect::Player().PlaySE(0, false);
    SelectTab(EINVENTORY_MATERIAL);
}

void layerInventory::BtnSortListTouchInsideUp(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(0, false);
    // The popup's type follows the open tab, and its choice comes back to BtnPopupSortSelect.
    const EPOPUP_SORT_TYPE type =
        Tab() == EINVENTORY_MATERIAL ? EPOPUP_SORT_TYPE_MATERIAL : EPOPUP_SORT_TYPE_EQUIPMENT;
    if (layerPopupSort* popup = layerPopupSort::create(type))
        popup->SetEvent(this, gx::ControlEvent::TouchDown, GX_CONTROL(layerInventory::BtnPopupSortSelect));
}

void layerInventory::BtnPopupSortSelect(gx::Ref* sender, unsigned) {
    // A negative kind means there is nothing to apply. Otherwise the open tab's list alone is
    // re-sorted.
    const int kind = TreasureTableScreen::ChooseSort(sender, m_pBtnSort);
    if (kind >= 0)
        GetList(Tab())->ChangeSort(kind);
}
