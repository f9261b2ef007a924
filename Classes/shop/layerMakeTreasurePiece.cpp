/*
 * Shows the six pieces of the treasure chosen in the game data, with the owned count of each, and
 * opens the robbery screen over them. init looks up the treasure and gets the piece data, from the
 * server or from the canned tutorial reply; ProcessJSON copies it into m_Slots and BuildView draws
 * the nodes once. Until a good reply comes there is only the frame with its title and back button.
 * Any failure ends in Close, which asks the parent list to remove the view, or waits for onEnter
 * when there is no parent yet.
 */
#include "shop/layerMakeTreasurePiece.h"

#include "RVP.h"
#include "SoundEffect.h"
#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "arena/PvPBattleSelectLayer.h"
#include "arena/PvPTreasure_SelectPiece.h"
#include "data/ITEM_DATA.h"
#include "data/ZRGameData.h"
#include "data/ZRSQLite.h"
#include "network/ZRFormBody.h"
#include "shop/layerMakeTreasureList.h"
#include "tutorial/ZRTutorialMgr.h"
#include "tutorial/layerTutoMgr.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZR_Default.h"

#include "gx/actions/CallFunc.h"
#include "gx/core/Create.h"
#include "gx/core/Log.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"
#include "gx/ui/ControlEvent.h"

#include <string>

namespace {

const gx::Size kPieceSize(103, 102);
const gx::Color3B kYellow(255, 255, 0);

// The grade icon of grade 1..7; "" for another.
std::string GradeIcon(int grade) {
    // Grade 1 gives "icon 014" and grade 7 gives "icon 020". The empty string tells BuildView to
    // draw no icon.
    return grade >= 1 && grade <= 7 ? ZRUTIL::GetResDir(11, ZRUTIL::FillText("icon %03d", {13 + grade})) : "";
}

std::string TextOf(int id) {
    bool found = false;
    return ZRUI::DisplayTextIfAny(id, found);
}

} // namespace

layerMakeTreasurePiece* layerMakeTreasurePiece::create() {
    return gx::initialised(new layerMakeTreasurePiece(), &layerMakeTreasurePiece::init);
}

// Three columns by two rows. Place 4 has column 1 and is not below 3, so it lands at (0.5, -117).
// The second modulo keeps the column index from going negative: -1 becomes 2.
gx::Point layerMakeTreasurePiece::PlaceOf(int place) {
    static const float kX[] = {-185.5f, 0.5f, 188.5f};
    const int column = ((place % 3) + 3) % 3;
    return gx::Point(kX[column], place < 3 ? 47.0f : -117.0f);
}

bool layerMakeTreasurePiece::init() {
    if (!ZRLayer::init())
        return false;
    ZRGameData* data = ZRGameData::GetInst();
    // The id is copied, so a later change of m_nMakeTreasureSq does not affect a view already
    // open.
    m_nTreasure = data->m_nMakeTreasureSq;
    if (!g_pDataDB || !g_pDataDB->GetTreasureData(m_nTreasure, m_Treasure)) {
        gx::log("layerMakeTreasurePiece: no treasure %d", m_nTreasure);
        // The record is reset so that nothing from a failed lookup is drawn; the view still opens
        // and asks for its pieces.
        m_Treasure = TREASURE_DATA();
    }
    // If the request cannot even be sent, Close runs here while the view has no parent. It then
    // only sets m_bCloseOnEnter, and init goes on and succeeds.
    if (!g_pTutorialMgr)
        RequestTreasurePiece(m_nTreasure);
    m_pFrame = Defaults::MakeNodeFrame(this, RVP::GetGameCenter());
    const int town = data->m_eCurTownView;
    if (town >= ETOWN_VIEW_HOME && town <= ETOWN_VIEW_MANUFACTURE)
        Defaults::MakeSprite(m_pFrame, ZRUTIL::GetResDir(7, data->m_strBuildingImg[town]).c_str(),
                             gx::Point(0, 12));
    m_pBackButton =
        ZR_Default::MakeTitleAndBackButton(m_pFrame, ZRUTIL::GetResDir(12, "icon 022").c_str(), true);
    if (m_pBackButton)
        m_pBackButton->setName("btn.pieces.back");
    if (g_pTutorialMgr) {
        if (m_pBackButton)
            m_pBackButton->setEnabled(false);
        // This has to come after the frame is made, because ProcessJSON leads straight to
        // BuildView, which does nothing without m_pFrame.
        if (!ProcessJSON(ZRReply(g_pTutorialMgr->GetJSONData(kTutorialReply))))
            Close();
    }
    return true;
}

void layerMakeTreasurePiece::RequestTreasurePiece(int treasure) {
    if (!SendRequest(kViewPath, ZRFormBody().add("fm_treasq", treasure),
                     GX_CALLO(layerMakeTreasurePiece::finish_TreasurePiece)))
        Close();
}

// Each failing path shows its message before closing, ProcessJSON doing so for the replies it
// refuses. Close comes last because it can take this view out of the scene.
void layerMakeTreasurePiece::finish_TreasurePiece(gx::Ref* sender) {
    const ZRReply reply = TakeReplyAsIs(sender);
    if (!reply.Has("result")) {
        ZRGameData::GetInst()->RequestErrorRetryMsg();
        Close();
        return;
    }
    if (!ProcessJSON(reply))
        Close();
}

bool layerMakeTreasurePiece::ProcessJSON(const ZRReply& reply) {
    ZRGameData* data = ZRGameData::GetInst();
    int result = 0;
    if (!reply.Read("result", result)) {
        gx::log("layerMakeTreasurePiece: a piece reply without a result");
        data->RequestErrorRetryMsg();
        return false;
    }
    if (result != 1) {
        data->RequestErrorData(result);
        return false;
    }
    const ZRReply::Rows items = reply.List("item_count", "item_data");
    // Surplus pieces are logged and dropped; the fixed arrays hold six.
    if (items.Count() > kSlots)
        gx::log("layerMakeTreasurePiece: %zu pieces; six places", items.Count());
    // All slots are cleared first, so a reply with four pieces leaves slots 4 and 5 at item 0,
    // which BuildView draws as bare boxes.
    for (int i = 0; i < kSlots; ++i)
        m_Slots[i] = Slot();
    // A piece that is no record leaves its place empty.
    const ZRReply::Rows shown = items.First(kSlots);
    for (size_t i = 0; i < shown.Count(); ++i) {
        const ZRReply item = shown.At(i);
        item.Read("item_sq", m_Slots[i].item_sq);
        item.Read("item_cnt", m_Slots[i].item_cnt);
    }
    BuildView();
    return true;
}

// Builds only once. m_bBuilt is set at the start, and a later reply would change m_Slots but not
// the nodes already drawn.
void layerMakeTreasurePiece::BuildView() {
    if (m_bBuilt || !m_pFrame)
        return;
    m_bBuilt = true;
    gx::Node* f = m_pFrame;
    Defaults::MakeSprite(f, ZRUTIL::GetResDir(11, "bar 003").c_str(), gx::Point(0, 204.5f));
    Defaults::MakeScale9Sprite(f, ZRUTIL::GetResDir(11, "box 003").c_str(), gx::Size(167, 34),
                               gx::Point(0.5f, 206), 0);
    Defaults::MakeLabelTTF(f, TextOf(m_Treasure.trea_nm_sq).c_str(), {.font = EFONT_ROLE_BOX, .size = 36},
                           gx::Point(0, 206));
    const std::string grade = GradeIcon(m_Treasure.trea_grade);
    if (!grade.empty())
        Defaults::MakeSprite(f, grade.c_str(), gx::Point(177.5f, 206));
    Defaults::MakeScale9Sprite(f, ZRUTIL::GetResDir(11, "box 002").c_str(), gx::Size(614, 424),
                               gx::Point(0, -30), 0);
    // A missing database, a text id of 0 and a null from the lookup all end as an empty
    // description, since the label needs a real string.
    const char* description =
        g_pDataDB && m_Treasure.trea_expl_sq ? g_pDataDB->GetTextFromIDCharLF(m_Treasure.trea_expl_sq) : "";
    Defaults::MakeLabelTTF(f, description ? description : "", {.size = 26}, gx::Point(0, 148));

    // Everything of a piece is placed relative to its centre. Place 0 is at (-185.5, 47), so its
    // name box sits at (-186, -35), the count badge at (-154, 17) and the number at (-129, 5.5).
    for (int p = 0; p < kSlots; ++p) {
        const gx::Point at = PlaceOf(p);
        Defaults::MakeScale9Sprite(f, ZRUTIL::GetResDir(11, "box 001").c_str(), gx::Size(182, 72),
                                   gx::Point(at.x - 0.5f, at.y - 82), 0);
        ITEM_DATA row;
        // Item 0 is an empty place: its box only.
        if (m_Slots[p].item_sq == 0 || !g_pDataDB || !g_pDataDB->GetItemData(m_Slots[p].item_sq, row)) {
            // An empty place is normal and passes silently; an id the database does not know is
            // logged. Either way the slot's label and mark pointers stay null, which the getters
            // pass on to their callers.
            if (m_Slots[p].item_sq != 0)
                gx::log("layerMakeTreasurePiece: no item %d", m_Slots[p].item_sq);
            continue;
        }
        const std::string frame = ITEM_DATA::GetTreasurePieceImgName(row.trea_piece);
        if (!frame.empty())
            Defaults::MakeSprite(f, ZRUTIL::GetResDir(5, frame).c_str(), at, kPieceSize);
        Defaults::MakeSprite(f, ZRUTIL::GetResDir(5, row.bg_img).c_str(), at, kPieceSize);
        // Only -1 gets the mark. A count of 0 is drawn as a number like any other count, so a slot
        // has either a mark or a count label, never both.
        if (m_Slots[p].item_cnt == kNeverHad) {
            m_pNeverHad[p] = Defaults::MakeSprite(f, ZRUTIL::GetResDir(11, "icon_137").c_str(),
                                                  gx::Point(at.x, at.y + (p < 3 ? 0.5f : -0.5f)));
        } else {
            Defaults::MakeSprite(f, ZRUTIL::GetResDir(11, "icon 023").c_str(),
                                 gx::Point(at.x + 31.5f, at.y - 30));
            m_pCount[p] = Defaults::MakeLabelTTF(
                f, std::to_string(m_Slots[p].item_cnt).c_str(),
                {.font = EFONT_ROLE_NUMBER, .size = 24, .alignment = 0x12, .effect = EFONT_EFF_SHADOW},
                gx::Point(at.x + 56.5f, at.y - 41.5f));
        }
        // The width of 170 keeps the name inside its 182-wide box.
        m_pName[p] = Defaults::MakeLabelTTF(f, TextOf(row.itm_nm_sq).c_str(),
                                            {.font = EFONT_ROLE_BOX, .size = 26, .colour = kYellow},
                                            gx::Point(at.x - 1, at.y - 81), gx::Size(170, 0));
    }

    // These two buttons exist only once a reply has been accepted. Both handlers fire on
    // TouchDown, whatever their names suggest.
    m_pRobberyButton =
        ZR_Default::MakeScale9CButton(f, ZRUTIL::GetResDir(11, "button 005").c_str(), gx::Size(230, 60), 874,
                                      gx::Point(-152, -276), {.font = EFONT_ROLE_BOX});
    if (m_pRobberyButton)
        m_pRobberyButton->addHandler(this, GX_CONTROL(layerMakeTreasurePiece::BtnClickPVPTouchInsideUp),
                                     gx::ControlEvent::TouchDown);
    m_pCloseButton =
        ZR_Default::MakeScale9CButton(f, ZRUTIL::GetResDir(11, "button 006").c_str(), gx::Size(230, 60), 832,
                                      gx::Point(155, -276), {.font = EFONT_ROLE_BOX});
    if (m_pCloseButton)
        m_pCloseButton->addHandler(this, GX_CONTROL(layerMakeTreasurePiece::BtnOKTouchInsideUp),
                                   gx::ControlEvent::TouchDown);
}

// Returns right after the list's call, because the list has by then removed this view from itself
// and dropped its pointer.
void layerMakeTreasurePiece::Close() {
    if (auto* list = dynamic_cast<layerMakeTreasureList*>(getParent())) {
        list->CloseLayerMakeTreasurePiece();
        return;
    }
    // Not placed yet (the request failed while the list was making it): the
    // list sees it go once it is added.
    m_bCloseOnEnter = true;
}

void layerMakeTreasurePiece::onEnter() {
    ZRLayer::onEnter();
    if (m_bCloseOnEnter) {
        // Not from inside the list's addChild: in this frame's action stage.
        m_bCloseOnEnter = false;
        // When the action runs the view has its parent, so this second Close takes the branch
        // through the list.
        runAction(gx::CallFunc::create(this, GX_CALL(layerMakeTreasurePiece::Close)));
    }
}

void layerMakeTreasurePiece::BtnOKTouchInsideUp(gx::Ref*, unsigned) {
    // The tutorial keeps the player on this view: closing is ignored and only the robbery button
    // leads on.
    if (g_pTutorialMgr)
        return;
    SoundEffect::Player().PlaySE(0, false);
    Close();
}

void layerMakeTreasurePiece::BtnClickPVPTouchInsideUp(gx::Ref*, unsigned) {
    if (g_pLayerTutoMgr)
        g_pLayerTutoMgr->NextStep();
    SoundEffect::Player().PlaySE(0, false);
    // One robbery screen at a time: a press while one is recorded opens nothing more.
    if (m_pRobbery)
        return;
    // The PvP screen in its treasure mode; the first-run tutorial goes
    // straight on to this treasure's piece board over it.
    PvPBattleSelectLayer* robbery = PvPBattleSelectLayer::create();
    // A failed creation leaves m_pRobbery null, so the next press tries again.
    if (!robbery)
        return;
    robbery->GotoBattle_Treasure();
    addChild(robbery, kRobberyZOrder);
    m_pRobbery = robbery;
    if (g_pTutorialMgr)
        PvPTreasure_SelectPiece::Open(robbery, m_Treasure, kRobberyZOrder);
}
