// layerGeneralDetailView: building the view for its kind, filling it from
// the card, the picture zoom and the view's own close handlers. The actions
// (sale, scout again, the walk, the share) are in
// layerGeneralDetailViewActions.cpp.

#include "generals/layerGeneralDetailView.h"

#include "RVP.h"
#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "data/MAGIC_DATA.h"
#include "data/SKILL_DATA.h"
#include "data/ZRGameData.h"
#include "data/ZRSQLite.h"
#include "generals/CardMarks.h"
#include "generals/layerCompose.h"
#include "platform/FacebookInterface.h"
#include "shop/layerSelectGacha.h"
#include "town/layerCountryStreet.h"
#include "town/objInfoUser.h"
#include "town/objMainButton5.h"
#include "tutorial/ZRTutorialMgr.h"
#include "tutorial/layerTutoMgr.h"
#include "ui/BoxParts.h"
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

// Shows one general card full screen: its picture, rarity, four stats, skills, magic and a set of
// buttons that depends on the view's kind. The opener sets s_eType, and for several drawn cards
// s_nGachaCardIndex, before create(), because init() reads both to pick the card. Build() then
// makes the nodes with empty texts, and FillCard() writes the card into them, so another card can
// be put into the same nodes later. Taps go to m_Zoom, which enlarges the picture while the
// buttons are switched off. The close handlers end in CloseResult(), which clears the drawn cards
// and hands control back to the parent layer.
ELAYER_GENERAL_DETAIL_KIND layerGeneralDetailView::s_eType = ELAYER_GENERAL_DETAIL_KIND_DEFAULT;
int layerGeneralDetailView::s_nGachaCardIndex = -1;

namespace {

constexpr int kCommon = 11;
const gx::Size kPictureSize(246, 347);
const gx::Point kPictureAt(-189, 85.5f);
// Heights of the three skill rows, by skill number. A row keeps its height even when the one above
// it is missing, so a card with only a first and a third skill leaves a gap at 0.
const float kSkillY[3] = {60, 0, -60};
const ZRTextStyle kGold{.colour = gx::Color3B(255, 204, 51), .effect = EFONT_EFF_STROKE};

std::string Common(const char* name) {
    return ZRUTIL::GetResDir(kCommon, name);
}

// The tutorial counts as running for as long as its manager object exists. Button sets, handlers
// and the picture zoom all depend on this one test.
bool Tutorial() {
    return g_pTutorialMgr != nullptr;
}

// Takes three values whatever the format uses: printf ignores surplus arguments, so two-number
// formats pass a dummy 0 last. The format must use only floating-point conversions here and only
// %d in the int overload. Text beyond 95 characters is cut off.
std::string Format(const char* format, double a, double b, double c) {
    char text[96];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

std::string Format(const char* format, int a, int b, int c) {
    char text[96];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

} // namespace

// Result kinds take their card from the m_pSelectCardDatas slots, while the others use the single
// m_pSelectCard. The same test decides in init() whether the view may walk through several cards,
// so adding a kind here changes both.
bool layerGeneralDetailView::IsResultKind(ELAYER_GENERAL_DETAIL_KIND kind) {
    switch (kind) {
    case ELAYER_GENERAL_DETAIL_KIND_FREE_GACHA:
    case ELAYER_GENERAL_DETAIL_KIND_GACHA:
    case ELAYER_GENERAL_DETAIL_KIND_TUTO_GACHA:
    case ELAYER_GENERAL_DETAIL_KIND_COMPOSE_RESULT:
    case ELAYER_GENERAL_DETAIL_KIND_GACHA_BANNER:
        return true;
    default:
        return false;
    }
}

// Returns null when there is no card to show, and init() then fails. A lone drawn card ignores
// s_nGachaCardIndex, so its starting value of -1 does no harm there. With several cards the index
// must be set first: for a count of 3, indexes 0 to 2 reach a slot, while -1 and 3 give null.
ZRCardData* layerGeneralDetailView::CardForKind(ELAYER_GENERAL_DETAIL_KIND kind) {
    ZRGameData* data = ZRGameData::GetInst();
    if (!IsResultKind(kind))
        return data->m_pSelectCard;
    const int count = data->m_nSelectCardCount;
    if (count == 1)
        return data->m_pSelectCardDatas[0];
    // A walk shows an existing slot only: never slot -1, one past the count
    // or one emptied by a sale.
    const int index = s_nGachaCardIndex;
    // The count is also checked against the slot array's size, so a wrong count cannot lead to a
    // read past its end.
    if (count < 1 || count > ZRGameData::kSelectCardSlots || index < 0 || index >= count)
        return nullptr;
    return data->m_pSelectCardDatas[index];
}

layerGeneralDetailView* layerGeneralDetailView::create() {
    return gx::initialised(new layerGeneralDetailView(), &layerGeneralDetailView::init);
}

bool layerGeneralDetailView::init() {
    if (!ZRLayer::init())
        return false;
    // The kind is copied, so a later change of s_eType for another view does not alter this one.
    // s_nGachaCardIndex is not copied: FillCard() reads it anew for the counter.
    m_eKind = s_eType;
    m_pCard = CardForKind(m_eKind);
    // Everything built below reads m_pCard without a null test, and CardMarks::Show() is given the
    // grade, so both are checked before a single node is made.
    if (!m_pCard || !CardMarks::ValidGrade(m_pCard->awk_grade))
        return false;
    // Must be set before Build(), since the skill, magic and button builders all read it to decide
    // what to create. One drawn card gives false, two or more give true.
    m_bWalkable = IsResultKind(m_eKind) && ZRGameData::GetInst()->m_nSelectCardCount > 1;
    return Build();
}

// The order matters. NameButtons() needs the buttons in place, and FillCard() comes last because
// it writes into the labels, rows and picture made by the steps before it.
bool layerGeneralDetailView::Build() {
    setTouchEnabled(true);
    setTouchMode(gx::TouchMode::AllAtOnce);
    ZRGameData* data = ZRGameData::GetInst();
    m_pMain = Defaults::MakeNodeFrame(this, RVP::GetGameCenter(), -1);
    // The banner kind has a fixed background. Other kinds use the building image of the current
    // town view, so m_eCurTownView must be a valid index into m_strBuildingImg by then.
    if (m_eKind == ELAYER_GENERAL_DETAIL_KIND_GACHA_BANNER)
        Defaults::MakeSprite(m_pMain, Common("bg_004").c_str(), gx::Point(0, 0));
    else
        Defaults::MakeSprite(m_pMain,
                             ZRUTIL::GetResDir(7, data->m_strBuildingImg[data->m_eCurTownView]).c_str(),
                             gx::Point(0, 12));
    Defaults::MakeScale9Sprite(m_pMain, Common("nbox_011").c_str(), gx::Size(640, 663), gx::Point(0, 16), 0);
    const char* title = m_eKind == ELAYER_GENERAL_DETAIL_KIND_LIST ? "icon_054" : "icon_065";
    m_pBtnBack = ZR_Default::MakeTitleAndBackButton(m_pMain, ZRUTIL::GetResDir(12, title).c_str(), false);
    if (m_pBtnBack)
        m_pBtnBack->setName("btn.generaldetail.back");
    // These are the result kinds without TUTO_GACHA. The remaining kinds get no close handler on
    // the back button here, and during the tutorial none of them do.
    const bool ownBack = m_eKind == ELAYER_GENERAL_DETAIL_KIND_FREE_GACHA ||
                         m_eKind == ELAYER_GENERAL_DETAIL_KIND_GACHA ||
                         m_eKind == ELAYER_GENERAL_DETAIL_KIND_COMPOSE_RESULT ||
                         m_eKind == ELAYER_GENERAL_DETAIL_KIND_GACHA_BANNER;
    if (m_pBtnBack && ownBack && !Tutorial())
        m_pBtnBack->addHandler(this, GX_CONTROL(layerGeneralDetailView::BtnBackTouchInsideUp),
                               gx::ControlEvent::TouchDown);
    // The tutorial's scout result keeps its back button out of reach.
    if (m_pBtnBack && m_eKind == ELAYER_GENERAL_DETAIL_KIND_GACHA && Tutorial())
        m_pBtnBack->setVisible(false);

    Defaults::MakeScale9Sprite(m_pMain, Common("nbox_012").c_str(), gx::Size(371, 333),
                               gx::Point(127.5f, 77.5f), 0);
    Defaults::MakeScale9Sprite(m_pMain, Common("bar 004").c_str(), gx::Size(383, 51),
                               gx::Point(124.5f, 247.5f), 0);
    CardMarks::Make(m_pMain, m_pRarity, m_pMark);
    Defaults::MakeScale9Sprite(m_pMain, Common("box 003").c_str(), gx::Size(134, 32), gx::Point(218, 250), 0);
    Defaults::MakeSprite(m_pMain, Common("icon 006").c_str(), gx::Point(191.5f, 250.5f));
    m_pCost = Defaults::MakeLabelTTF(
        m_pMain, "", {.font = EFONT_ROLE_NUMBER, .colour = gx::Color3B::white(), .effect = EFONT_EFF_STROKE},
        gx::Point(229, 250));
    BuildStats(m_pMain);
    BuildSkills(m_pMain);
    BuildMagic(m_pMain);
    BuildButtons(m_pMain);
    NameButtons();
    BuildPicture(m_pMain);
    // The first fill uses the long stat form, which shows bonuses in brackets.
    FillCard(false);
    return true;
}

// Rows run strength, HP, intelligence, speed from top to bottom. StatText() and FillCard() use the
// same row numbers 0 to 3, so the caption ids must keep this order too.
void layerGeneralDetailView::BuildStats(gx::Node* main) {
    const float y[4] = {204.5f, 171.5f, 137.5f, 103.5f};
    const int caption[4] = {97, 96, 98, 618};
    for (int i = 0; i < 4; ++i) {
        Defaults::MakeScale9Sprite(main, Common("nbox_010").c_str(), gx::Size(234, 31), gx::Point(188, y[i]),
                                   0);
        Defaults::MakeLabelTTF(main, caption[i], {.size = 22, .alignment = 0x10}, gx::Point(-50, y[i]));
        m_pStat[i] =
            Defaults::MakeLabelTTF(main, "", {.font = EFONT_ROLE_NUMBER, .size = 22}, gx::Point(188, y[i]));
    }
}

// Makes the rows only; FillCard() sets icon and name. For a single card a row exists just for a
// skill that is set and found in the database, and the other m_pSkillRow entries are left unset,
// which FillCard() tests for. With skills 12, 0 and 7, a single card gets rows 0 and 2, while a
// walkable view gets all three.
void layerGeneralDetailView::BuildSkills(gx::Node* main) {
    const int skills[3] = {m_pCard->skl1_sq, m_pCard->skl2_sq, m_pCard->skl3_sq};
    for (int i = 0; i < 3; ++i) {
        // A walk may show a card with more skills later: its rows exist, hidden.
        if (skills[i] == 0 && !m_bWalkable)
            continue;
        SKILL_DATA skill;
        // In a walkable view a failed lookup does not matter here, because FillCard() looks the
        // skill up again for each card and hides the row if it is not found.
        if (skills[i] != 0 && (!g_pDataDB || !g_pDataDB->GetSkillData(skills[i], skill)) && !m_bWalkable)
            continue;
        const float y = kSkillY[i];
        gx::Node* row = Defaults::MakeNodeFrame(main, gx::Point(0, 0));
        m_pSkillRow[i] = row;
        Defaults::MakeScale9Sprite(row, Common("nbox_008").c_str(), gx::Size(62, 38), gx::Point(-25, y), 0);
        m_pSkillIcon[i] = ZRCellParts::MakePicture(row, "", gx::Point(-26, y - 1), gx::Size());
        Defaults::MakeScale9Sprite(row, Common("nbox_009").c_str(), gx::Size(301, 38), gx::Point(156.5f, y),
                                   0);
        m_pSkillName[i] = Defaults::MakeLabelTTF(row, "", {.size = 22}, gx::Point(156, y));
        if (m_pSkillName[i])
            m_pSkillName[i]->setDimensions(gx::Size(301, 0));
    }
}

void layerGeneralDetailView::BuildMagic(gx::Node* main) {
    MAGIC_DATA magic;
    const bool has = m_pCard->magic_no != 0 && g_pDataDB && g_pDataDB->GetMagicData(m_pCard->magic_no, magic);
    // Without magic a single card gets no panel, and m_pMagicRow stays unset so that FillCard()
    // passes over it. A walkable view builds the panel anyway, since a later card may have magic.
    if (!has && !m_bWalkable)
        return;
    gx::Node* row = m_pMagicRow = Defaults::MakeNodeFrame(main, gx::Point(0, 0));
    Defaults::MakeScale9Sprite(row, Common("nbox_012").c_str(), gx::Size(603, 77), gx::Point(0, -175.5f), 0);
    Defaults::MakeSprite(row, Common("bar 003").c_str(), gx::Point(0, -122.5f));
    Defaults::MakeScale9Sprite(row, Common("box 003").c_str(), gx::Size(91, 32), gx::Point(-232.5f, -120), 0);
    Defaults::MakeLabelTTF(row, 26, {.size = 22}, gx::Point(-232.5f, -120));
    Defaults::MakeScale9Sprite(row, Common("box 003").c_str(), gx::Size(215, 32), gx::Point(-0.5f, -120), 0);
    m_pMagicName = Defaults::MakeLabelTTF(row, "", {.size = 22}, gx::Point(-0.5f, -120));
    Defaults::MakeScale9Sprite(row, Common("box 003").c_str(), gx::Size(91, 32), gx::Point(231.5f, -120), 0);
    Defaults::MakeSprite(row, Common("icon 028").c_str(), gx::Point(213.5f, -119));
    m_pMagicCost = Defaults::MakeLabelTTF(row, "", {.size = 22}, gx::Point(248, -119.5f));
    m_pMagicDesc = Defaults::MakeLabelTTF(row, "", {.size = 20}, gx::Point(1, -181));
    if (m_pMagicDesc)
        m_pMagicDesc->setDimensions(gx::Size(600, 0));
}

// Slot numbers do not mean the same thing in each kind, so the name depends on kind and slot
// together. For a free scout slot 0 is the sale and slot 1 closes the view; for a walk through
// scouted cards slot 0 closes and slot 1 shows the next card.
void layerGeneralDetailView::NameButtons() {
    // Scripts find the buttons by what they do.
    static const char* const kUpgrade[3] = {"btn.generaldetail.powerup", "btn.generaldetail.hpup",
                                            "btn.generaldetail.compose"};
    const bool upgrades =
        m_eKind == ELAYER_GENERAL_DETAIL_KIND_LIST || m_eKind == ELAYER_GENERAL_DETAIL_KIND_PARTY_MEMBER;
    const bool closeSecond = m_eKind == ELAYER_GENERAL_DETAIL_KIND_FREE_GACHA ||
                             m_eKind == ELAYER_GENERAL_DETAIL_KIND_COMPOSE_RESULT;
    // Named before the loop because the sale button may also sit in slot 0. The loop leaves
    // buttons that already have a name alone, so it does not become "ok".
    if (m_pBtnSell)
        m_pBtnSell->setName("btn.generaldetail.sell");
    for (int i = 0; i < 3; ++i) {
        gx::ControlButton* b = m_pBtn[i];
        if (!b || !b->getName().empty())
            continue;
        if (upgrades)
            b->setName(kUpgrade[i]);
        else if (i == 0 || (i == 1 && closeSecond))
            b->setName("btn.generaldetail.ok");
        else if (i == 1)
            b->setName("btn.generaldetail.next");
    }
}

// Slots 0 to 2 store the button in m_pBtn, where NameButtons(), EnableButtons() and
// ReenableButtons() find it. Slot -1 makes a button those loops do not reach. Callers test the
// result for null before adding a handler.
gx::ControlButton* layerGeneralDetailView::AddButton(gx::Node* main, const char* image, const gx::Size& size,
                                                     int textId, const gx::Point& at, int slot) {
    gx::ControlButton* button =
        ZR_Default::MakeScale9CButton(main, Common(image).c_str(), size, textId, at, {.size = 32});
    if (slot >= 0 && slot < 3)
        m_pBtn[slot] = button;
    return button;
}

void layerGeneralDetailView::BuildButtons(gx::Node* main) {
    const auto down = gx::ControlEvent::TouchDown;
    const bool tuto = Tutorial();
    switch (m_eKind) {
    case ELAYER_GENERAL_DETAIL_KIND_PARTY_CHOICE:
        AddButton(main, "button 001", gx::Size(230, 94), 320, gx::Point(0, -263), 0);
        break;
    case ELAYER_GENERAL_DETAIL_KIND_FREE_GACHA:
    case ELAYER_GENERAL_DETAIL_KIND_COMPOSE_RESULT:
        // In the tutorial one large button replaces the sale and close pair, so the player cannot
        // sell the card.
        if (tuto) {
            if (auto* b = AddButton(main, "button 001", gx::Size(230, 94), 3032, gx::Point(0, -269), 0))
                b->addHandler(this, GX_CONTROL(layerGeneralDetailView::BtnOKTouchInsideUp), down);
            break;
        }
        CreateSellSilverBox(m_pCard);
        if (auto* b = AddButton(main, "button 007", gx::Size(108, 61), 19, gx::Point(258, -270.5f), 1))
            b->addHandler(this, GX_CONTROL(layerGeneralDetailView::BtnDEFOKTouchInsideUp), down);
        if ((m_pBtnSell = AddButton(main, "button 008", gx::Size(108, 61), 414, gx::Point(152, -270.5f), 0)))
            m_pBtnSell->addHandler(this, GX_CONTROL(layerGeneralDetailView::BtnSell), down);
        break;
    case ELAYER_GENERAL_DETAIL_KIND_GACHA:
        if (tuto) {
            if (auto* b = AddButton(main, "button 001", gx::Size(230, 94), 3032, gx::Point(0, -288), 0))
                b->addHandler(this, GX_CONTROL(layerGeneralDetailView::BtnOKTouchInsideUp), down);
            break;
        }
        CreateSellSilverBox(m_pCard);
        // A single scouted card offers another scout in the middle; several cards offer the next
        // card there instead, along with a counter.
        if (!m_bWalkable) {
            if (auto* b = AddButton(main, "button 009", gx::Size(240, 68), 2019, gx::Point(-23, -271), -1))
                b->addHandler(this, GX_CONTROL(layerGeneralDetailView::BtnGachaTouchInsideUp), down);
        } else {
            if (auto* b = AddButton(main, "button 009", gx::Size(240, 68), 2032, gx::Point(-23, -271), 1))
                b->addHandler(this, GX_CONTROL(layerGeneralDetailView::BtnNextCard), down);
            Defaults::MakeScale9Sprite(main, Common("box 003").c_str(), gx::Size(107, 32),
                                       gx::Point(242.5f, 313), 0);
            m_pCounter = Defaults::MakeLabelTTF(main, "", {.font = EFONT_ROLE_NUMBER, .size = 24},
                                                gx::Point(242.5f, 313));
        }
        if ((m_pBtnSell = AddButton(main, "button 008", gx::Size(108, 61), 414, gx::Point(152, -270.5f), -1)))
            m_pBtnSell->addHandler(this, GX_CONTROL(layerGeneralDetailView::BtnSell), down);
        if (auto* b = AddButton(main, "button 007", gx::Size(108, 61), m_bWalkable ? 830 : 19,
                                gx::Point(258, -270.5f), 0))
            b->addHandler(this, GX_CONTROL(layerGeneralDetailView::BtnDEFOKTouchInsideUp), down);
        break;
    case ELAYER_GENERAL_DETAIL_KIND_TUTO_GACHA:
        Defaults::MakeScale9Sprite(main, Common("box 003").c_str(), gx::Size(107, 32), gx::Point(242.5f, 313),
                                   0);
        m_pCounter =
            Defaults::MakeLabelTTF(main, "", {.font = EFONT_ROLE_NUMBER, .size = 24}, gx::Point(242.5f, 313));
        if (auto* b = AddButton(main, "button 001", gx::Size(230, 94), 3032, gx::Point(0, -270), 1)) {
            // Named here because NameButtons() would otherwise go by its slot; the name set first
            // is the one kept.
            b->setName("btn.generaldetail.next");
            b->addHandler(this, GX_CONTROL(layerGeneralDetailView::BtnNextCard), down);
        }
        break;
    case ELAYER_GENERAL_DETAIL_KIND_LIST: {
        const int text[3] = {762, 606, 768};
        const char* image[3] = {"button 006", "button 006", "button 005"};
        const float x[3] = {-197, 1, 199};
        for (int i = 0; i < 3; ++i)
            if (auto* b =
                    AddButton(main, image[i], gx::Size(178, 67), text[i], gx::Point(x[i], -263.5f), i)) {
                // The tag equals the slot, which is also the order of kUpgrade: power up, HP up,
                // compose.
                b->setTag(i);
                if (gx::Scale9Sprite* off = gx::Scale9Sprite::create(Common("button 005_2")))
                    b->setBackgroundForState(off, gx::ControlState::Disabled);
                b->setPreferredSize(gx::Size(178, 67));
            }
        // Sets the starting state from the card. Compose, for example, starts out disabled unless
        // CanCompose() accepts the card.
        ReenableButtons();
        // The share button needs an account whose user_udid contains the Facebook key prefix. The
        // search accepts it at any position, not only at the start.
        if (!tuto && ZRGameData::GetInst()->m_UserLocal.user_udid.find(FacebookInterface::kKeyPrefix) !=
                         std::string::npos) {
            m_pBtnFB = ZR_Default::MakeScale9CButton(main, ZRUTIL::GetResDir(13, "fb_share").c_str(),
                                                     gx::Size(124, 51), 0, gx::Point(240, 313.5f), {});
            if (m_pBtnFB)
                m_pBtnFB->addHandler(this, GX_CONTROL(layerGeneralDetailView::BtnFBPost),
                                     gx::ControlEvent::TouchUpInside);
        }
        break;
    }
    case ELAYER_GENERAL_DETAIL_KIND_OTHER_PLAYER:
    case ELAYER_GENERAL_DETAIL_KIND_CHOICE:
    case ELAYER_GENERAL_DETAIL_KIND_GACHA_BANNER:
        AddButton(main, "button 001", gx::Size(230, 94), 19,
                  gx::Point(0, m_eKind == ELAYER_GENERAL_DETAIL_KIND_CHOICE ? -269.0f : -263.0f), 0);
        break;
    case ELAYER_GENERAL_DETAIL_KIND_PARTY_MEMBER:
        if (auto* b = AddButton(main, "button 006", gx::Size(178, 67), 762, gx::Point(-157, -263.5f), 0))
            b->setTag(0);
        if (auto* b = AddButton(main, "button 006", gx::Size(178, 67), 606, gx::Point(138, -263.5f), 1))
            b->setTag(1);
        break;
    default:
        break;
    }
    // CHOICE shares its button code with two of these kinds but is left out on purpose of this
    // list, so its button gets no close handler here.
    const bool closes = m_eKind == ELAYER_GENERAL_DETAIL_KIND_PARTY_CHOICE ||
                        m_eKind == ELAYER_GENERAL_DETAIL_KIND_OTHER_PLAYER ||
                        m_eKind == ELAYER_GENERAL_DETAIL_KIND_GACHA_BANNER;
    if (closes && m_pBtn[0] && !tuto)
        m_pBtn[0]->addHandler(this, GX_CONTROL(layerGeneralDetailView::BtnDEFOKTouchInsideUp), down);
}

// The z-orders stack the name box and name over the picture, and the hidden overlay with the large
// name over all three. The overlay appears through EndTouchActionOn().
void layerGeneralDetailView::BuildPicture(gx::Node* main) {
    m_pPicture = ZRCellParts::MakePicture(main, "", kPictureAt, kPictureSize);
    if (m_pPicture)
        m_pPicture->setZOrder(1);
    m_pNameBox = Defaults::MakeScale9Sprite(main, Common("box 011").c_str(), gx::Size(243, 32),
                                            gx::Point(-188.5f, 253), 2);
    m_pName = Defaults::MakeLabelTTF(main, "", {.size = 24}, gx::Point(-188.5f, 253), 3);
    m_pOverlay = Defaults::MakeNodeFrame(main, gx::Point(0, 0), 6);
    m_pOverlay->setVisible(false);
    Defaults::MakeScale9Sprite(m_pOverlay, Common("box 011").c_str(), gx::Size(482, 68), gx::Point(0, 437),
                               0);
    m_pFullName = Defaults::MakeLabelTTF(m_pOverlay, "", {.size = 48}, gx::Point(0, 437));
}

// Writes m_pCard into the existing nodes and can be run again for another card, so it must set or
// hide whatever the previous card left behind. m_pCard must not be null.
void layerGeneralDetailView::FillCard(bool plainStats) {
    const ZRCardData& card = *m_pCard;
    CardMarks::Show(m_pRarity, m_pMark, card.card_rarity, card.awk_grade);
    ZRCellParts::SetText(m_pCost, std::to_string(card.card_cost));
    for (int i = 0; i < 4; ++i) {
        // The walk shows the plain "value / limit" form.
        std::string text = StatText(card, i);
        // The plain form drops the bonus and shows speed with one decimal instead of two. Strength
        // 120 with bonus 10 and limit 300 reads "120 / 300" here, against "120 (+10)/ 300" from
        // StatText().
        if (plainStats)
            text = i == 3 ? Format("%0.1f / %0.1f", static_cast<double>(card.GetSPD()),
                                   static_cast<double>(card.GetMaxSPD()), 0.0)
                          : Format("%d / %d",
                                   i == 0   ? card.GetSTR()
                                   : i == 1 ? card.GetHP()
                                            : card.GetINT(),
                                   i == 0   ? card.GetMaxSTR()
                                   : i == 1 ? card.GetMaxHP()
                                            : card.GetMaxINT(),
                                   0);
        ZRCellParts::SetText(m_pStat[i], text);
    }
    const int skills[3] = {card.skl1_sq, card.skl2_sq, card.skl3_sq};
    for (int i = 0; i < 3; ++i) {
        if (!m_pSkillRow[i])
            continue;
        SKILL_DATA skill;
        const bool has = skills[i] != 0 && g_pDataDB && g_pDataDB->GetSkillData(skills[i], skill);
        // Hiding the row is enough when the skill is missing: its old icon and name stay in the
        // nodes unseen until a later card overwrites them.
        m_pSkillRow[i]->setVisible(has);
        if (!has)
            continue;
        char icon[16];
        // Icon numbers are padded to two digits, so 5 becomes skill_05 and 12 becomes skill_12.
        std::snprintf(icon, sizeof icon, "skill_%02d", skill.skl_icon);
        ZRCellParts::SetPicture(m_pSkillIcon[i], ZRUTIL::GetResDir(12, icon), gx::Size());
        bool found = false;
        ZRCellParts::SetText(m_pSkillName[i], ZRUI::DisplayTextIfAny(skill.skl_nm_sq, found));
    }
    if (m_pMagicRow) {
        MAGIC_DATA magic;
        const bool has = card.magic_no != 0 && g_pDataDB && g_pDataDB->GetMagicData(card.magic_no, magic);
        m_pMagicRow->setVisible(has);
        if (has) {
            bool found = false;
            ZRCellParts::SetText(m_pMagicName, ZRUI::DisplayTextIfAny(magic.magic_nm_sq, found));
            ZRCellParts::SetText(m_pMagicCost,
                                 ZRUI::DisplayText(55) + " " + std::to_string(magic.magic_moral));
            std::string desc = ZRUI::DisplayTextIfAny(magic.magic_expl_sq, found);
            desc = ZRUI::WithoutLineBreaks(desc);
            ZRCellParts::SetText(m_pMagicDesc, desc);
        }
    }
    bool found = false;
    const std::string name = ZRUI::DisplayTextIfAny(card.card_nm_sq, found);
    // The small box gets the name shortened with a limit of 18, while the overlay gets it in full.
    ZRCellParts::SetText(m_pName, ZRUTIL::StringEllipsis(name.c_str(), 18));
    ZRCellParts::SetText(m_pFullName, name);
    if (m_pPicture) {
        // A zoom movement may still be running when the card changes. It is stopped and the
        // picture put back in its place, or the new card would go on moving with the old one's
        // action.
        m_pPicture->stopAllActions();
        m_pPicture->setPosition(kPictureAt);
        ZRCellParts::SetPicture(m_pPicture, ZRUTIL::GetResDir(1, card.card_img), kPictureSize);
        m_pPicture->setVisible(true);
    }
    m_Zoom.Set(m_pPicture, m_pNameBox, m_pName, m_pOverlay, RVP::GetGameCenter(), this,
               GX_CALL(layerGeneralDetailView::EndTouchActionOn));
    if (m_pSellPrice)
        ZRCellParts::SetText(m_pSellPrice, std::to_string(card.dismiss_price));
    if (m_pCounter) {
        const int count = m_eKind == ELAYER_GENERAL_DETAIL_KIND_TUTO_GACHA
                              ? kTutoGachaCards
                              : ZRGameData::GetInst()->m_nSelectCardCount;
        // The index counts from 0 and the display from 1, so index 0 of 10 cards reads "1/10". The
        // tutorial scout uses its fixed total instead of the count in the game data.
        ZRCellParts::SetText(m_pCounter, Format("%d/%d", s_nGachaCardIndex + 1, count, 0));
    }
}

// A bonus is shown in brackets only when it is not 0. For speed the minus sign is part of the
// format, so a minus_spd of 0.1 prints as "(-0.10)". Any stat number other than 0 to 2 is treated
// as speed.
std::string layerGeneralDetailView::StatText(const ZRCardData& card, int stat) {
    switch (stat) {
    case 0:
        return card.plus_str != 0 ? Format("%d (+%d)/ %d", card.GetSTR(), card.plus_str, card.GetMaxSTR())
                                  : Format("%d / %d", card.GetSTR(), card.GetMaxSTR(), 0);
    case 1:
        return card.plus_hp != 0 ? Format("%d (+%d) / %d", card.GetHP(), card.plus_hp, card.GetMaxHP())
                                 : Format("%d / %d", card.GetHP(), card.GetMaxHP(), 0);
    case 2:
        return card.plus_int != 0 ? Format("%d (+%d)/ %d", card.GetINT(), card.plus_int, card.GetMaxINT())
                                  : Format("%d / %d", card.GetINT(), card.GetMaxINT(), 0);
    default:
        return card.minus_spd != 0
                   ? Format("%0.2f (-%0.2f) / %0.2f", static_cast<double>(card.GetSPD()),
                            static_cast<double>(card.minus_spd), static_cast<double>(card.GetMaxSPD()))
                   : Format("%0.2f / %0.2f", static_cast<double>(card.GetSPD()),
                            static_cast<double>(card.GetMaxSPD()), 0.0);
    }
}

// A card can be composed only at grade 3 with its HP at the limit, while it is in no slot and no
// deck. Cards with a cost of 99 are excluded, as they are from the other upgrades in
// ReenableButtons().
bool layerGeneralDetailView::CanCompose(const ZRCardData& card) {
    return card.GetHP() == card.GetMaxHP() && card.card_cost != 99 && card.awk_grade == 3 &&
           card.using_slot == ZRGameData::kNoSlot && !ZRGameData::GetInst()->IsInAnyDeck(&card);
}

void layerGeneralDetailView::EnableButtons(bool on) {
    for (gx::ControlButton* b : {m_pBtnBack, m_pBtn[0], m_pBtn[1], m_pBtn[2]})
        if (b)
            b->setEnabled(on);
}

// Undoes EnableButtons(false) after a zoom, but works out each state again rather than switching
// everything on, so an upgrade the card does not allow stays disabled.
void layerGeneralDetailView::ReenableButtons() {
    if (m_pBtnBack)
        m_pBtnBack->setEnabled(true);
    // From the card shown, whatever the game data selected meanwhile.
    const ZRCardData* card = m_pCard;
    // Scout results do not depend on the card's cost: both slots come back on whatever card is
    // shown.
    if (m_eKind == ELAYER_GENERAL_DETAIL_KIND_GACHA || m_eKind == ELAYER_GENERAL_DETAIL_KIND_GACHA_BANNER) {
        for (int i = 0; i < 2; ++i)
            if (m_pBtn[i])
                m_pBtn[i]->setEnabled(true);
        return;
    }
    const bool usable = card && card->card_cost != 99;
    for (int i = 0; i < 2; ++i)
        if (m_pBtn[i])
            m_pBtn[i]->setEnabled(usable);
    if (m_pBtn[2])
        m_pBtn[2]->setEnabled(card && CanCompose(*card));
}

// Only the first touch counts, and the zoom does nothing during the tutorial. The buttons go off
// on zooming in and come back on zooming out, so they cannot be pressed under the enlarged
// picture.
void layerGeneralDetailView::onTouchesEnded(const gx::TouchSet& touches) {
    if (Tutorial() || touches.empty() || !touches.front())
        return;
    const CardPictureZoom::EStep step = m_Zoom.Tap(touches.front()->getLocation());
    if (step == CardPictureZoom::NONE)
        return;
    SoundEffect::Player().PlaySE(0, false);
    const bool bars = m_eKind != ELAYER_GENERAL_DETAIL_KIND_GACHA_BANNER;
    if (step == CardPictureZoom::ZOOM_IN) {
        if (bars)
            CardPictureZoom::SlideHubBars(false);
        EnableButtons(false);
    } else if (step == CardPictureZoom::ZOOM_OUT) {
        // m_bKeepBarsHidden lets the hub bars stay away after zooming out. The banner kind does
        // not move them in either direction.
        if (bars && !m_bKeepBarsHidden)
            CardPictureZoom::SlideHubBars(true);
        ReenableButtons();
    }
}

void layerGeneralDetailView::EndTouchActionOn() {
    m_Zoom.ShowOverlay();
}

// Taking the view from its parent may release the last reference to it, so a caller that goes on
// using members afterwards has to hold one, as CloseResult() does.
void layerGeneralDetailView::RemoveSelf() {
    setVisible(false);
    removeFromParent();
}

void layerGeneralDetailView::CloseResult() {
    // The view may be taken out by the calls below: it stays alive to the end.
    gx::RefGuard keep(this);
    ZRGameData::GetInst()->ClearSelectCardDatas();
    // For a result kind m_pCard points to one of the cards just cleared, so it is dropped before
    // anything can read it.
    m_pCard = nullptr;
    switch (m_eKind) {
    case ELAYER_GENERAL_DETAIL_KIND_FREE_GACHA: {
        // The parent is fetched before RemoveSelf(), because afterwards the view no longer has one
        // to ask.
        auto* street = dynamic_cast<layerCountryStreet*>(getParent());
        RemoveSelf();
        if (street)
            street->NewLayer(ELAYER_NAME_STREET_TOWN_SELECT);
        break;
    }
    case ELAYER_GENERAL_DETAIL_KIND_GACHA:
    case ELAYER_GENERAL_DETAIL_KIND_GACHA_BANNER:
        // A scout layer closes the view itself and then checks its gauge. Under any other parent
        // the view has to remove itself.
        if (auto* gacha = dynamic_cast<layerSelectGacha*>(getParent())) {
            gacha->CloseGeneralDetailView();
            gacha->CheckGachaGauge();
        } else {
            RemoveSelf();
        }
        break;
    case ELAYER_GENERAL_DETAIL_KIND_COMPOSE_RESULT:
        SoundEffect::Player().PlaySE(0, false);
        if (auto* compose = dynamic_cast<layerCompose*>(getParent()))
            compose->CloseGeneralDetailView();
        // Runs whether or not the parent was a layerCompose, so the view goes away in both cases;
        // the guard above keeps it alive if the parent has already let go of it.
        RemoveSelf();
        break;
    default:
        break;
    }
}

void layerGeneralDetailView::BtnBackTouchInsideUp(gx::Ref*, unsigned) {
    // While the picture is enlarged a press must not close the view; the player has to zoom out
    // first.
    if (m_Zoom.GetState() == CardPictureZoom::ZOOMED)
        return;
    SoundEffect::Player().PlaySE(1, false);
    CloseResult();
}

void layerGeneralDetailView::BtnDEFOKTouchInsideUp(gx::Ref*, unsigned) {
    if (m_Zoom.GetState() == CardPictureZoom::ZOOMED)
        return;
    SoundEffect::Player().PlaySE(0, false);
    CloseResult();
}

// The tutorial's button does not close anything itself. It moves the tutorial on by one step, and
// only when that stands at step 54, so presses at other steps just play the sound.
void layerGeneralDetailView::BtnOKTouchInsideUp(gx::Ref*, unsigned) {
    if (m_Zoom.GetState() == CardPictureZoom::ZOOMED || m_eKind != ELAYER_GENERAL_DETAIL_KIND_FREE_GACHA)
        return;
    SoundEffect::Player().PlaySE(0, false);
    if (g_pTutorialMgr && g_pTutorialMgr->m_eTutorialSQ == 54 && g_pLayerTutoMgr)
        g_pLayerTutoMgr->NextStep();
}
