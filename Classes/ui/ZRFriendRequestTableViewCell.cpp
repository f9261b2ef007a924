/*
 * Lays out one row of suggested players, each with a button for sending a request, and fills it
 * from the player's record. Construction fixes the positions and the button links; SetData then
 * supplies everything that depends on the player, both for a new cell and on each reuse. The cell
 * is also the target of its Facebook picture request, which ties that request to the cell's
 * lifetime.
 */
#include "ui/ZRFriendRequestTableViewCell.h"

#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "social/ST_RecommendFriend.h"
#include "ui/Defaults.h"
#include "ui/ZRCellParts.h"
#include "ui/ZR_Default.h"

#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

namespace {

const gx::Size kCardSize(116, 117);

} // namespace

ZRFriendRequestTableViewCell::ZRFriendRequestTableViewCell(unsigned row, const gx::Size& size,
                                                           const ST_RecommendFriend* player)
    : m_fHalfHeight(size.height / 2), m_nRow(static_cast<int>(row)) {
    // Half the height is kept in a member because SetData gets no size but has to place the
    // Facebook sprites on a later refill.
    const float h = m_fHalfHeight;
    m_pFrame = Defaults::MakeNodeFrame(this, gx::Point(size.width / 2, h));
    Defaults::MakeSprite(m_pFrame, ZRUTIL::GetResDir(11, "abox_005").c_str(), gx::Point(0, 0));
    const gx::Point card(-239, h - 59.5f);
    m_pPicture = ZRCellParts::MakePicture(
        m_pFrame, ZRCellParts::LeaderPicture(player ? player->card : nullptr), card, kCardSize);
    // The button has the picture's size and position, so the whole card reacts to a tap; if one
    // moves, the other must move with it.
    m_pPictureButton = ZR_Default::MakeIconButton(m_pFrame, gx::Rect(0, 0, kCardSize.width, kCardSize.height),
                                                  kCardSize, card);
    if (m_pPictureButton) {
        m_pPictureButton->setTouchPriority(-2);
        // Handlers must read the row through this pointer at the time of the tap, since the cell
        // may show another row by then.
        m_pPictureButton->setUserData(&m_nRow);
    }
    Defaults::MakeScale9Sprite(m_pFrame, ZRUTIL::GetResDir(11, "box 008").c_str(), gx::Size(226, 76),
                               gx::Point(-4, h - 75), 0);
    m_pName = Defaults::MakeLabelTTF(m_pFrame, "", {.size = 30, .colour = gx::Color3B(255, 204, 51)},
                                     gx::Point(-4, h - 58));
    m_pLastLogin = Defaults::MakeLabelTTF(
        m_pFrame, "", {.size = ZRGameData::GetInst()->m_eLanguage == 3 ? 24 : 26, .alignment = 0x10},
        gx::Point(-106, h - 90));
    m_pLevel = Defaults::MakeLabelTTF(
        m_pFrame, "", {.font = EFONT_ROLE_NUMBER, .size = 22, .colour = gx::Color3B(255, 255, 0)},
        gx::Point(-68.5f, h - 20));
    m_pRequestButton = ZR_Default::MakeScale9CButton(
        m_pFrame, ZRUTIL::GetResDir(11, "abutton_003").c_str(), gx::Size(131, 98), kRequestTextId,
        gx::Point(232.5f, h - 58), {.size = 36, .colour = gx::Color3B(80, 16, 5)}, -2);
    if (m_pRequestButton)
        m_pRequestButton->setUserData(&m_nRow);
    SetData(row, player);
}

ZRFriendRequestTableViewCell::~ZRFriendRequestTableViewCell() {
    // Does nothing for a cell that never showed a Facebook player, as its holder is still null.
    ZRCellParts::WithdrawFacebook(this, m_pFBPicture);
}

void ZRFriendRequestTableViewCell::SetData(unsigned row, const ST_RecommendFriend* player) {
    m_nRow = static_cast<int>(row);
    ZRCellParts::SetFriendFace({m_pPicture, kCardSize, m_pName, m_pLevel, m_pLastLogin}, player);
    // Runs on every refill, even for a null player: the empty key hides the mark and picture left
    // by the former player and withdraws their request.
    ZRCellParts::UpdateFacebook(this, m_pFrame, m_fHalfHeight, player ? player->mem_playerkey : "",
                                m_pFBPicture, m_pFBMark);
}
