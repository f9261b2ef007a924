/*
 * Builds the popup's nodes once, then refreshes the tabs and the card area when another deck is
 * chosen. A tap on a tab goes through DeckBtnUp, which writes the new deck to ZRGameData before
 * the card area is read again from there. OKButton sets m_bStarting, which locks the tabs and the
 * ways out, then reaches StartBattle directly or as the callback of the save layer. Both ways take
 * a retain that StartBattle gives back, so StartBattle must not be called without one.
 */
#include "arena/ArenaConfirmParty.h"

#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "arena/ArenaBattleData.h"
#include "arena/ArenaBattleScene.h"
#include "data/TEAMBONUS_DATA.h"
#include "data/ZRGameData.h"
#include "platform/FacebookInterface.h"
#include "town/objInfoUser.h"
#include "ui/CardDetailLayer.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZR_Default.h"
#include "ui/layerLoopNetworkChangeDeck.h"

#include "gx/core/Create.h"
#include "gx/core/Log.h"
#include "gx/input/Touch.h"
#include "gx/input/TouchDispatcher.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Scene.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/texture/Texture2D.h"
#include "gx/texture/TextureCache.h"
#include "gx/ui/ControlButton.h"

#include <cstdio>

namespace {

const gx::Color3B kBeige(229, 195, 146);
constexpr int kTabTexts[3] = {774, 775, 776};
// Same order as m_pTotals, which SetCardArea fills with STR, HP, INT and SPD.
constexpr int kTotalNames[4] = {97, 96, 98, 618};

// An empty name or a picture that cannot be made gives an empty sprite, so callers use the result
// without a null test.
gx::Sprite* Picture(gx::Node* parent, const std::string& file, const gx::Point& at) {
    gx::Sprite* sprite = file.empty() ? nullptr : gx::Sprite::create(file);
    if (!sprite)
        sprite = gx::Sprite::create();
    sprite->setPosition(at);
    parent->addChild(sprite);
    return sprite;
}

gx::Scale9Sprite* Box(gx::Node* parent, int kind, const char* name, const gx::Size& size,
                      const gx::Point& at) {
    gx::Scale9Sprite* box = gx::Scale9Sprite::create(ZRUTIL::GetResDir(kind, name));
    if (!box)
        return nullptr;
    box->setContentSize(size);
    box->setPosition(at);
    parent->addChild(box);
    return box;
}

// Both axes take the same factor, so the picture keeps its proportions: 228 wide brought to 114
// gives 0.5. The test keeps a sprite of width 0 out of the division.
void ScaleToWidth(gx::Node* node, float width) {
    const float w = node->getContentSize().width;
    if (w > 0)
        node->setScale(width / w);
}

std::string Money(long long value) {
    return Defaults::GetMoneyNumString(value, 15);
}

} // namespace

ArenaConfirmParty* ArenaConfirmParty::create(BattleUser* opponent) {
    return gx::initialised(new ArenaConfirmParty(), &ArenaConfirmParty::initWith, opponent);
}

// A null opponent leaves m_Opponent as constructed, and the popup is still built. The copy is made
// before Init_Controls because the lower half is drawn from it.
bool ArenaConfirmParty::initWith(BattleUser* opponent) {
    if (!gx::Layer::init())
        return false;
    if (opponent)
        m_Opponent = *opponent;
    Init_Controls();
    setTouchEnabled(true);
    return true;
}

// The order matters: m_pFrame comes first since the rest hangs from it, and the total labels must
// exist before SetCardArea, which writes the sums into them.
void ArenaConfirmParty::Init_Controls() {
    m_pFrame = gx::Node::create();
    addChild(m_pFrame);
    Picture(m_pFrame, ZRUTIL::GetResDir(11, "bg_001"), gx::Point(0, 0));
    Box(m_pFrame, 27, "box_009", gx::Size(626, 608), gx::Point(0, -7));
    Picture(m_pFrame, ZRUTIL::GetResDir(11, "bar 006"), gx::Point(0, 309));
    Picture(m_pFrame, ZRUTIL::GetResDir(12, "icon_064"), gx::Point(0, 312));
    if (gx::ControlButton* back = ZR_Default::MakeScale9CButton(
            m_pFrame, ZRUTIL::GetResDir(12, "button 004_1").c_str(), gx::Size(111, 74), 0,
            gx::Point(-260, 312), {.size = 24}, -kTouchPriority - 1)) {
        Picture(back, ZRUTIL::GetResDir(11, "button 003"), gx::Point(55.5f, 37));
        back->addHandler(this, GX_CONTROL(ArenaConfirmParty::BackButton), gx::ControlEvent::TouchUpInside);
    }
    const float tabX[3] = {-42, 96, 234};
    for (int d = 0; d < 3; ++d) {
        m_pTabs[d] = ZR_Default::MakeScale9CButton(m_pFrame, ZRUTIL::GetResDir(19, "nbox_001").c_str(),
                                                   gx::Size(110, 36), kTabTexts[d], gx::Point(tabX[d], 253),
                                                   {.size = 22}, -kTouchPriority - 1);
        if (m_pTabs[d]) {
            // DeckBtnUp reads the deck index back from this tag.
            m_pTabs[d]->setTag(d);
            m_pTabs[d]->addHandler(this, GX_CONTROL(ArenaConfirmParty::DeckBtnUp),
                                   gx::ControlEvent::TouchUpInside);
        }
    }
    ChangeUIDeck();
    for (int t = 0; t < 4; ++t) {
        const gx::Point at(-226.0f + 150 * t, 190);
        Box(m_pFrame, 11, "nbox_013", gx::Size(87, 35), at + gx::Point(35, 0));
        Defaults::MakeLabelTTF(m_pFrame, kTotalNames[t], {.colour = kBeige}, at + gx::Point(-30, 0));
        m_pTotals[t] = gx::Label::create("0", ZR_Default::s_FontNameNumber, 22);
        m_pTotals[t]->setColor(gx::Color3B(255, 255, 255));
        m_pTotals[t]->setPosition(at + gx::Point(35, 0));
        m_pFrame->addChild(m_pTotals[t]);
    }
    Box(m_pFrame, 27, "box_001", gx::Size(598, 78), gx::Point(0, 26));
    ZRGameData* data = ZRGameData::GetInst();
    // The bonus table is opened on first need; CalcTeamBonus then has to run before the two slots
    // are read below.
    if (!data->IsInitTeamBonusDB())
        data->OpenTeamBonusDB();
    data->CalcTeamBonus();
    const ZRTextStyle bonusText{.size = data->m_eLanguage == 3 ? 24 : 28, .colour = kBeige};
    for (int slot = 0; slot < 2; ++slot) {
        const STeamBonus* bonus = data->GetTeamBonus(slot);
        const TEAMBONUS_DATA* row = data->GetTeamBonusData(slot);
        if (!bonus || !row || bonus->nState != STeamBonus::STATE_IN_DECK)
            continue;
        const float y = slot == 0 ? 47 : 7;
        Defaults::MakeLabelTTF(m_pFrame, row->bonus_nm_sq, bonusText, gx::Point(-202, y));
        Defaults::MakeLabelTTF(m_pFrame, row->bonus_expl_sq, bonusText, gx::Point(92, y));
    }
    SetCardArea();

    // The opponent.
    m_pBalloon = Box(m_pFrame, 27, "wordballon_001", gx::Size(598, 150), gx::Point(0, -107.5f));
    // The balloon is also the touch area for the opponent's leader card in onTouchBegan. If its
    // picture is missing, an empty node of the same size, centred on the same point, keeps that
    // area working.
    if (!m_pBalloon) {
        m_pBalloon = gx::Node::create();
        m_pBalloon->setContentSize(gx::Size(598, 150));
        m_pBalloon->setAnchorPoint(gx::Point(0.5f, 0.5f));
        m_pBalloon->setPosition(gx::Point(0, -107.5f));
        m_pFrame->addChild(m_pBalloon);
    }
    gx::Sprite* leader =
        Picture(m_pFrame, ZRUTIL::GetResDir(2, m_Opponent.m_LeaderCard.card_img), gx::Point(-238, -107.5f));
    ScaleToWidth(leader, 114);
    if (m_Opponent.IsFacebookUser()) {
        m_pFacebookLogo =
            Picture(m_pFrame, ZRUTIL::GetResDir(13, "facebook_logo"), gx::Point(-151.5f, -77.5f));
        gx::Sprite* picture =
            Picture(m_pFrame, ZRUTIL::GetResDir(11, "abox_011"), gx::Point(-151.5f, -137.5f));
        ScaleToWidth(picture, 57);
        // When the request returns false the frame is hidden, and the logo alone marks a Facebook
        // user.
        if (!FacebookInterface::getFBAppUserImage(this, m_Opponent.user_playerkey, picture))
            picture->setVisible(false);
    }
    Box(m_pFrame, 11, "box 006", gx::Size(300, 100), gx::Point(0, -107.5f));
    Defaults::MakeLabelTTF(m_pFrame, m_Opponent.user_nick.c_str(), {.size = 26}, gx::Point(-2, -78));
    const std::string wins = std::to_string(m_Opponent.win) + "\n" + ZRUI::DisplayText(1591);
    const std::string losses = std::to_string(m_Opponent.lose) + "\n" + ZRUI::DisplayText(1592);
    Defaults::MakeLabelTTF(m_pFrame, wins.c_str(), {.size = 22}, gx::Point(-51, -126));
    Defaults::MakeLabelTTF(m_pFrame, losses.c_str(), {.size = 22}, gx::Point(47, -126));
    Box(m_pFrame, 11, "box_027", gx::Size(150, 50), gx::Point(212.5f, -76));
    const std::string level = ZRUI::DisplayText(1082) + " " + m_Opponent.user_lvl;
    gx::Label* levelLabel = gx::Label::create(level, ZR_Default::s_FontNameNumber, 32);
    levelLabel->setPosition(gx::Point(215, -76));
    m_pFrame->addChild(levelLabel);

    if (gx::ControlButton* cancel = ZR_Default::MakeScale9CButton(
            m_pFrame, ZRUTIL::GetResDir(11, "button 005").c_str(), gx::Size(150, 60), 72,
            gx::Point(219.5f, -131.5f), {.size = 26}, -kTouchPriority - 1))
        cancel->addHandler(this, GX_CONTROL(ArenaConfirmParty::BackButton), gx::ControlEvent::TouchUpInside);
    if (gx::ControlButton* ok = ZR_Default::MakeScale9CButton(
            m_pFrame, ZRUTIL::GetResDir(11, "button 001").c_str(), gx::Size(240, 80), 1583,
            gx::Point(-1, -247), {.size = 30}, -kTouchPriority - 1))
        ok->addHandler(this, GX_CONTROL(ArenaConfirmParty::OKButton), gx::ControlEvent::TouchUpInside);
}

// The tabs are set from the game data, not from the tap, so the current deck's tab stays selected
// even after a tap on it.
void ArenaConfirmParty::ChangeUIDeck() {
    const int current = ZRGameData::GetInst()->m_nCurDeck;
    for (int d = 0; d < 3; ++d)
        if (m_pTabs[d])
            m_pTabs[d]->setSelected(d == current);
}

// Sums the current deck and shows it in five slots. Slot frames and thumbnails are made on first
// need and then reused, shown or hidden by whether the slot holds a card, so switching decks does
// not pile up sprites.
void ArenaConfirmParty::SetCardArea() {
    ZRGameData* data = ZRGameData::GetInst();
    long long str = 0, hp = 0, intl = 0;
    double spd = 0;
    // The leader mark is removed on each pass, because the new deck may have nothing in slot 0.
    if (m_pLeaderFrame) {
        m_pLeaderFrame->removeFromParent();
        m_pLeaderFrame = nullptr;
    }
    for (int slot = 0; slot < 5; ++slot) {
        ZRCardData* card = data->GetCardDataBySlotNo(data->m_nCurDeck, slot);
        const gx::Point at(-238.0f + 120 * slot, 127);
        if (!m_pSlotFrames[slot]) {
            m_pSlotFrames[slot] = Picture(m_pFrame, ZRUTIL::GetResDir(11, "icon 011"), at);
            ScaleToWidth(m_pSlotFrames[slot], 114);
        }
        if (card && card->card_sq != 0) {
            str += card->GetSTR();
            hp += card->GetHP();
            intl += card->GetINT();
            spd += card->GetSPD();
            const std::string file = ZRUTIL::GetResDir(2, card->card_img);
            if (!m_pThumbs[slot]) {
                m_pThumbs[slot] = Picture(m_pFrame, file, at);
            } else if (gx::Texture2D* texture = gx::TextureCache::getInstance()->addImage(file)) {
                m_pThumbs[slot]->setTexture(texture);
                // The rect takes the full size of the new picture, so that ScaleToWidth below
                // measures this card and not the one before.
                m_pThumbs[slot]->setTextureRect(
                    gx::Rect(0, 0, texture->getContentSize().width, texture->getContentSize().height));
            }
            ScaleToWidth(m_pThumbs[slot], 114);
            m_pThumbs[slot]->setVisible(true);
            m_pSlotFrames[slot]->setVisible(false);
            if (slot == 0) {
                m_pLeaderFrame = gx::Node::create();
                m_pLeaderFrame->setPosition(at);
                m_pFrame->addChild(m_pLeaderFrame);
                Box(m_pLeaderFrame, 11, "icon 009", gx::Size(117, 117), gx::Point(0, 0));
                gx::Sprite* mark =
                    Picture(m_pLeaderFrame, ZRUTIL::GetResDir(11, "icon 007"), gx::Point(0, -40));
                mark->setScale(0.85f);
            }
        } else {
            if (m_pThumbs[slot])
                m_pThumbs[slot]->setVisible(false);
            m_pSlotFrames[slot]->setVisible(true);
        }
    }
    if (m_pTotals[0]) {
        m_pTotals[0]->setString(Money(str));
        m_pTotals[1]->setString(Money(hp));
        m_pTotals[2]->setString(Money(intl));
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", spd);
        m_pTotals[3]->setString(text);
    }
}

void ArenaConfirmParty::DeckBtnUp(gx::Ref* sender, unsigned) {
    auto* button = dynamic_cast<gx::ControlButton*>(sender);
    ZRGameData* data = ZRGameData::GetInst();
    if (!button || m_bStarting)
        return;
    const int deck = button->getTag();
    if (deck < 0 || deck >= ZRGameData::kDeckCount || deck == data->m_nCurDeck) {
        ChangeUIDeck();
        return;
    }
    // The current deck is set first because ChangeUIDeck and SetCardArea read it. m_bDeckChanged
    // is what makes OKButton save the deck before the battle.
    data->m_nCurDeck = deck;
    data->m_bDeckChanged = true;
    m_bDeckSwitched = true;
    ChangeUIDeck();
    data->UpdateMembers(deck);
    if (g_pObjInfoUser)
        g_pObjInfoUser->UpdateLeader();
    SetCardArea();
}

// Leaving is refused once OK was pressed, as the start may be waiting for the save layer's answer.
void ArenaConfirmParty::BackButton(gx::Ref*, unsigned) {
    if (m_bStarting)
        return;
    SoundEffect::Player().PlaySE(1, false);
    removeFromParent();
}

void ArenaConfirmParty::OKButton(gx::Ref*, unsigned) {
    if (m_bStarting)
        return;
    // Set before the work begins, so that a second tap cannot start a second save or battle.
    m_bStarting = true;
    ZRGameData* data = ZRGameData::GetInst();
    // The battle fights with the deck shown; the server must know it first.
    if (data->m_bDeckChanged) {
        if (layerLoopNetworkChangeDeck* save = layerLoopNetworkChangeDeck::create()) {
            gx::Node* scene = gx::Director::getInstance()->getRunningScene();
            (scene ? scene : this)->addChild(save);
            // The save layer calls back later; this hold keeps the popup alive until StartBattle
            // runs, even if it is removed from its parent meanwhile.
            retain();
            save->SendChangeDeck(this, GX_CALL(ArenaConfirmParty::StartBattle));
            return;
        }
    }
    // StartBattle releases once however it is reached, so the direct call needs a hold as well.
    retain();
    StartBattle();
}

void ArenaConfirmParty::StartBattle() {
    // Balances the hold taken when the start began.
    gx::RefGuard guard(this);
    // The guard above must be in place first: this release may give up the last other reference,
    // and members are still used below.
    release();
    // Without a parent the popup was taken down while the deck was being saved, so no battle
    // starts.
    if (!getParent())
        return;
    // Opponent and kind are stored before the scene is made, so they are in place while it is
    // built.
    g_ArenaBattleData.m_Opponent = m_Opponent;
    g_ArenaBattleData.m_eBattleKind = EARENA_BATTLE_KIND_LIST;
    ArenaBattleScene* scene = ArenaBattleScene::CreateArenaBattle();
    ZRGameData::GetInst()->RemoveWatingLayer();
    // The waiting layer is already removed here, so after a failure the popup stays up and another
    // tap on OK can try again.
    if (!scene) {
        gx::log("Error... ArenaConfirmParty: the arena battle could not be made");
        m_bStarting = false;
        return;
    }
    gx::Director::getInstance()->replaceScene(scene);
}

void ArenaConfirmParty::registerWithTouchDispatcher() {
    gx::TouchDispatcher::getInstance()->addTargetedHandler(this, kTouchPriority, true);
}

bool ArenaConfirmParty::onTouchBegan(gx::Touch* touch) {
    if (!touch || !isVisible())
        return false;
    const gx::Point at = convertToNodeSpace(touch->getLocation());
    // Above 350 in the popup's own space the touch is not claimed, so other handlers can have it.
    if (at.y > kTouchTop)
        return false;
    ZRGameData* data = ZRGameData::GetInst();
    for (int slot = 0; slot < 5; ++slot) {
        gx::Sprite* thumb = m_pThumbs[slot];
        ZRCardData* card = data->GetCardDataBySlotNo(data->m_nCurDeck, slot);
        // A thumbnail hidden by SetCardArea still has its place and size, so visibility is tested
        // as well as the card.
        if (!thumb || !thumb->isVisible() || !card || card->card_sq < 1 || !thumb->getParent())
            continue;
        // The bounding box is in the parent's coordinates, so the touch is converted to the
        // parent's space and not to the popup's.
        if (thumb->boundingBox().containsPoint(
                thumb->getParent()->convertToNodeSpace(touch->getLocation()))) {
            if (CardDetailLayer* detail = CardDetailLayer::Create(*card))
                addChild(detail, 50);
            return true;
        }
    }
    if (m_pBalloon && m_pBalloon->getParent() &&
        m_pBalloon->boundingBox().containsPoint(
            m_pBalloon->getParent()->convertToNodeSpace(touch->getLocation()))) {
        if (CardDetailLayer* detail = CardDetailLayer::Create(m_Opponent.m_LeaderCard))
            addChild(detail, 50);
    }
    // Touches that hit no card are claimed too, which with swallowing keeps the hub below from
    // reacting.
    return true;
}
