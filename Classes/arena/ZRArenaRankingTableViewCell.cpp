/*
 * Lays out a ranking row once and lets SetData decide what it shows, for a new row and a reused
 * one alike. Both backgrounds and both buttons are made with the row and then only shown or
 * hidden, while the Facebook parts are left to the shared cell helper. The score label changes
 * place together with the battle button.
 */
#include "arena/ZRArenaRankingTableViewCell.h"

#include "ZRUTIL.h"
#include "arena/ArenaLabels.h"
#include "arena/ST_ArenaRanking.h"
#include "ui/Defaults.h"
#include "ui/ZRCellParts.h"
#include "ui/ZR_Default.h"

#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

namespace {

const gx::Size kRow(608, 124);
const gx::Size kThumb(116, 117);
const gx::Point kThumbAt(-245, -2.5f);
// The battle button stands at x 238 and is 96 wide, so the score has to end further left when the
// button shows; without it the score may use that space.
const gx::Point kScoreWithButton(187, -25);
const gx::Point kScoreAlone(270, -25);
const ZRCellParts::FacebookSpots kFacebook{gx::Point(-159, 29), gx::Point(-159, -26), gx::Size(54, 54)};
constexpr int kCardButtonPriority = -2;

gx::Scale9Sprite* Back(gx::Node* frame, const char* name) {
    return Defaults::MakeScale9Sprite(frame, ZRUTIL::GetResDir(11, name).c_str(), kRow, gx::Point(0, 0), 0);
}

} // namespace

ZRArenaRankingTableViewCell::ZRArenaRankingTableViewCell(unsigned index, const gx::Size& cellSize,
                                                         const ST_ArenaRanking* record) {
    m_pFrame = Defaults::MakeNodeFrame(this, gx::Point(cellSize.width / 2, cellSize.height / 2));
    m_pWorldBack = Back(m_pFrame, "arrbtn_02");
    m_pFriendsBack = Back(m_pFrame, "arrbtn_01");
    m_pThumb = ZRCellParts::MakePicture(m_pFrame, "", kThumbAt, kThumb);
    // Has the size and place of the thumbnail, so that the tap area covers exactly the picture;
    // move the two together.
    m_pCardButton = ZR_Default::MakeIconButton(m_pFrame, gx::Rect(), kThumb, kThumbAt);
    if (m_pCardButton)
        m_pCardButton->setTouchPriority(kCardButtonPriority);
    const gx::Color3B black = gx::Color3B::black();
    m_pLevel = Defaults::MakeLabelTTF(
        m_pFrame, "", {.font = EFONT_ROLE_NUMBER, .size = 34, .colour = black, .alignment = 0x10},
        gx::Point(-124.5f, 24));
    m_pNick = Defaults::MakeLabelTTF(m_pFrame, "", {.size = 34, .colour = black, .alignment = 0x10},
                                     gx::Point(-37.5f, 24));
    m_pRank = ArenaLabels::Outlined(m_pFrame, "", {.font = EFONT_ROLE_NUMBER, .size = 57},
                                    gx::Point(-82.5f, -22.5f));
    m_pScore = ArenaLabels::Outlined(m_pFrame, "", {.font = EFONT_ROLE_NUMBER, .size = 48, .alignment = 0x12},
                                     kScoreAlone);
    m_pBattleButton =
        ZR_Default::MakeScale9CButton(m_pFrame, ZRUTIL::GetResDir(12, "battle/arena/battlebutton").c_str(),
                                      gx::Size(96, 91), 0, gx::Point(238, -2.5f), ZRTextStyle{});
    SetData(index, record);
}

ZRArenaRankingTableViewCell::~ZRArenaRankingTableViewCell() {
    // SetData passes this row to UpdateFacebook, so a request still open must be withdrawn before
    // the row is destroyed.
    ZRCellParts::WithdrawFacebook(this, m_pFacebookPicture);
}

std::string ZRArenaRankingTableViewCell::RankText(int rank) {
    // The last two digits are checked first, because 11, 12 and 13 take "th" in every hundred: 111
    // gives 11 and stays "111th", while 121 gives 21, passes the check and becomes "121st" by its
    // last digit.
    const int tens = rank % 100;
    const char* suffix = "th";
    if (tens < 11 || tens > 13) {
        switch (rank % 10) {
        case 1:
            suffix = "st";
            break;
        case 2:
            suffix = "nd";
            break;
        case 3:
            suffix = "rd";
            break;
        default:
            break;
        }
    }
    return " " + std::to_string(rank) + suffix + " ";
}

std::string ZRArenaRankingTableViewCell::ScoreText(const ST_ArenaRanking& record) {
    return " " + std::to_string(record.score) +
           (record.m_eBoardKind == EARENA_RANKING_BOARD_VICTORIES ? " win " : " PT ");
}

bool ZRArenaRankingTableViewCell::ShowsFriendsBackground() const {
    return m_pFriendsBack && m_pFriendsBack->isVisible();
}

void ZRArenaRankingTableViewCell::SetData(unsigned, const ST_ArenaRanking* record) {
    // A null record counts as not of the friends kind, so an empty row shows the world background.
    const bool friends = record && record->m_eKind == EARENA_RANKING_KIND_FRIENDS;
    ZRCellParts::SetVisible(m_pFriendsBack, friends);
    ZRCellParts::SetVisible(m_pWorldBack, !friends);
    ZRCellParts::SetPicture(m_pThumb, record ? ZRCellParts::LeaderPicture(record->m_pCard) : "", kThumb);
    // Without a card there is nothing to open, so the tap area goes away with it.
    ZRCellParts::SetVisible(m_pCardButton, record && record->m_pCard);
    ZRCellParts::UpdateFacebook(this, m_pFrame, kFacebook, record ? record->m_strFacebookKey : "",
                                m_pFacebookPicture, m_pFacebookMark);
    ZRCellParts::SetText(m_pLevel, record ? " LV." + std::to_string(record->user_lvl) : "");
    ZRCellParts::SetText(m_pNick, record ? " " + record->user_nick + " " : "");
    ZRCellParts::SetText(m_pRank, record ? RankText(record->ranking) : "");
    ZRCellParts::SetText(m_pScore, record ? ScoreText(*record) : "");
    const bool battle = record && record->CanChallenge();
    // The button and the score position must follow the same flag; a reused row would otherwise
    // keep the place of the record before it.
    ZRCellParts::SetVisible(m_pBattleButton, battle);
    if (m_pScore)
        m_pScore->setPosition(battle ? kScoreWithButton : kScoreAlone);
}
