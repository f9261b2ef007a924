/*
 * Shows the party for the coming battle: the current deck's cards and the ally, their summed
 * stats, the team bonuses and the deck choice. Init_Controls builds the controls, with the stat
 * labels made before SetCardArea because that fills them. CardOf supplies a slot's card for
 * drawing, totals and taps, and reads the deck number in ZRGameData, so a deck switch sets that
 * number first and then redraws through SetCardArea. The switch acts on the shared game data at
 * once; onExit takes it back when no battle was started.
 */
#include "story/ConfirmPartyLayer.h"

#include "RVP.h"
#include "SoundEffect.h"
#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "battle/StoryBattleData.h"
#include "data/TEAMBONUS_DATA.h"
#include "data/ZRGameData.h"
#include "story/StoryScreenParts.h"
#include "town/objInfoUser.h"
#include "tutorial/ZRPageTutorialMgr.h"
#include "tutorial/ZRTutorialMgr.h"
#include "ui/CardDetailLayer.h"
#include "ui/ControlUtil.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZRCellParts.h"
#include "ui/ZR_Default.h"

#include "gx/core/Create.h"
#include "gx/input/Touch.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <cstdio>

namespace {

constexpr float kCardWidth = 97;
constexpr float kCardY = 130.5f;
constexpr float kAllyX = 256.5f;
const gx::Color3B kCaptionColour(229, 195, 146);

// One column of the stat row: the caption is a text id, the x values are offsets in the frame. A
// column's index is also its index in m_pValue, and TeamStatChange counts on STR being 0 and HP
// being 1.
struct StatColumn {
    int caption;
    float captionX, boxX, valueX;
};
// STR, HP, INT, SPD.
constexpr StatColumn kStats[4] = {
    {97, -248, -182.5f, -184}, {96, -112, -46.5f, -48}, {98, 24, 89.5f, 90}, {618, 160, 225.5f, 226}};

std::string Res(int kind, const char* name) {
    return ZRUTIL::GetResDir(kind, name);
}

// Either tutorial locks the back button, the deck switch and card taps, and fixes the chapter
// shown at 1.
bool AnyTutorial() {
    return g_pTutorialMgr || g_pPageTutorialMgr;
}

// Deck slots stand 102 apart from -253.5, so slot 1 is at -151.5. The ally's 256.5 is where index
// 5 would fall in that row.
float SlotX(int slot) {
    return slot == ConfirmPartyLayer::kAllySlot ? kAllyX : -253.5f + 102.0f * static_cast<float>(slot);
}

// The sprite as wide as a card picture.
void FitCardWidth(gx::Sprite* sprite) {
    // Scales both axes alike: a picture 194 wide gets 0.5. A width of 0 is skipped, which avoids a
    // division by zero.
    if (sprite && sprite->getContentSize().width > 0)
        sprite->setScale(kCardWidth / sprite->getContentSize().width);
}

} // namespace

ConfirmPartyLayer* ConfirmPartyLayer::create() {
    return gx::initialised(new ConfirmPartyLayer(), &ConfirmPartyLayer::init);
}

ConfirmPartyLayer::~ConfirmPartyLayer() = default;

bool ConfirmPartyLayer::init() {
    if (!gx::Layer::init())
        return false;
    Init_Controls();
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    return true;
}

void ConfirmPartyLayer::onExit() {
    // Leaving without a battle: the deck the screen opened with, as the server has it.
    ZRGameData* data = ZRGameData::GetInst();
    // After the deck is put back both numbers are equal, so a second exit does nothing. The deck
    // number changes before the members and the top bar's leader are refreshed.
    if (!m_bStarted && data->m_nCurDeck != m_nOpenDeck) {
        data->m_nCurDeck = m_nOpenDeck;
        data->UpdateMembers(m_nOpenDeck);
        data->m_bDeckChanged = false;
        if (g_pObjInfoUser)
            g_pObjInfoUser->UpdateLeader();
    }
    gx::Layer::onExit();
}

void ConfirmPartyLayer::Init_Controls() {
    ZRGameData* data = ZRGameData::GetInst();
    const StoryBattleData& battle = g_StoryBattleData;
    // Taken before any button can change the deck; DeckBtnUp and onExit measure changes against
    // it.
    m_nOpenDeck = data->m_nCurDeck;
    const gx::Point centre = RVP::GetGameCenter();
    Defaults::MakeSprite(this, Res(11, "bg_001").c_str(), centre);
    m_pFrame = Defaults::MakeNodeFrame(this, centre, 1);
    Defaults::MakeScale9Sprite(m_pFrame, Res(27, "box_009").c_str(), gx::Size(626, 608), gx::Point(0, -7), 0);
    Defaults::MakeScale9Sprite(m_pFrame, Res(27, "box_008").c_str(), gx::Size(176, 32), gx::Point(-216, 255),
                               0);
    Defaults::MakeSprite(m_pFrame, Res(11, "bar 006").c_str(), gx::Point(0, 309));
    Defaults::MakeSprite(m_pFrame, Res(12, "icon_064").c_str(), gx::Point(0, 312));
    m_pBackButton = StoryScreenParts::MakeBackButton(m_pFrame, -260, 312, "btn.party.back");
    if (m_pBackButton) {
        m_pBackButton->addHandler(this, GX_CONTROL(ConfirmPartyLayer::BackButton),
                                  gx::ControlEvent::TouchUpInside);
        m_pBackButton->setEnabled(!AnyTutorial());
    }
    // A PvP boss battle gets no chapter and section line, and its start button has another caption
    // further down.
    if (battle.m_eBattleKind != ESTORY_BATTLE_KIND_PVP_BOSS) {
        const int chapter = AnyTutorial() ? 1 : battle.m_ChapterData.chap_no;
        Defaults::MakeLabelTTF(
            m_pFrame,
            ZRUTIL::FillText(ZRUI::DisplayText(1006), {chapter, battle.m_SectionData.sect_no}).c_str(),
            {.size = 26}, gx::Point(-216.5f, 255));
    }
    const float deckX[3] = {-42, 96, 234};
    for (int deck = 0; deck < 3; ++deck) {
        gx::ControlButton* button =
            ZR_Default::MakeScale9CButton(m_pFrame, Res(19, "nbox_001").c_str(), gx::Size(110, 36),
                                          774 + deck, gx::Point(deckX[deck], 253), {});
        if (!button)
            continue;
        if (gx::Scale9Sprite* selected = gx::Scale9Sprite::create(Res(11, "nbox_015")))
            button->setBackgroundForState(selected, gx::ControlState::Selected);
        // DeckBtnUp reads the deck number back from this tag.
        button->setTag(deck);
        button->addHandler(this, GX_CONTROL(ConfirmPartyLayer::DeckBtnUp), gx::ControlEvent::TouchUpInside);
        m_pDeckButton[deck] = button;
    }
    ChangeUIDeck(data->m_nCurDeck);
    MakeStatRow();
    MakeTeamBonus();
    SetCardArea();
    SetItemButton();

    Defaults::MakeScale9Sprite(m_pFrame, Res(27, "wordballon_001").c_str(), gx::Size(587, 58),
                               gx::Point(-0.5f, -174), 0);
    m_pBalloonPointer = Defaults::MakeSprite(m_pFrame, Res(27, "wordballon_002").c_str(),
                                             gx::Point(-249, -133), gx::Size(34, 32));
    if (m_pBalloonPointer)
        m_pBalloonPointer->setVisible(false);
    m_pBalloonLabel = Defaults::MakeLabelTTF(m_pFrame, "", {}, gx::Point(0, -174));
    m_nSpent = 0;

    m_pOKButton = ZR_Default::MakeScale9CButton(m_pFrame, Res(11, "button 001").c_str(), gx::Size(230, 94), 0,
                                                gx::Point(-1, -262), {});
    if (m_pOKButton) {
        m_pOKButton->setName("btn.party.ok");
        m_pOKButton->addHandler(this, GX_CONTROL(ConfirmPartyLayer::OKButton), gx::ControlEvent::TouchDown);
    }
    Defaults::MakeLabelTTF(m_pFrame, battle.m_eBattleKind == ESTORY_BATTLE_KIND_PVP_BOSS ? 1586 : 1032,
                           {.effect = EFONT_EFF_SHADOW}, gx::Point(-2, -259), 1);
}

void ConfirmPartyLayer::MakeStatRow() {
    for (int i = 0; i < 4; ++i) {
        const StatColumn& c = kStats[i];
        Defaults::MakeLabelTTF(m_pFrame, c.caption, {.colour = kCaptionColour}, gx::Point(c.captionX, 204));
        Defaults::MakeScale9Sprite(m_pFrame, Res(11, "nbox_013").c_str(), gx::Size(87, 35),
                                   gx::Point(c.boxX, 204.5f), 0);
        m_pValue[i] = Defaults::MakeLabelTTF(m_pFrame, "", {}, gx::Point(c.valueX, 204), 1);
    }
}

void ConfirmPartyLayer::MakeTeamBonus() {
    ZRGameData* data = ZRGameData::GetInst();
    Defaults::MakeScale9Sprite(m_pFrame, Res(27, "box_001").c_str(), gx::Size(598, 78), gx::Point(0, 38), 0);
    if (!data->IsInitTeamBonusDB())
        data->OpenTeamBonusDB();
    data->CalcTeamBonus();
    for (int i = 0; i < 2; ++i) {
        // A bonus is listed only when all three of its card states are in-deck. The height goes
        // with the index, so a second bonus standing alone stays on the lower line, at 19.
        const STeamBonus* bonus = data->GetTeamBonus(i);
        const TEAMBONUS_DATA* row = data->GetTeamBonusData(i);
        if (!bonus || !row || bonus->nCardState[0] != STeamBonus::STATE_IN_DECK ||
            bonus->nCardState[1] != STeamBonus::STATE_IN_DECK ||
            bonus->nCardState[2] != STeamBonus::STATE_IN_DECK)
            continue;
        const float y = i == 0 ? 59.0f : 19.0f;
        const ZRTextStyle style{.colour = kCaptionColour};
        m_vecBonusLabels.push_back(
            Defaults::MakeLabelTTF(m_pFrame, row->bonus_nm_sq, style, gx::Point(-202, y)));
        m_vecBonusLabels.push_back(
            Defaults::MakeLabelTTF(m_pFrame, row->bonus_expl_sq, style, gx::Point(92, y)));
    }
}

// ---- The party ----

const ZRCard* ConfirmPartyLayer::CardOf(int slot) const {
    // An ally with a card number of 0 or less counts as an empty slot, so callers must be ready
    // for null. The other slots follow the current deck, not the one at opening.
    if (slot == kAllySlot) {
        const ZRFriendData& ally = g_StoryBattleData.m_FriendData;
        return ally.card_sq > 0 ? &ally : nullptr;
    }
    ZRGameData* data = ZRGameData::GetInst();
    return data->GetCardDataBySlotNo(data->m_nCurDeck, slot);
}

void ConfirmPartyLayer::SetCardArea() {
    // Empty slots are drawn too, so that a card of the previous deck does not stay on show after a
    // switch.
    for (int slot = 0; slot < kSlots; ++slot)
        DrawCardInfo(CardOf(slot), gx::Point(SlotX(slot), kCardY), slot);
    ComputeTotals();
    ShowTotals();
}

void ConfirmPartyLayer::DrawCardInfo(const ZRCard* card, const gx::Point& position, int slot) {
    if (slot < 0 || slot >= kSlots)
        return;
    // The sprites are made on a slot's first drawing and reused later. Position and the marks for
    // slot 0 and the ally are settled then; later calls change only the picture and what is
    // visible.
    if (!m_pFrameSprite[slot]) {
        m_pFrameSprite[slot] = Defaults::MakeSprite(m_pFrame, Res(11, "icon 011").c_str(), position);
        FitCardWidth(m_pFrameSprite[slot]);
        m_pPicture[slot] = ZRCellParts::MakePicture(m_pFrame, "", position, gx::Size());
        if (slot == 0) {
            Defaults::MakeScale9Sprite(m_pFrame, Res(11, "icon 009").c_str(), gx::Size(103, 103), position,
                                       0);
            if (gx::Sprite* mark =
                    Defaults::MakeSprite(m_pFrame, Res(11, "icon 007").c_str(), position + gx::Point(0, -40)))
                mark->setScale(0.85f);
        }
        if (slot == kAllySlot) {
            const bool friendAlly = g_StoryBattleData.m_FriendData.kind == ZRFriendData::KIND_FRIEND;
            if (gx::Sprite* mark =
                    Defaults::MakeSprite(m_pFrame, Res(12, friendAlly ? "icon_088" : "icon_089").c_str(),
                                         position + gx::Point(0, -40)))
                mark->setScale(0.8f);
        }
    }
    const bool filled = card != nullptr;
    if (m_pPicture[slot]) {
        // The scale is worked out again after each change of picture, since the new one may have
        // another width.
        ZRCellParts::SetPicture(m_pPicture[slot], filled ? Res(2, card->card_img.c_str()) : "", gx::Size());
        FitCardWidth(m_pPicture[slot]);
        m_pPicture[slot]->setVisible(filled);
    }
    ZRCellParts::SetVisible(m_pFrameSprite[slot], !filled);
}

// The STR and HP sums stay in double and are cut to whole numbers once, at the end: with a factor
// of 1.5, say, two cards of 101 give 303, where cutting each card would give 302. INT and SPD have
// no item boost.
void ConfirmPartyLayer::ComputeTotals() {
    double str = 0;
    double hp = 0;
    int intel = 0;
    float spd = 0;
    const double strBoost = m_bItem[0] ? kItemBoost : 1.0;
    const double hpBoost = m_bItem[1] ? kItemBoost : 1.0;
    for (int slot = 0; slot < kSlots; ++slot) {
        const ZRCard* card = CardOf(slot);
        if (!card)
            continue;
        // Every party card is raised, the ally's too, as the battle does it.
        str += card->GetSTR() * strBoost;
        hp += card->GetHP() * hpBoost;
        intel += card->GetINT();
        spd += card->GetSPD();
    }
    m_nSTR = static_cast<int>(str);
    m_nHP = static_cast<int>(hp);
    m_nINT = intel;
    m_fSPD = spd;
}

void ConfirmPartyLayer::ShowTotals() {
    const int values[3] = {m_nSTR, m_nHP, m_nINT};
    for (int i = 0; i < 3; ++i)
        ZRCellParts::SetText(m_pValue[i], Defaults::GetMoneyNumString(values[i], 15));
    char spd[32];
    std::snprintf(spd, sizeof spd, "%.2f", static_cast<double>(m_fSPD));
    ZRCellParts::SetText(m_pValue[3], spd);
}

// Recalculates one total from the cards rather than scaling the shown one, so switching a boost on
// and off leaves no rounding behind. The result matches ComputeTotals when the argument agrees
// with m_bItem for that stat, which this method does not set.
void ConfirmPartyLayer::TeamStatChange(int stat, bool boosted) {
    if (stat != 0 && stat != 1)
        return;
    const double boost = boosted ? kItemBoost : 1.0;
    double total = 0;
    for (int slot = 0; slot < kSlots; ++slot)
        if (const ZRCard* card = CardOf(slot))
            total += (stat == 0 ? card->GetSTR() : card->GetHP()) * boost;
    (stat == 0 ? m_nSTR : m_nHP) = static_cast<int>(total);
    ZRCellParts::SetText(m_pValue[stat], Defaults::GetMoneyNumString(static_cast<int>(total), 15));
}

void ConfirmPartyLayer::ChangeUIDeck(int deck) {
    for (int i = 0; i < 3; ++i)
        if (m_pDeckButton[i])
            m_pDeckButton[i]->setSelected(i == deck);
}

void ConfirmPartyLayer::DeckBtnUp(gx::Ref* sender, unsigned) {
    if (AnyTutorial() || m_bStarting)
        return;
    auto* button = dynamic_cast<gx::Node*>(sender);
    // A sender that is no node gives -1, which the range check below turns away. A tap on the
    // current deck ends there too, without a redraw.
    const int deck = button ? button->getTag() : -1;
    ZRGameData* data = ZRGameData::GetInst();
    if (deck < 0 || deck >= ZRGameData::kDeckCount || deck == data->m_nCurDeck)
        return;
    data->m_nCurDeck = deck;
    // True only away from the opening deck: opened on 0, a tap on 2 sets it and a tap back on 0
    // clears it.
    data->m_bDeckChanged = deck != m_nOpenDeck;
    ChangeUIDeck(deck);
    data->UpdateMembers(deck);
    if (g_pObjInfoUser)
        g_pObjInfoUser->UpdateLeader();
    SetCardArea();
}

void ConfirmPartyLayer::BackButton(gx::Ref*, unsigned) {
    // While m_bStarting is set, this button does not leave the screen. Putting the deck back is
    // left to onExit.
    if (m_bStarting)
        return;
    SoundEffect::Player().PlaySE(1, false);
    StoryScreenParts::Leave(this);
}

bool ConfirmPartyLayer::onTouchBegan(gx::Touch* touch) {
    // False leaves the touch to others; past this check it is claimed, even when it hits no card.
    if (!StoryScreenParts::BelowTopBar(touch) || AnyTutorial())
        return false;
    for (int slot = 0; slot < kSlots; ++slot) {
        gx::Sprite* picture = m_pPicture[slot];
        const ZRCard* card = CardOf(slot);
        if (!picture || !picture->isVisible() || !card)
            continue;
        // In the picture's own space the test uses the unscaled size, so a picture 194 wide but
        // drawn at 97 is tested from 0 to 194.
        const gx::Point local = picture->convertToNodeSpace(touch->getLocation());
        const gx::Size size = picture->getContentSize();
        if (local.x < 0 || local.y < 0 || local.x > size.width || local.y > size.height)
            continue;
        // Only a ZRCardData with a positive mc_sq opens the detail view; another card ends the
        // search, yet the touch stays claimed.
        const ZRCardData* owned = dynamic_cast<const ZRCardData*>(card);
        if (!owned || owned->mc_sq <= 0)
            break;
        if (CardDetailLayer* detail = CardDetailLayer::Create(*owned))
            addChild(detail, 20);
        break;
    }
    return true;
}
