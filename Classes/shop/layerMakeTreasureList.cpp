/*
 * Lists the treasure recipes in a table with a sort button and a count, and swaps that list for
 * one of two child screens. init builds the frame and ends in CreateTreasure, which takes either
 * the canned tutorial reply or one from the server; both go through ProcessJSON into m_pList, and
 * BuildTable then draws the rows. Opening a child hides the list, and its back button shows the
 * list again. The manufacture screen is kept between visits, while the piece view is thrown away
 * each time. The sort kind is static, so it outlives the screen.
 */
#include "shop/layerMakeTreasureList.h"

#include "RVP.h"
#include "SoundEffect.h"
#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "network/ZRFormBody.h"
#include "shop/MakeTreasureTour.h"
#include "shop/layerMakeTreasure.h"
#include "shop/layerMakeTreasurePiece.h"
#include "shop/listMakeTreasure.h"
#include "tutorial/ZRTutorialMgr.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/GdTableView.h"
#include "ui/ZR_Default.h"
#include "ui/layerPopupSort.h"

#include "gx/core/Create.h"
#include "gx/core/Log.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"
#include "gx/ui/ControlEvent.h"

int layerMakeTreasureList::s_nSortKind = ESORT_TREASURE_OWNED;
// Indexed by sort kind, which is also the tag of the option picked in the sort popup: tag 2
// captions the button with text 7221. The order here must follow those tags.
const int layerMakeTreasureList::s_sort_text_num[kKindCount] = {7032, 7212, 7221, 7222, 7223, 7224};

namespace {

const gx::Size kViewSize(616, 547);
const gx::Size kCellSize(616, 153);
constexpr int kViewY = -46;
const gx::Color3B kSortCaption(80, 16, 5);

} // namespace

layerMakeTreasureList* layerMakeTreasureList::create() {
    return gx::initialised(new layerMakeTreasureList(), &layerMakeTreasureList::init);
}

layerMakeTreasureList::~layerMakeTreasureList() {
    // The children go with this node; the manufacture screen's animation first.
    if (m_pMakeTreasure)
        m_pMakeTreasure->DeInit();
    // The list was constructed with a pointer to this screen, so it is detached before the
    // screen's reference is dropped; release alone would not cut that link if something else still
    // held the list.
    if (m_pList) {
        m_pList->Detach();
        m_pList->release();
    }
}

bool layerMakeTreasureList::init() {
    if (!ZRLayer::init())
        return false;
    ZRGameData* data = ZRGameData::GetInst();
    m_pFrame = Defaults::MakeNodeFrame(this, RVP::GetGameCenter(), -1);
    const int town = data->m_eCurTownView;
    // The range check guards the index into m_strBuildingImg; for a town view outside it the frame
    // simply gets no building picture.
    if (town >= ETOWN_VIEW_HOME && town <= ETOWN_VIEW_MANUFACTURE)
        Defaults::MakeSprite(m_pFrame, ZRUTIL::GetResDir(7, data->m_strBuildingImg[town]).c_str(),
                             gx::Point(0, 12));
    m_pBackButton =
        ZR_Default::MakeTitleAndBackButton(m_pFrame, ZRUTIL::GetResDir(12, "icon 022").c_str(), true);
    if (m_pBackButton)
        m_pBackButton->setName("btn.workshop.back");

    // The caption is left at 0 here because SetSortCaption fills it from the remembered kind a few
    // lines down, once the button exists.
    m_pSortButton = ZR_Default::MakeScale9CButton(
        m_pFrame, ZRUTIL::GetResDir(11, "button 002").c_str(), gx::Size(131, 53), 0,
        gx::Point(239.5f, 310.5f), {.font = EFONT_ROLE_BOX, .size = 32, .colour = kSortCaption});
    if (m_pSortButton)
        m_pSortButton->addHandler(this, GX_CONTROL(layerMakeTreasureList::BtnSortList),
                                  gx::ControlEvent::TouchDown);
    SetSortCaption();
    // Both buttons stay off for the first-run tutorial until ClearPageTutorial turns them on.
    if (g_pTutorialMgr) {
        if (m_pBackButton)
            m_pBackButton->setEnabled(false);
        if (m_pSortButton)
            m_pSortButton->setEnabled(false);
    }

    Defaults::MakeSprite(m_pFrame, ZRUTIL::GetResDir(11, "bar 002").c_str(), gx::Point(0, 248.5f));
    Defaults::MakeLabelTTF(m_pFrame, 861, {.size = 24, .effect = EFONT_EFF_SHADOW}, gx::Point(-59.5f, 251));
    Defaults::MakeScale9Sprite(m_pFrame, ZRUTIL::GetResDir(11, "box 003").c_str(), gx::Size(108, 34),
                               gx::Point(239, 250), 0);
    m_pCountLabel =
        Defaults::MakeLabelTTF(m_pFrame, "", {.font = EFONT_ROLE_NUMBER, .size = 24}, gx::Point(239, 249.5f));

    // The tour has to start before CreateTreasure: BuildTable can run inside that call, and it
    // asks Running() to decide whether the new table takes touches.
    if (MakeTreasureTour::Start()) {
        if (m_pBackButton)
            m_pBackButton->setEnabled(false);
        if (m_pSortButton)
            m_pSortButton->setEnabled(false);
    }
    CreateTreasure();
    return true;
}

void layerMakeTreasureList::SetSortCaption() {
    if (!m_pSortButton)
        return;
    // A kind outside 0 to 5 falls back to the first caption, so the array is never read past its
    // ends.
    const int kind = s_nSortKind >= 0 && s_nSortKind < kKindCount ? s_nSortKind : 0;
    m_pSortButton->setTitleForState(ZRUI::DisplayText(s_sort_text_num[kind]), gx::ControlState::Normal);
}

// Also the retry path, so the list object is made once and reused. Its rows are emptied first: if
// the reload fails, the table shows nothing instead of the earlier rows.
void layerMakeTreasureList::CreateTreasure() {
    if (!m_pList)
        m_pList = new listMakeTreasure(this);
    m_pList->RemoveAll();
    ZRGameData* data = ZRGameData::GetInst();
    // The canned reply is handled on the spot without a request, and the table is built whatever
    // ProcessJSON returns.
    if (g_pTutorialMgr) {
        ProcessJSON(ZRReply(g_pTutorialMgr->GetJSONData(kTutorialReply)));
        BuildTable();
        return;
    }
    // The shared client may be busy with another screen's request: a client of its own then.
    if (!SendRequest(kListPath, ZRFormBody().add("fm_mnfc_lvl", data->mnfc_lvl),
                     GX_CALLO(layerMakeTreasureList::finish_CreateTreasure), EREQUEST_BUSY_OWN_CLIENT))
        BuildTable();
}

// A reply without "result" counts as a failed load: during the tour the player is asked to retry
// or give up, otherwise only a message appears. The table is built in every case, so after a
// failure the player sees an empty list and a count starting with 0.
void layerMakeTreasureList::finish_CreateTreasure(gx::Ref* sender) {
    const ZRReply reply = TakeReplyAsIs(sender);
    if (reply.Has("result"))
        ProcessJSON(reply);
    else if (MakeTreasureTour::Running())
        ZRGameData::GetInst()->RequestErrorRetryMsgYN(this, GX_CONTROL(layerMakeTreasureList::RetryServerYes),
                                                      GX_CONTROL(layerMakeTreasureList::RetryServerNo));
    else
        ZRGameData::GetInst()->RequestErrorRetryMsg();
    BuildTable();
}

// Needs m_pList, which CreateTreasure makes before either path gets here.
bool layerMakeTreasureList::ProcessJSON(const ZRReply& reply) {
    int result = 0;
    if (!reply.Read("result", result)) {
        gx::log("layerMakeTreasureList: a recipe reply without a result");
        ZRGameData::GetInst()->RequestErrorRetryMsg();
        return false;
    }
    // Only 1 is success. The error box is given RetryServerNo as its handler, so answering it
    // during the tour abandons the tour.
    if (result != 1) {
        ZRGameData::GetInst()->RequestErrorData(result, this,
                                                GX_CONTROL(layerMakeTreasureList::RetryServerNo));
        return false;
    }
    m_pList->ReadRows(reply);
    return true;
}

void layerMakeTreasureList::BuildTable() {
    if (!m_pList)
        return;
    // The table view is made on the first pass only; a reload just refreshes it. Touches are
    // switched off at that moment if the tour runs, and ClearPageTutorial gives them back.
    if (!m_pList->GetTableView()) {
        m_pList->CreateTableView(m_pFrame, 0, kViewY, kViewSize, kCellSize);
        if (MakeTreasureTour::Running())
            m_pList->SetTouchEnabled(false);
    }
    m_pList->UpdateTableView();
    UpdateCount(static_cast<int>(m_pList->GetCount()));
}

// With 12 rows listed and a trea_recipe_count of 40 the label reads "12/40".
void layerMakeTreasureList::UpdateCount(int listed) {
    if (m_pCountLabel)
        m_pCountLabel->setString(
            ZRUTIL::FillText("%d/%d", {listed, ZRGameData::GetInst()->trea_recipe_count}));
}

void layerMakeTreasureList::RetryServerYes(gx::Ref*, unsigned) {
    CreateTreasure();
}

void layerMakeTreasureList::RetryServerNo(gx::Ref*, unsigned) {
    // Outside the tour the box only closes.
    MakeTreasureTour::Abandon();
}

// The manufacture screen and the piece view are children of this layer and not of m_pFrame, so
// hiding the frame and the list leaves them visible.
void layerMakeTreasureList::ShowList(bool shown) {
    if (m_pFrame)
        m_pFrame->setVisible(shown);
    if (m_pList)
        m_pList->setVisible(shown);
}

// The first call creates the screen; later calls only wake the hidden one with EnableAction(true).
// If creation fails the list is shown again, or the player would face an empty layer.
void layerMakeTreasureList::OpenLayerMakeTreasure() {
    ShowList(false);
    if (m_pMakeTreasure) {
        m_pMakeTreasure->EnableAction(true);
    } else {
        m_pMakeTreasure = layerMakeTreasure::create();
        if (!m_pMakeTreasure) {
            ShowList(true);
            return;
        }
        // Bound only when the screen is made. Binding on every opening would pile up handlers on
        // the button that is kept.
        if (gx::ControlButton* back = m_pMakeTreasure->GetBackButton())
            back->addHandler(this, GX_CONTROL(layerMakeTreasureList::BtnBackLayerMakeTreasure),
                             gx::ControlEvent::TouchDown);
        addChild(m_pMakeTreasure);
    }
    // Checked on each opening, new screen or reused, so the player cannot leave in mid-tour.
    if (MakeTreasureTour::Running() && m_pMakeTreasure->GetBackButton())
        m_pMakeTreasure->GetBackButton()->setEnabled(false);
}

void layerMakeTreasureList::OpenLayerMakeTreasurePiece() {
    ShowList(false);
    if (m_pMakeTreasurePiece)
        return;
    // The member is set before addChild because a view whose request already failed closes itself
    // after entering, and CloseLayerMakeTreasurePiece finds it through this pointer.
    m_pMakeTreasurePiece = layerMakeTreasurePiece::create();
    if (!m_pMakeTreasurePiece) {
        ShowList(true);
        return;
    }
    if (gx::ControlButton* back = m_pMakeTreasurePiece->GetBackButton())
        back->addHandler(this, GX_CONTROL(layerMakeTreasureList::BtnBackLayerMakeTreasurePiece),
                         gx::ControlEvent::TouchDown);
    addChild(m_pMakeTreasurePiece);
}

// The screen is put to sleep, not removed, so the next recipe can reuse it.
void layerMakeTreasureList::BtnBackLayerMakeTreasure(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(1, false);
    if (m_pMakeTreasure)
        m_pMakeTreasure->EnableAction(false);
    ShowList(true);
}

void layerMakeTreasureList::BtnBackLayerMakeTreasurePiece(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(1, false);
    CloseLayerMakeTreasurePiece();
}

// Clearing the pointer makes the next visit build a new view with fresh counts. With no view open
// the call only shows the list.
void layerMakeTreasureList::CloseLayerMakeTreasurePiece() {
    if (m_pMakeTreasurePiece) {
        // The view may be calling from its own handler: the dispatch keeps it alive.
        m_pMakeTreasurePiece->removeFromParent();
        m_pMakeTreasurePiece = nullptr;
    }
    ShowList(true);
}

void layerMakeTreasureList::ClearPageTutorial() {
    for (gx::ControlButton* button : {m_pBackButton, m_pSortButton})
        if (button)
            button->setEnabled(true);
    if (m_pList)
        m_pList->SetTouchEnabled(true);
    if (m_pMakeTreasure && m_pMakeTreasure->GetBackButton())
        m_pMakeTreasure->GetBackButton()->setEnabled(true);
}

void layerMakeTreasureList::BtnSortList(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(0, false);
    if (layerPopupSort* popup = layerPopupSort::create(EPOPUP_SORT_TYPE_MAKE_TREASURE))
        popup->SetEvent(this, gx::ControlEvent::TouchDown,
                        GX_CONTROL(layerMakeTreasureList::BtnPopupSortSelect));
}

void layerMakeTreasureList::BtnPopupSortSelect(gx::Ref* sender, unsigned) {
    SoundEffect::Player().PlaySE(0, false);
    auto* option = dynamic_cast<gx::Node*>(sender);
    if (!option || !m_pList)
        return;
    // The tag is the sort kind. Only 0 to 5 is remembered, which keeps s_nSortKind usable as a
    // caption index the next time the screen opens.
    const int kind = option->getTag();
    if (kind >= 0 && kind < kKindCount) {
        s_nSortKind = kind;
        SetSortCaption();
    }
    m_pList->ChangeSort(kind);
}
