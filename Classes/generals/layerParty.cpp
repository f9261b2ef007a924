/*
 * Builds and runs the screen on which the player arranges the generals of the current deck. The
 * deck itself lives in the ZRGameData singleton; this layer holds the selected slot, the view mode
 * and the nodes it draws. Handlers that edit the deck change the shared data first and then redraw
 * through ChangeViewMode, which picks the panel and the row of buttons. The list, detail, power-up
 * and HP-up screens open as children while Enable hides the party's own panels. Leaving saves,
 * closes the bonus database, slides the nodes out and then asks the parent street for its town
 * select page.
 */
#include "generals/layerParty.h"

#include "RVP.h"
#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "data/MAGIC_DATA.h"
#include "data/SKILL_DATA.h"
#include "data/ZRGameData.h"
#include "data/ZRSQLite.h"
#include "generals/CardMarks.h"
#include "generals/layerGeneralDetailView.h"
#include "generals/layerGeneralList.h"
#include "generals/layerHPUp.h"
#include "generals/layerPowerUp.h"
#include "town/layerCountryStreet.h"
#include "town/objInfoUser.h"
#include "tutorial/ZRTutorialMgr.h"
#include "tutorial/layerTutoMgr.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZRCellParts.h"
#include "ui/ZR_Default.h"
#include "ui/layerLoopNetworkParty.h"

#include "gx/actions/CallFunc.h"
#include "gx/actions/DelayTime.h"
#include "gx/actions/EaseOut.h"
#include "gx/actions/MoveTo.h"
#include "gx/actions/Sequence.h"
#include "gx/core/Create.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Scene.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <cstdio>
#include <string>

// Slot number of the selected general, or -1 when none is selected. It is static, so it belongs to
// no single instance and keeps its value after the screen is destroyed.
int layerParty::s_nSelectGeneralIndex = -1;

namespace {

// Offsets from the game centre, one per slot. The selection frame has its own list because it sits
// up to one unit off the slot: slot 0 is at -245 but its frame at -246, slot 2 at -2 with its
// frame at -1.
const float kSlotX[5] = {-245, -123, -2, 120, 241};
const float kFrameX[5] = {-246, -123, -1, 119, 240};
constexpr float kSlotY = 173.5f;
const gx::Size kThumb(116, 117);
const ZRTextStyle kCaption{.size = 22, .colour = gx::Color3B(229, 195, 146)};

// Returns a temporary string, so the c_str() taken from it by callers is valid only until the end
// of that full expression. Do not store the pointer.
std::string Common(const char* name) {
    return ZRUTIL::GetResDir(11, name);
}

// Gives -1 when there is no tutorial, which matches none of the step numbers the handlers compare
// with.
int Step() {
    return g_pTutorialMgr ? g_pTutorialMgr->m_eTutorialSQ : -1;
}

std::string Money(long long value) {
    return Defaults::GetMoneyNumString(value, 15);
}

// Fixed two decimals, so 1.5 becomes "1.50". Text longer than 31 characters would be cut to fit
// the buffer, not overrun it.
std::string Spd(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.02f", static_cast<double>(value));
    return text;
}

} // namespace

layerParty* layerParty::create() {
    return gx::initialised(new layerParty(), &layerParty::init);
}

// The Build methods must come before ChangeDeck and ChangeViewMode, since those two work on the
// tabs, labels and panels made here. The one failure reported is that of the base class.
bool layerParty::init() {
    if (!ZRLayer::init())
        return false;
    ZRGameData* data = ZRGameData::GetInst();
    data->UpdateMembers(data->m_nCurDeck);
    Defaults::MakeSprite(Defaults::MakeNodeFrame(this, RVP::GetGameCenter(), -1),
                         ZRUTIL::GetResDir(7, data->m_strBuildingImg[data->m_eCurTownView]).c_str(),
                         gx::Point(0, 12));
    BuildTitle();
    BuildMain();
    BuildOverview();
    BuildMember();
    BuildEmpty();
    // The database may already be open, so it is opened only when needed.
    // BtnClickBackTouchInsideUp closes it again.
    if (!data->IsInitTeamBonusDB())
        data->OpenTeamBonusDB();
    data->CalcTeamBonus();
    // Clears what an earlier visit left in the static. Otherwise the first tap on that same slot
    // would count as a second tap and deselect it instead of opening it.
    s_nSelectGeneralIndex = -1;
    // Passing the deck that is already current marks its tab and refreshes the members without
    // setting m_bDeckChanged.
    ChangeDeck(data->m_nCurDeck);
    UpdateMainGeneralThumbnail();
    // Comes after CalcTeamBonus because the overview draws the bonus rows at once.
    ChangeViewMode(ESG_VIEW_MODE_OVERVIEW);
    if (g_pTutorialMgr)
        DisableForTutorial();
    EnableAction(0.2f, true);
    return true;
}

void layerParty::BuildTitle() {
    m_pTitleGroup = Defaults::MakeNodeFrame(this, RVP::GetGameCenter(), 2);
    m_pBtnBack =
        ZR_Default::MakeTitleAndBackButton(m_pTitleGroup, ZRUTIL::GetResDir(12, "icon 012").c_str(), false);
    if (m_pBtnBack) {
        m_pBtnBack->setName("btn.party.back");
        // Acts on touch down, as do the optimize button and the slots; the mode buttons and deck
        // tabs wait for TouchUpInside.
        m_pBtnBack->addHandler(this, GX_CONTROL(layerParty::BtnClickBackTouchInsideUp),
                               gx::ControlEvent::TouchDown);
    }
    Defaults::MakeScale9Sprite(m_pTitleGroup, Common("box 003").c_str(), gx::Size(160, 32),
                               gx::Point(96, 312), 0);
    Defaults::MakeSprite(m_pTitleGroup, Common("icon 006").c_str(), gx::Point(32, 312));
    m_pCostLabel = Defaults::MakeLabelTTF(m_pTitleGroup, "", {.font = EFONT_ROLE_NUMBER, .size = 22},
                                          gx::Point(106, 312));
    m_pBtnOptimize = ZR_Default::MakeScale9CButton(m_pTitleGroup, Common("button 002").c_str(),
                                                   gx::Size(131, 53), 308, gx::Point(245.5f, 310.5f),
                                                   {.size = 32, .colour = gx::Color3B(80, 16, 5)});
    if (m_pBtnOptimize) {
        m_pBtnOptimize->setName("btn.party.optimize");
        m_pBtnOptimize->addHandler(this, GX_CONTROL(layerParty::BtnClickOptimizeTouchInsideUp),
                                   gx::ControlEvent::TouchDown);
    }
}

void layerParty::BuildMain() {
    m_pMainGroup = Defaults::MakeNodeFrame(this, RVP::GetGameCenter(), 1);
    gx::Scale9Sprite* box = Defaults::MakeScale9Sprite(m_pMainGroup, Common("box 002").c_str(),
                                                       gx::Size(616, 194), gx::Point(0, 189), 0);
    if (box)
        box->setOpacity(178);
    // Caption i belongs to m_pTotal[i], which UpdateTotals fills in the order STR, HP, INT, SPD.
    // Change both orders together.
    const int caption[4] = {97, 96, 98, 618};
    for (int i = 0; i < 4; ++i) {
        // Four columns 151 apart: x is -226.5, -75.5, 75.5 and 226.5. The caption sits 50 to the
        // left of x and the value with its box 20 to the right, so the first pair lands at -276.5
        // and -206.5.
        const float x = -226.5f + 151 * static_cast<float>(i);
        Defaults::MakeLabelTTF(m_pMainGroup, caption[i], kCaption, gx::Point(x - 50, 256.5f));
        Defaults::MakeScale9Sprite(m_pMainGroup, Common("nbox_013").c_str(), gx::Size(87, 35),
                                   gx::Point(x + 20, 256.5f), 0);
        m_pTotal[i] = Defaults::MakeLabelTTF(m_pMainGroup, "", {.font = EFONT_ROLE_NUMBER, .size = 22},
                                             gx::Point(x + 20, 256.5f));
    }
    for (int s = 0; s < kSlots; ++s) {
        const gx::Point at(kSlotX[s], kSlotY);
        Defaults::MakeSprite(m_pMainGroup, Common("icon 011").c_str(), at, gx::Size(123, 124));
        m_pThumb[s] = ZRCellParts::MakePicture(m_pMainGroup, Common("card_unknown_tn"), at, kThumb);
        // Hidden until UpdateMainGeneralThumbnail finds a card in the slot, so an empty slot shows
        // just its background.
        ZRCellParts::SetVisible(m_pThumb[s], false);
        m_pSlotBtn[s] = ZR_Default::MakeIconButton(m_pMainGroup, gx::Rect(), kThumb, at);
        if (m_pSlotBtn[s]) {
            // BtnClickGeneralTouchInsideUp learns which slot was tapped from this tag alone.
            m_pSlotBtn[s]->setTag(s);
            m_pSlotBtn[s]->setName("btn.party.slot." + std::to_string(s));
            m_pSlotBtn[s]->addHandler(this, GX_CONTROL(layerParty::BtnClickGeneralTouchInsideUp),
                                      gx::ControlEvent::TouchDown);
        }
    }
    // Slot 0 gets an extra frame and mark because it is the leader's slot: a tap on it, when
    // filled, opens the LEADER view.
    Defaults::MakeSprite(m_pMainGroup, Common("icon 009").c_str(), gx::Point(kSlotX[0], kSlotY),
                         gx::Size(118, 119));
    Defaults::MakeSprite(m_pMainGroup, Common("icon 007").c_str(), gx::Point(kSlotX[0] - 40, kSlotY + 45));
    m_pSelectFrame = Defaults::MakeSprite(m_pMainGroup, Common("icon 008").c_str(),
                                          gx::Point(kFrameX[0], kSlotY), gx::Size(131, 131));
    if (m_pSelectFrame)
        m_pSelectFrame->setVisible(false);
    struct ModeButton {
        const char* name;
        const char* image;
        gx::Size size;
        int text;
        gx::Point at;
        gx::ControlFn fn;
    };
    // The position in this table is the index in m_pModeBtn and the column in ChangeViewMode's
    // table, so entries cannot be reordered here alone. Cards and change appear twice, with the
    // same handlers, because one view has a pair of large buttons and another a row of three
    // smaller ones.
    const ModeButton buttons[5] = {
        {"btn.party.cards", "button_019", gx::Size(230, 94), 430, gx::Point(-150, -267),
         GX_CONTROL(layerParty::BtnClickCardMGNT)},
        {"btn.party.change", "button 001", gx::Size(230, 94), 392, gx::Point(155, -267),
         GX_CONTROL(layerParty::BtnClickChange)},
        {"btn.party.clear", "button 006", gx::Size(178, 67), 393, gx::Point(-197, -263.5f),
         GX_CONTROL(layerParty::BtnClickClear)},
        {"btn.party.cards", "button 006", gx::Size(178, 67), 430, gx::Point(0, -263.5f),
         GX_CONTROL(layerParty::BtnClickCardMGNT)},
        {"btn.party.change", "button 005", gx::Size(178, 67), 392, gx::Point(199, -263.5f),
         GX_CONTROL(layerParty::BtnClickChange)},
    };
    for (int i = 0; i < 5; ++i) {
        m_pModeBtn[i] =
            ZR_Default::MakeScale9CButton(m_pMainGroup, Common(buttons[i].image).c_str(), buttons[i].size,
                                          buttons[i].text, buttons[i].at, {.size = 30});
        if (!m_pModeBtn[i])
            continue;
        m_pModeBtn[i]->setName(buttons[i].name);
        m_pModeBtn[i]->addHandler(this, buttons[i].fn, gx::ControlEvent::TouchUpInside);
        // All five start hidden; ChangeViewMode then shows those that suit the mode.
        m_pModeBtn[i]->setVisible(false);
    }
}

void layerParty::BuildOverview() {
    m_pOverview = Defaults::MakeNodeFrame(this, RVP::GetGameCenter(), 1);
    Defaults::MakeSprite(m_pOverview, Common("bar 003").c_str(), gx::Point(0, 74));
    Defaults::MakeScale9Sprite(m_pOverview, Common("box 003").c_str(), gx::Size(160, 32), gx::Point(-220, 74),
                               0);
    Defaults::MakeLabelTTF(m_pOverview, 391, {.size = 22}, gx::Point(-220, 74));
    const float tabX[3] = {-42, 96, 234};
    for (int d = 0; d < 3; ++d) {
        // The captions are consecutive text numbers, 774 to 776 for decks 0 to 2. The tag set
        // below is the deck number that BtnClickDeck hands to ChangeDeck.
        m_pDeckTab[d] =
            ZR_Default::MakeScale9CButton(m_pOverview, Common("nbox_001").c_str(), gx::Size(110, 36), 774 + d,
                                          gx::Point(tabX[d], 74), {.size = 22});
        if (!m_pDeckTab[d])
            continue;
        m_pDeckTab[d]->setTag(d);
        m_pDeckTab[d]->setName("btn.party.deck." + std::to_string(d));
        if (gx::Scale9Sprite* on = gx::Scale9Sprite::create(Common("nbox_015")))
            m_pDeckTab[d]->setBackgroundForState(on, gx::ControlState::Selected);
        m_pDeckTab[d]->setPreferredSize(gx::Size(110, 36));
        m_pDeckTab[d]->addHandler(this, GX_CONTROL(layerParty::BtnClickDeck),
                                  gx::ControlEvent::TouchUpInside);
    }
    const float rowY[2] = {-20.5f, -161.5f};
    const float cardX[3] = {-236, -114, 6};
    // Each row shows one team bonus: three cards on the left, its name and description on the
    // right. UpdateBonuses fills row r from bonus r.
    for (int r = 0; r < 2; ++r) {
        gx::Node* row = m_pBonusRow[r] = Defaults::MakeNodeFrame(m_pOverview, gx::Point(0, rowY[r]));
        Defaults::MakeScale9Sprite(row, Common("nbox_012").c_str(), gx::Size(603, 127), gx::Point(0, 0), 0);
        for (int c = 0; c < 3; ++c) {
            const gx::Point at(cardX[c], 0);
            Defaults::MakeSprite(row, Common("icon 011").c_str(), at, gx::Size(116, 117));
            // Two pictures share each place, a normal one and one tinted dark. UpdateBonuses fills
            // the normal one for a card the player has and the dark one for a card that is
            // missing.
            m_pBonusCard[r][c] = ZRCellParts::MakePicture(row, "", at, gx::Size(112, 112));
            m_pBonusGrey[r][c] = ZRCellParts::MakePicture(row, "", at, gx::Size(112, 112));
            if (m_pBonusGrey[r][c])
                m_pBonusGrey[r][c]->setColor(gx::Color3B(90, 90, 90));
            // Shown for a card that the player has but that is not in the deck.
            m_pBonusOwned[r][c] = Defaults::MakeLabelTTF(row, 436, {.size = 20}, at + gx::Point(0, -45));
            ZRCellParts::SetVisible(m_pBonusOwned[r][c], false);
        }
        Defaults::MakeScale9Sprite(row, Common("box 006").c_str(), gx::Size(218, 96), gx::Point(185, 0), 0);
        m_pBonusName[r] = Defaults::MakeLabelTTF(row, "", {.size = 24}, gx::Point(185, 30));
        m_pBonusDesc[r] = Defaults::MakeLabelTTF(row, "", {.size = 24}, gx::Point(185, -10));
        if (m_pBonusDesc[r])
            m_pBonusDesc[r]->setDimensions(gx::Size(210, 0));
    }
}

// One panel serves both the MEMBER and the LEADER view; those two differ in their buttons. The
// labels are filled later by ChangeViewModeInformation.
void layerParty::BuildMember() {
    m_pMember = Defaults::MakeNodeFrame(this, RVP::GetGameCenter(), 1);
    Defaults::MakeScale9Sprite(m_pMember, Common("nbox_012").c_str(), gx::Size(573, 191), gx::Point(0, -20),
                               0);
    m_pMemberName = Defaults::MakeLabelTTF(m_pMember, 413, {.size = 26}, gx::Point(-150, 60));
    gx::Node* marks = Defaults::MakeNodeFrame(m_pMember, gx::Point(-60, -200));
    CardMarks::Make(marks, m_pMemberRarity, m_pMemberMark);
    Defaults::MakeScale9Sprite(m_pMember, Common("box 003").c_str(), gx::Size(107, 32), gx::Point(220, 60),
                               0);
    Defaults::MakeSprite(m_pMember, Common("icon 006").c_str(), gx::Point(190, 60));
    m_pMemberCost =
        Defaults::MakeLabelTTF(m_pMember, "", {.font = EFONT_ROLE_NUMBER, .size = 22}, gx::Point(230, 60));
    // The same order as the totals: entry i captions m_pMemberStat[i], which
    // ChangeViewModeInformation fills with STR, HP, INT and SPD.
    const int caption[4] = {97, 96, 98, 618};
    for (int i = 0; i < 4; ++i) {
        // Stat rows go down in steps of 30 (y = 25, -5, -35, -65), while the skill rows beside
        // them use 32 (25, -7, -39).
        const float y = 25 - 30 * static_cast<float>(i);
        Defaults::MakeLabelTTF(m_pMember, caption[i], {.size = 20}, gx::Point(-250, y));
        Defaults::MakeScale9Sprite(m_pMember, Common("nbox_010").c_str(), gx::Size(150, 28),
                                   gx::Point(-150, y), 0);
        m_pMemberStat[i] = Defaults::MakeLabelTTF(m_pMember, "", {.font = EFONT_ROLE_NUMBER, .size = 20},
                                                  gx::Point(-150, y));
    }
    for (int i = 0; i < 3; ++i) {
        const float y = 25 - 32 * static_cast<float>(i);
        // Each skill has its own parent node at the panel's origin, so one SetVisible hides its
        // box, icon and name together.
        gx::Node* row = m_pSkillRow[i] = Defaults::MakeNodeFrame(m_pMember, gx::Point(0, 0));
        Defaults::MakeScale9Sprite(row, Common("nbox_008").c_str(), gx::Size(50, 30), gx::Point(20, y), 0);
        m_pSkillIcon[i] =
            ZRCellParts::MakePicture(row, ZRUTIL::GetResDir(12, "skill_01"), gx::Point(20, y), gx::Size());
        Defaults::MakeScale9Sprite(row, Common("nbox_009").c_str(), gx::Size(220, 30), gx::Point(165, y), 0);
        m_pSkillName[i] = Defaults::MakeLabelTTF(row, "", {.size = 20}, gx::Point(165, y));
    }
    Defaults::MakeLabelTTF(m_pMember, 318, {.size = 20, .colour = gx::Color3B(255, 204, 51)},
                           gx::Point(-240, -75));
    m_pMagicName = Defaults::MakeLabelTTF(m_pMember, "", {.size = 20}, gx::Point(-80, -75));
    Defaults::MakeSprite(m_pMember, Common("icon 028").c_str(), gx::Point(180, -75));
    m_pMagicCost = Defaults::MakeLabelTTF(m_pMember, "", {.size = 20}, gx::Point(220, -75));
    m_pMagicDesc = Defaults::MakeLabelTTF(m_pMember, "", {.size = 20}, gx::Point(0, -100));
    if (m_pMagicDesc)
        m_pMagicDesc->setDimensions(gx::Size(560, 0));
}

// The panel for a selected slot without a card. Its texts are fixed, so no label is kept for later
// updates.
void layerParty::BuildEmpty() {
    m_pEmpty = Defaults::MakeNodeFrame(this, RVP::GetGameCenter(), 1);
    Defaults::MakeScale9Sprite(m_pEmpty, Common("nbox_012").c_str(), gx::Size(602, 238), gx::Point(0, -40),
                               0);
    Defaults::MakeLabelTTF(m_pEmpty, 435, {.size = 26}, gx::Point(0, 60));
    Defaults::MakeLabelTTF(m_pEmpty, 427, {.size = 22}, gx::Point(60, 20));
    Defaults::MakeLabelTTF(m_pEmpty, ZRUI::DisplayTextLF(428).c_str(), {.size = 20}, gx::Point(60, -30));
    Defaults::MakeLabelTTF(m_pEmpty, ZRUI::DisplayTextLF(429).c_str(), {.size = 20}, gx::Point(60, -90));
    Defaults::MakeSprite(m_pEmpty, Common("nc_sd2_1").c_str(), gx::Point(-220, -40));
}

layerParty::~layerParty() {
    // The driver must not call back into a party that is gone.
    if (g_pLayerTutoMgr)
        g_pLayerTutoMgr->ForgetEventTarget(this);
}

// The slot buttons and the two change buttons, m_pModeBtn[1] and [4], stay enabled because the
// tutorial needs them; their handlers check the step themselves. Must run after the Build methods,
// as it works on the buttons they made.
void layerParty::DisableForTutorial() {
    for (gx::ControlButton* b : {m_pBtnBack, m_pDeckTab[0], m_pDeckTab[1], m_pDeckTab[2], m_pModeBtn[0],
                                 m_pModeBtn[2], m_pModeBtn[3], m_pBtnOptimize})
        if (b)
            b->setEnabled(false);
    // The tutorial driver forms the deck itself at its step.
    if (g_pLayerTutoMgr)
        g_pLayerTutoMgr->SetEventCallBack(this, GX_CALL(layerParty::RunOptimize));
}

// Shows the figures ZRGameData holds for the current deck and computes nothing, so a change to the
// deck has to reach those fields before this runs. A cost of 35 with a limit of 60 reads "35/60".
void layerParty::UpdateTotals() {
    ZRGameData* data = ZRGameData::GetInst();
    const int deck = data->m_nCurDeck;
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", data->m_nDeckCost[deck], data->mem_cost);
    ZRCellParts::SetText(m_pCostLabel, text);
    ZRCellParts::SetText(m_pTotal[0], Money(data->m_nDeckSTR[deck]));
    ZRCellParts::SetText(m_pTotal[1], Money(data->m_nDeckHP[deck]));
    ZRCellParts::SetText(m_pTotal[2], Money(data->m_nDeckINT[deck]));
    ZRCellParts::SetText(m_pTotal[3], Spd(data->m_fDeckSPD[deck]));
}

// Reads the result of the last CalcTeamBonus, so callers that change the deck must run that first
// or the rows show the old team.
void layerParty::UpdateBonuses() {
    ZRGameData* data = ZRGameData::GetInst();
    for (int r = 0; r < 2; ++r) {
        const STeamBonus* bonus = data->GetTeamBonus(r);
        const TEAMBONUS_DATA* row = data->GetTeamBonusData(r);
        // Both halves are needed: the bonus holds the state and the player's cards, the data row
        // the texts and the pictures for missing cards.
        const bool shown = bonus && row;
        // Everything is hidden before anything is chosen, so a card that went from missing to
        // owned, or a row that lost its bonus, leaves no old picture behind.
        for (int c = 0; c < 3; ++c) {
            ZRCellParts::SetVisible(m_pBonusCard[r][c], false);
            ZRCellParts::SetVisible(m_pBonusGrey[r][c], false);
            ZRCellParts::SetVisible(m_pBonusOwned[r][c], false);
        }
        ZRCellParts::SetVisible(m_pBonusName[r], shown);
        ZRCellParts::SetVisible(m_pBonusDesc[r], shown);
        if (!shown)
            continue;
        const std::string* pictures[3] = {&row->bonus_card1_img, &row->bonus_card2_img,
                                          &row->bonus_card3_img};
        for (int c = 0; c < 3; ++c) {
            const ZRCard* card = bonus->pCard[c];
            // A card that is present is drawn with its own picture, at opacity 255 when in the
            // deck, or at 100 with the label when merely owned. A missing one falls back to the
            // picture named in the bonus data, in the dark sprite.
            if (card && bonus->nCardState[c] != STeamBonus::STATE_MISSING) {
                ZRCellParts::SetPicture(m_pBonusCard[r][c], ZRUTIL::GetResDir(2, card->card_img),
                                        gx::Size(112, 112));
                const bool inDeck = bonus->nCardState[c] == STeamBonus::STATE_IN_DECK;
                m_pBonusCard[r][c]->setOpacity(inDeck ? 255 : 100);
                ZRCellParts::SetVisible(m_pBonusOwned[r][c], !inDeck);
            } else {
                ZRCellParts::SetPicture(m_pBonusGrey[r][c], ZRUTIL::GetResDir(2, *pictures[c]),
                                        gx::Size(112, 112));
            }
        }
        bool found = false;
        ZRCellParts::SetText(m_pBonusName[r], ZRUI::DisplayTextIfAny(row->bonus_nm_sq, found));
        ZRCellParts::SetText(m_pBonusDesc[r], ZRUI::DisplayTextIfAny(row->bonus_expl_sq, found));
        // The text is at full strength when the bonus as a whole is in the deck and faded to 80
        // otherwise, whatever the single cards show.
        const uint8_t opacity = bonus->nState == STeamBonus::STATE_IN_DECK ? 255 : 80;
        m_pBonusName[r]->setOpacity(opacity);
        m_pBonusDesc[r]->setOpacity(opacity);
    }
}

// Stores the mode, switches panels and buttons, then refreshes the contents. Calling it with the
// present mode is a valid way to redraw. For modes other than OVERVIEW, s_nSelectGeneralIndex must
// be set beforehand, since the card shown is looked up from it.
void layerParty::ChangeViewMode(ESG_VIEW_MODE mode) {
    m_eViewMode = mode;
    ZRCellParts::SetVisible(m_pOverview, mode == ESG_VIEW_MODE_OVERVIEW);
    ZRCellParts::SetVisible(m_pMember, mode == ESG_VIEW_MODE_MEMBER || mode == ESG_VIEW_MODE_LEADER);
    ZRCellParts::SetVisible(m_pEmpty, mode == ESG_VIEW_MODE_EMPTY);
    // Other modes leave the frame alone; the slot handler places and shows it.
    if (mode == ESG_VIEW_MODE_OVERVIEW)
        ZRCellParts::SetVisible(m_pSelectFrame, false);
    // Rows are indexed by the mode's numeric value and columns by m_pModeBtn, so a change to the
    // enum or to the table in BuildMain must be carried over here. Row 1, for example, shows
    // buttons 2, 3 and 4: clear, cards and change.
    const bool shown[4][5] = {
        {false, false, false, false, false},
        {false, false, true, true, true},
        {true, true, false, false, false},
        {false, true, false, false, false},
    };
    for (int i = 0; i < 5; ++i)
        ZRCellParts::SetVisible(m_pModeBtn[i], shown[mode][i]);
    // The large change button stands alone in EMPTY mode and is centred; in the other modes it
    // goes back to 155, its place beside the cards button at -150.
    if (m_pModeBtn[1])
        m_pModeBtn[1]->setPositionX(mode == ESG_VIEW_MODE_EMPTY ? 0 : 155);
    UpdateTotals();
    if (mode == ESG_VIEW_MODE_OVERVIEW) {
        ZRCellParts::SetText(m_pMemberName, ZRUI::DisplayText(413));
        UpdateBonuses();
    } else {
        ChangeViewModeInformation();
    }
}

// Fills the member panel from the card in the selected slot of the current deck. It does not
// choose which panel is visible; that is left to ChangeViewMode.
void layerParty::ChangeViewModeInformation() {
    ZRGameData* data = ZRGameData::GetInst();
    const ZRCardData* card = data->GetCardDataBySlotNo(data->m_nCurDeck, s_nSelectGeneralIndex);
    UpdateTotals();
    // Without a card all texts, marks and skill rows are cleared, so the details of the general
    // shown before do not linger in the panel.
    if (!card) {
        for (gx::Label* l : {m_pMemberName, m_pMemberCost, m_pMemberStat[0], m_pMemberStat[1],
                             m_pMemberStat[2], m_pMemberStat[3], m_pMagicName, m_pMagicCost, m_pMagicDesc})
            ZRCellParts::SetText(l, "");
        ZRCellParts::SetVisible(m_pMemberRarity, false);
        for (gx::Sprite* m : m_pMemberMark)
            ZRCellParts::SetVisible(m, false);
        for (gx::Node* row : m_pSkillRow)
            ZRCellParts::SetVisible(row, false);
        return;
    }
    CardMarks::Show(m_pMemberRarity, m_pMemberMark, card->card_rarity, card->awk_grade);
    ZRCellParts::SetText(m_pMemberCost, std::to_string(card->card_cost));
    bool found = false;
    const std::string name = ZRUI::DisplayTextIfAny(card->card_nm_sq, found);
    ZRCellParts::SetText(m_pMemberName, ZRUTIL::StringEllipsis(name.c_str(), 9));
    ZRCellParts::SetText(m_pMemberStat[0], Money(card->GetSTR()));
    ZRCellParts::SetText(m_pMemberStat[1], Money(card->GetHP()));
    ZRCellParts::SetText(m_pMemberStat[2], Money(card->GetINT()));
    ZRCellParts::SetText(m_pMemberStat[3], Spd(card->GetSPD()));
    const int skills[3] = {card->skl1_sq, card->skl2_sq, card->skl3_sq};
    for (int i = 0; i < 3; ++i) {
        // Zero stands for no skill, so the row disappears without a database lookup.
        if (skills[i] == 0) {
            ZRCellParts::SetVisible(m_pSkillRow[i], false);
            continue;
        }
        SKILL_DATA skill;
        if (!g_pDataDB || !g_pDataDB->GetSkillData(skills[i], skill))
            continue; // the row stays as it was
        ZRCellParts::SetVisible(m_pSkillRow[i], true);
        char icon[16];
        // Pads to two digits: icon 7 gives "skill_07" and icon 12 gives "skill_12".
        std::snprintf(icon, sizeof icon, "skill_%02d", skill.skl_icon);
        ZRCellParts::SetPicture(m_pSkillIcon[i], ZRUTIL::GetResDir(12, icon), gx::Size());
        ZRCellParts::SetText(m_pSkillName[i], ZRUI::DisplayTextIfAny(skill.skl_nm_sq, found));
    }
    MAGIC_DATA magic;
    if (card->magic_no == 0) {
        for (gx::Label* l : {m_pMagicName, m_pMagicCost, m_pMagicDesc})
            ZRCellParts::SetText(l, "");
    } else if (g_pDataDB && g_pDataDB->GetMagicData(card->magic_no, magic)) {
        ZRCellParts::SetText(m_pMagicName, ZRUI::DisplayTextIfAny(magic.magic_nm_sq, found));
        std::string desc = ZRUI::DisplayTextIfAny(magic.magic_expl_sq, found);
        // Stored line breaks are removed so that the text can run across the 560 wide label made
        // in BuildMember.
        desc = ZRUI::WithoutLineBreaks(desc);
        ZRCellParts::SetText(m_pMagicDesc, desc);
        ZRCellParts::SetText(m_pMagicCost, std::to_string(magic.magic_moral));
    }
}

// Changes the shared data and the tab marks but does not redraw thumbnails, bonuses or totals;
// callers do that afterwards. A number outside 0 to kDeckCount - 1 is ignored, leaving the current
// deck as it was.
void layerParty::ChangeDeck(int deck) {
    ZRGameData* data = ZRGameData::GetInst();
    if (deck < 0 || deck >= ZRGameData::kDeckCount)
        return;
    for (int d = 0; d < 3; ++d)
        if (m_pDeckTab[d])
            m_pDeckTab[d]->setSelected(d == deck);
    // Must be compared before m_nCurDeck is overwritten below, or the switch would go unnoticed.
    if (deck != data->m_nCurDeck)
        data->m_bDeckChanged = true;
    data->m_nCurDeck = deck;
    data->UpdateMembers(deck);
    if (g_pObjInfoUser)
        g_pObjInfoUser->UpdateLeader();
}

// Redraws everything for the current deck and returns to the overview. The argument is ignored:
// the deck comes from m_nCurDeck, so ChangeDeck has to run first.
void layerParty::UpdateGUIFromParty(int) {
    UpdateMainGeneralThumbnail();
    // Needed before ChangeViewMode, whose overview branch reads the bonuses computed here.
    ZRGameData::GetInst()->CalcTeamBonus();
    ChangeViewMode(ESG_VIEW_MODE_OVERVIEW);
}

void layerParty::UpdateMainGeneralThumbnail() {
    ZRGameData* data = ZRGameData::GetInst();
    for (int s = 0; s < kSlots; ++s) {
        const ZRCardData* card = data->GetCardDataBySlotNo(data->m_nCurDeck, s);
        if (card)
            ZRCellParts::SetPicture(m_pThumb[s], ZRUTIL::GetResDir(2, card->card_img), kThumb);
        ZRCellParts::SetVisible(m_pThumb[s], card != nullptr);
    }
}

// Lighter than UpdateGUIFromParty: it keeps the present view mode and neither recomputes nor
// redraws the team bonuses.
void layerParty::UpdateGUI() {
    UpdateMainGeneralThumbnail();
    if (m_eViewMode != ESG_VIEW_MODE_OVERVIEW)
        ChangeViewModeInformation();
    UpdateTotals();
}

// A tap selects a slot and opens its view; a second tap on the same slot deselects it and returns
// to the overview.
void layerParty::BtnClickGeneralTouchInsideUp(gx::Ref* sender, unsigned) {
    auto* button = dynamic_cast<gx::Node*>(sender);
    if (!button)
        return;
    const int slot = button->getTag();
    if (slot < 0 || slot >= kSlots)
        return;
    // During the tutorial just two taps count: slot 3 at step 59 and slot 4 at step 70. Slot 2 at
    // step 59, for instance, returns without sound or change. An accepted tap moves the tutorial
    // on before the selection is handled.
    if (g_pTutorialMgr) {
        const int step = Step();
        if (!((step == 59 && slot == 3) || (step == 70 && slot == 4)))
            return;
        if (g_pLayerTutoMgr)
            g_pLayerTutoMgr->NextStep();
    }
    SoundEffect::Player().PlaySE(0, false);
    if (slot == s_nSelectGeneralIndex) {
        s_nSelectGeneralIndex = -1;
        ChangeViewMode(ESG_VIEW_MODE_OVERVIEW);
        return;
    }
    // Set before ChangeViewMode, which looks up the card to display through this index.
    s_nSelectGeneralIndex = slot;
    if (m_pSelectFrame) {
        m_pSelectFrame->setPosition(gx::Point(kFrameX[slot], kSlotY));
        m_pSelectFrame->setVisible(true);
    }
    ZRGameData* data = ZRGameData::GetInst();
    const bool empty = !data->GetCardDataBySlotNo(data->m_nCurDeck, slot);
    // Emptiness is tested first, so an empty slot 0 opens the EMPTY view and not the LEADER view.
    ChangeViewMode(empty ? ESG_VIEW_MODE_EMPTY : slot == 0 ? ESG_VIEW_MODE_LEADER : ESG_VIEW_MODE_MEMBER);
}

void layerParty::BtnClickChange(gx::Ref*, unsigned) {
    // These are the steps right after the two slot taps, 59 to 60 and 70 to 71; at other tutorial
    // steps the button does nothing.
    if (g_pTutorialMgr) {
        const int step = Step();
        if (step != 60 && step != 71)
            return;
        if (g_pLayerTutoMgr)
            g_pLayerTutoMgr->NextStep();
    }
    SoundEffect::Player().PlaySE(0, false);
    ZRGameData* data = ZRGameData::GetInst();
    const int deck = data->m_nCurDeck;
    // The slot's own cost counts as free for the list's rule.
    if (const ZRCardData* card = data->GetCardDataBySlotNo(deck, s_nSelectGeneralIndex))
        data->m_nDeckCost[deck] -= card->card_cost;
    // Opened after the subtraction, so with a deck cost of 40 and a card of cost 12 in the slot
    // the shared figure is already 28. An empty slot leaves it at 40.
    EnableLayerGeneralList(true);
}

// Opens the general list over the party or returns from it. The list is created on first use and
// then kept as a hidden child, so later openings reuse it.
void layerParty::EnableLayerGeneralList(bool show) {
    ZRGameData* data = ZRGameData::GetInst();
    if (show) {
        if (!m_pGeneralList) {
            // Static setting, put in place before create so that it already holds while the list
            // is being made.
            layerGeneralList::s_eType = 2;
            m_pGeneralList = layerGeneralList::create();
            // Returns before Enable(false), so the party stays visible when the list cannot be
            // made.
            if (!m_pGeneralList)
                return;
            addChild(m_pGeneralList, 5);
        } else {
            listGeneralList::s_eViewMode = EVIEW_MODE_PARTY;
            m_pGeneralList->setVisible(true);
            m_pGeneralList->EnableLayer(true);
            m_pGeneralList->EnableAction(0.2f, true, EENABLE_ACTION_KIND_NONE);
        }
        m_bGeneralListShown = true;
        Enable(false);
        return;
    }
    if (m_pGeneralList)
        m_pGeneralList->setVisible(false);
    m_bGeneralListShown = false;
    Enable(true);
    // If the empty slot has been given a card in the meantime, the EMPTY panel no longer fits and
    // the member panel takes its place. In other cases the mode stays and UpdateGUI refreshes the
    // contents.
    if (data->GetCardDataBySlotNo(data->m_nCurDeck, s_nSelectGeneralIndex) &&
        m_eViewMode == ESG_VIEW_MODE_EMPTY)
        ChangeViewMode(ESG_VIEW_MODE_MEMBER);
    UpdateGUI();
}

void layerParty::BtnClickClear(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(0, false);
    ZRGameData* data = ZRGameData::GetInst();
    const int deck = data->m_nCurDeck;
    const int slot = s_nSelectGeneralIndex;
    ZRCardData* card = data->GetCardDataBySlotNo(deck, slot);
    // Works in MEMBER mode alone; in LEADER mode the general stays in the deck. The click sound
    // has already played by then.
    if (!card || m_eViewMode != ESG_VIEW_MODE_MEMBER)
        return;
    // Membership is recorded in three places: on the card, in the deck's slot numbers and in its
    // member pointers. They must be cleared together, and before UpdateMembers and CalcTeamBonus
    // run, or the records would disagree.
    card->using_slot = ZRGameData::kNoSlot;
    data->m_nDeckSlot[deck][slot] = 0;
    data->m_pDeckMember[deck][slot] = nullptr;
    data->UpdateMembers(deck);
    data->CalcTeamBonus();
    ZRCellParts::SetVisible(m_pThumb[slot], false);
    s_nSelectGeneralIndex = -1;
    ChangeViewMode(ESG_VIEW_MODE_OVERVIEW);
    data->m_bPartyChanged = true;
    data->ChangeSortAllGeneral(true, data->m_eSortKind);
}

// Shared by the optimize button and the tutorial driver, which is why it takes no arguments.
void layerParty::RunOptimize() {
    SoundEffect::Player().PlaySE(0, false);
    ZRGameData* data = ZRGameData::GetInst();
    const int deck = data->m_nCurDeck;
    // Releases the present members before the new team is formed; otherwise a general left out of
    // it would still be marked as using a slot.
    for (ZRCardData* member : data->m_pDeckMember[deck])
        if (member)
            member->using_slot = ZRGameData::kNoSlot;
    data->OptimaizeTeam();
    data->CalcTeamBonus();
    UpdateMainGeneralThumbnail();
    ChangeViewMode(ESG_VIEW_MODE_OVERVIEW);
    // Put back to the first slot before g_pObjInfoUser is asked to refresh the leader.
    data->ld_slot_no = 0;
    if (g_pObjInfoUser)
        g_pObjInfoUser->UpdateLeader();
    data->ChangeSortAllGeneral(true, data->m_eSortKind);
    data->m_bPartyChanged = true;
}

void layerParty::BtnClickOptimizeTouchInsideUp(gx::Ref*, unsigned) {
    RunOptimize();
}

// ChangeDeck has to come first, since the redraw reads the current deck. Tapping the tab of the
// current deck redraws too, but does not flag a change.
void layerParty::BtnClickDeck(gx::Ref* sender, unsigned) {
    auto* tab = dynamic_cast<gx::Node*>(sender);
    if (!tab)
        return;
    ChangeDeck(tab->getTag());
    UpdateGUIFromParty(tab->getTag());
}

// Runs when the player leaves the screen and before the detail view opens.
void layerParty::SendUpdatePartyAndDeck() {
    layerLoopNetworkParty::SavePendingChanges();
}

// Does not leave the page itself: EnableAction slides the nodes out and calls EndActionBack once
// the time is up.
void layerParty::BtnClickBackTouchInsideUp(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(1, false);
    SendUpdatePartyAndDeck();
    ZRGameData::GetInst()->CloseTeamBonusDB();
    EnableAction(0.2f, false);
}

// Called at the end of the slide out. Under a parent that is not a layerCountryStreet it does
// nothing.
void layerParty::EndActionBack() {
    if (auto* street = dynamic_cast<layerCountryStreet*>(getParent()))
        street->NewLayer(ELAYER_NAME_STREET_TOWN_SELECT);
}

// Hides or shows the main group, the back button and the one panel that belongs to the current
// mode; the rest of the title stays. The panel is picked from m_eViewMode at the time of the call,
// so if the mode changes between hiding and showing, another panel comes back.
void layerParty::Enable(bool show) {
    ZRCellParts::SetVisible(m_pMainGroup, show);
    ZRCellParts::SetVisible(m_pBtnBack, show);
    gx::Node* panel = m_eViewMode == ESG_VIEW_MODE_OVERVIEW ? m_pOverview
                      : m_eViewMode == ESG_VIEW_MODE_EMPTY  ? m_pEmpty
                                                            : m_pMember;
    ZRCellParts::SetVisible(panel, show);
}

// Entering puts each node 640 to one side and slides it to the centre; leaving slides it from
// wherever it is to that side. The title uses the left side, the panels the right. Hidden panels
// move as well, so all are in place when the mode changes.
void layerParty::EnableAction(float seconds, bool entering) {
    const gx::Point centre = RVP::GetGameCenter();
    auto move = [&](gx::Node* node, float away) {
        if (!node)
            return;
        // Ends a slide still in progress, so two moves do not pull the same node in different
        // directions.
        node->stopAllActions();
        if (entering)
            node->setPosition(centre + gx::Point(away, 0));
        node->runAction(gx::EaseOut::create(
            gx::MoveTo::create(seconds, entering ? centre : centre + gx::Point(away, 0)), 3));
    };
    move(m_pTitleGroup, -640);
    for (gx::Node* node : {m_pMainGroup, m_pOverview, m_pMember, m_pEmpty})
        move(node, 640);
    if (!entering) {
        // Pressing back again during the slide drops the earlier sequence, so EndActionBack is not
        // run twice. The delay equals the slide time, which lets the nodes finish before the page
        // is replaced.
        stopAllActions();
        runAction(gx::Sequence::create({gx::DelayTime::create(seconds),
                                        gx::CallFunc::create(this, GX_CALL(layerParty::EndActionBack))}));
    }
}

void layerParty::BtnClickCardMGNT(gx::Ref*, unsigned) {
    OpenLayerDetailView();
}

void layerParty::OpenLayerDetailView() {
    // One detail view at a time; BtnClosePopupLayer resets the pointer so that it can be opened
    // again.
    if (m_pDetailView)
        return;
    SendUpdatePartyAndDeck();
    ZRGameData* data = ZRGameData::GetInst();
    ZRCardData* card = data->GetCardDataBySlotNo(data->m_nCurDeck, s_nSelectGeneralIndex);
    if (!card)
        return;
    // The chosen card and the kind are set before create, so both are in place while the view is
    // being made.
    data->m_pSelectCard = card;
    layerGeneralDetailView::SetType(ELAYER_GENERAL_DETAIL_KIND_PARTY_MEMBER);
    m_pDetailView = layerGeneralDetailView::create();
    if (!m_pDetailView)
        return;
    addChild(m_pDetailView, 6);
    const auto down = gx::ControlEvent::TouchDown;
    if (gx::ControlButton* back = m_pDetailView->GetBackButton()) {
        // All popup back buttons share BtnClosePopupLayer, and the tag tells it what to close: 0
        // the detail view, 1 power-up, 2 HP-up.
        back->setTag(0);
        back->addHandler(this, GX_CONTROL(layerParty::BtnClosePopupLayer), down);
    }
    for (gx::ControlButton* b : {m_pDetailView->GetFirstButton(), m_pDetailView->GetSecondButton()})
        if (b)
            b->addHandler(this, GX_CONTROL(layerParty::BtnDetailViewOK), down);
    Enable(false);
}

// Tag 0 opens the power-up screen and any other tag the HP-up screen. Nothing happens while either
// is open, so the two cannot be stacked.
void layerParty::BtnDetailViewOK(gx::Ref* sender, unsigned) {
    auto* button = dynamic_cast<gx::Node*>(sender);
    if (!button || m_pPowerUp || m_pHPUp)
        return;
    gx::ControlButton* back = nullptr;
    if (button->getTag() == 0) {
        m_pPowerUp = layerPowerUp::create(ELAYER_POWER_UP_TYPE_PARTY);
        if (!m_pPowerUp)
            return;
        back = m_pPowerUp->GetBackButton();
        if (back)
            back->setTag(1);
        // Order 8 lies above the detail view at 6 and the general list at 5; the detail view stays
        // open underneath.
        addChild(m_pPowerUp, 8);
    } else {
        m_pHPUp = layerHPUp::create(ELAYER_HP_UP_TYPE_PARTY);
        if (!m_pHPUp)
            return;
        back = m_pHPUp->GetBackButton();
        if (back)
            back->setTag(2);
        addChild(m_pHPUp, 8);
    }
    if (back)
        back->addHandler(this, GX_CONTROL(layerParty::BtnClosePopupLayer), gx::ControlEvent::TouchDown);
}

// Closes the popup named by the sender's tag; a sender that is not a node counts as tag 0. The
// pointer is cleared along with the removal because the open methods take a non-null pointer to
// mean that the screen is still up.
void layerParty::BtnClosePopupLayer(gx::Ref* sender, unsigned) {
    auto* button = dynamic_cast<gx::Node*>(sender);
    const int tag = button ? button->getTag() : 0;
    if (tag == 0) {
        if (m_pDetailView) {
            m_pDetailView->setVisible(false);
            m_pDetailView->removeFromParent();
            m_pDetailView = nullptr;
        }
        Enable(true);
        return;
    }
    if (tag == 1 && m_pPowerUp) {
        m_pPowerUp->removeFromParent();
        m_pPowerUp = nullptr;
    } else if (tag == 2 && m_pHPUp) {
        m_pHPUp->removeFromParent();
        m_pHPUp = nullptr;
    }
    // Reached after power-up or HP-up, where the general's values may have changed, so the present
    // mode is applied again to redraw its figures.
    ChangeViewMode(m_eViewMode);
    UpdateGUI();
    Enable(true);
}
