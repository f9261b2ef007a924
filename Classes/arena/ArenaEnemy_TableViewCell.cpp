/*
 * Builds and fills one opponent row and handles a tap on it. The constructor lays out empty parts
 * and ends in SetData, the same call that refills a reused row, so both go through one path.
 * ShowLeaderCard uses IsOnButton to keep a tap on the fight button from opening the leader's card
 * as well.
 */
#include "arena/ArenaEnemy_TableViewCell.h"

#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "arena/BattleUser.h"
#include "ui/CardDetailLayer.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/GdTableView.h"
#include "ui/ShadowLabel.h"
#include "ui/ZRCellParts.h"
#include "ui/ZR_Default.h"

#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

namespace {

const gx::Size kThumb(104, 104);
constexpr int kFightText = 1587;
constexpr int kRecordTexts[3] = {1590, 1591, 1592};
// The x of the battles, wins and losses columns, in the same order as the texts, the colours and
// the counts in SetData.
constexpr float kRecordX[3] = {235, 305, 365};
const gx::Color3B kRecordColours[3] = {gx::Color3B(255, 255, 255), gx::Color3B(255, 255, 0),
                                       gx::Color3B(255, 0, 0)};
// In the row's own (lower-left) coordinates.
const ZRCellParts::FacebookSpots kFacebook{gx::Point(148, 88.5f), gx::Point(148, 30.5f), gx::Size(57, 57)};

std::string Common(const char* name) {
    return ZRUTIL::GetResDir(11, name);
}

// The count stands on the first line and its word on the second, in one label.
std::string Record(long long count, int text) {
    return std::to_string(count) + "\n" + ZRUI::DisplayText(text);
}

} // namespace

ArenaEnemy_TableViewCell::ArenaEnemy_TableViewCell(unsigned index, const gx::Size&, const BattleUser* user) {
    m_pFrame = Defaults::MakeNodeFrame(this, gx::Point(0, 0));
    Defaults::MakeScale9Sprite(m_pFrame, Common("box 011").c_str(), gx::Size(610, 116), gx::Point(305, 60),
                               0);
    m_pThumb = ZRCellParts::MakePicture(m_pFrame, "", gx::Point(57, 60), kThumb);
    Defaults::MakeScale9Sprite(m_pFrame, gx::Rect(), gx::Rect(13, 44, 10, 33), Common("box 006").c_str(),
                               gx::Size(236, 102), gx::Point(298, 59), 0);
    m_pNick = ShadowLabel::Create("", 26, gx::Point(295, 91), gx::Color3B(230, 190, 120));
    if (m_pNick)
        m_pFrame->addChild(m_pNick);
    for (int i = 0; i < 3; ++i)
        m_pRecord[i] = Defaults::MakeLabelTTF(m_pFrame, "", {.size = 20, .colour = kRecordColours[i]},
                                              gx::Point(kRecordX[i], 47));
    Defaults::MakeSprite(m_pFrame, Common("box_027").c_str(), gx::Point(510, 90));
    m_pLevel = Defaults::MakeLabelTTF(
        m_pFrame, "", {.font = EFONT_ROLE_NUMBER, .size = 25, .colour = gx::Color3B(0, 255, 0)},
        gx::Point(510, 92));
    m_pFight =
        ZR_Default::MakeScale9CButton(m_pFrame, Common("button 005").c_str(), gx::Size(180, 62), kFightText,
                                      gx::Point(510, 36), {.size = 26, .effect = EFONT_EFF_SHADOW});
    // Comes last, because it writes into the labels, picture and button made above.
    SetData(index, user);
}

ArenaEnemy_TableViewCell::~ArenaEnemy_TableViewCell() {
    // A picture request still pending must not come back to a row that is gone.
    ZRCellParts::WithdrawFacebook(this, m_pFacebookPicture);
}

void ArenaEnemy_TableViewCell::SetData(unsigned, const BattleUser* user) {
    // Only the pointer is kept, so the opponent must outlive its use here or be replaced by
    // another SetData.
    m_pUser = user;
    ZRCellParts::SetPicture(m_pThumb, user ? ZRCellParts::LeaderPicture(&user->m_LeaderCard) : "", kThumb);
    if (m_pNick)
        m_pNick->setString(user ? user->user_nick : "");
    const long long win = user ? user->win : 0;
    const long long lose = user ? user->lose : 0;
    // The battles are worked out, not read: 12 wins and 5 losses show as 17, 12 and 5.
    const long long counts[3] = {win + lose, win, lose};
    for (int i = 0; i < 3; ++i)
        ZRCellParts::SetText(m_pRecord[i], user ? Record(counts[i], kRecordTexts[i]) : "");
    ZRCellParts::SetText(m_pLevel, user ? "Lv." + user->user_lvl : "");
    // With no opponent the key is empty, but the call is still made, so that a reused row does not
    // keep the previous player's mark or picture.
    ZRCellParts::UpdateFacebook(this, m_pFrame, kFacebook, user ? user->user_playerkey : "",
                                m_pFacebookPicture, m_pFacebookMark);
    // An empty row has nobody to fight; hiding the button also makes IsOnButton answer false.
    ZRCellParts::SetVisible(m_pFight, user != nullptr);
}

bool ArenaEnemy_TableViewCell::IsOnButton(const gx::Point& world) const {
    if (!m_pFight || !m_pFight->isVisible() || !m_pFight->getParent())
        return false;
    // A bounding box is in the parent's coordinates, so the world point is converted into the
    // parent's space and not the button's own.
    return m_pFight->boundingBox().containsPoint(m_pFight->getParent()->convertToNodeSpace(world));
}

bool ArenaEnemy_TableViewCell::ShowLeaderCard(gx::Node* screen, gx::TableView* table,
                                              gx::TableViewCell* touched, const BattleUser* user,
                                              int zOrder) {
    auto* cell = dynamic_cast<ArenaEnemy_TableViewCell*>(touched);
    auto* view = dynamic_cast<GdTableView*>(table);
    // The casts give null for a cell or table of another kind, and such a tap is refused here
    // before anything is made.
    if (!screen || !cell || !view || !user)
        return false;
    // The last tap is kept in the container's coordinates, which move with scrolling, so it is
    // turned into a world point first.
    if (cell->IsOnButton(view->getContainer()->convertToWorldSpace(view->m_ptLastTap)))
        return false;
    CardDetailLayer* detail = CardDetailLayer::Create(user->m_LeaderCard);
    if (!detail)
        return false;
    // The sound comes after the card is added, so a tap that shows nothing is silent.
    screen->addChild(detail, zOrder);
    SoundEffect::Player().PlaySE(0, false);
    return true;
}
