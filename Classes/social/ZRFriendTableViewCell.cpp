#include "social/ZRFriendTableViewCell.h"

#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "social/ST_ZRFriend.h"
#include "ui/Defaults.h"
#include "ui/ZRCellParts.h"

#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

namespace {

const gx::Size kCardSize(116, 117);
const gx::Size kUnlinkSize(60, 51);
const gx::Size kGiftSize(131, 98);
const gx::Color3B kNickColour(255, 204, 51);

long Now() {
    return ZRGameData::GetInst()->m_GlobalTimer.NowTime();
}

} // namespace

ZRFriendTableViewCell::ZRFriendTableViewCell(unsigned row, const gx::Size& size, const ST_ZRFriend* friendRow)
    : m_fHalfHeight(size.height / 2), m_nRow(static_cast<int>(row)) {
    const float h = m_fHalfHeight;
    m_pFrame = Defaults::MakeNodeFrame(this, gx::Point(size.width / 2, h));
    Defaults::MakeSprite(m_pFrame, ZRUTIL::GetResDir(11, "abox_005").c_str(), gx::Point(0, 0));
    const gx::Point card(-239, h - 59.5f);
    m_pPicture = ZRCellParts::MakePicture(
        m_pFrame, ZRCellParts::LeaderPicture(friendRow ? friendRow->card : nullptr), card, kCardSize);
    m_pPictureButton = ZRCellParts::TapArea(m_pFrame, kCardSize, card);
    Defaults::MakeScale9Sprite(m_pFrame, ZRUTIL::GetResDir(11, "box 008").c_str(), gx::Size(226, 76),
                               gx::Point(-4, h - 75), 0);
    m_pName = Defaults::MakeLabelTTF(m_pFrame, "", {.size = 30, .colour = kNickColour, .alignment = 0x10},
                                     gx::Point(-100, h - 58));
    m_pLastLogin =
        Defaults::MakeLabelTTF(m_pFrame, "", {.size = 26, .alignment = 0x10}, gx::Point(-88, h - 90));
    m_pLevel = Defaults::MakeLabelTTF(
        m_pFrame, "", {.font = EFONT_ROLE_NUMBER, .size = 22, .colour = gx::Color3B(255, 255, 0)},
        gx::Point(-68.5f, h - 20));
    const gx::Point unlink(139, h - 87.5f);
    ZRCellParts::MakePicture(m_pFrame, ZRUTIL::GetResDir(12, "abutton_005"), unlink, kUnlinkSize);
    m_pUnlinkButton = ZRCellParts::TapArea(m_pFrame, kUnlinkSize, unlink);
    const gx::Point gift(232.5f, h - 58);
    m_pGiftButton = ZRCellParts::TapArea(m_pFrame, kGiftSize, gift);
    m_pGiftIcon = ZRCellParts::MakePicture(m_pFrame, ZRUTIL::GetResDir(13, "aicon_006"), gift, gx::Size());
    m_pCountdownFrame = Defaults::MakeScale9Sprite(m_pFrame, ZRUTIL::GetResDir(11, "box_033").c_str(),
                                                   gx::Size(100, 25), gx::Point(233, h - 74.5f), 0);
    m_pCountdown = Defaults::MakeLabelTTF(m_pFrame, "", {.size = 22}, gx::Point(232, h - 75));
    SetData(row, friendRow);
}

ZRFriendTableViewCell::~ZRFriendTableViewCell() {
    ZRCellParts::WithdrawFacebook(this, m_pFBPicture);
}

void ZRFriendTableViewCell::SetData(unsigned row, const ST_ZRFriend* friendRow) {
    m_nRow = static_cast<int>(row);
    ZRCellParts::SetFriendFace({m_pPicture, kCardSize, m_pName, m_pLevel, m_pLastLogin}, friendRow);
    const float h = m_fHalfHeight;
    const ZRCellParts::FacebookSpots spots{gx::Point(-147.5f, h - 29.5f), gx::Point(-147.5f, h - 88.5f),
                                           gx::Size(57, 57)};
    ZRCellParts::UpdateFacebook(this, m_pFrame, spots, friendRow ? friendRow->mem_playerkey : "",
                                m_pFBPicture, m_pFBMark);
    m_nGiftShown = -1;
    m_lMinuteShown = -1;
    UpdateTimerState(friendRow);
}

void ZRFriendTableViewCell::UpdateTimerState(const ST_ZRFriend* friendRow) {
    const bool gift = friendRow && friendRow->IsGift(Now());
    if (m_nGiftShown != static_cast<int>(gift)) {
        ZRCellParts::SetPicture(m_pGiftIcon, ZRUTIL::GetResDir(13, gift ? "aicon_006" : "aicon_008"),
                                gx::Size());
        m_nGiftShown = gift;
    }
    ZRCellParts::SetVisible(m_pCountdownFrame, !gift);
    ZRCellParts::SetVisible(m_pCountdown, !gift);
    if (m_pGiftButton)
        m_pGiftButton->setEnabled(gift);
    if (gift)
        m_lMinuteShown = -1;
    else
        UpdateTimerTTF(friendRow);
}

void ZRFriendTableViewCell::UpdateTimerTTF(const ST_ZRFriend* friendRow) {
    if (!friendRow)
        return;
    const long now = Now();
    // The countdown repeats each day: once a gift may go again the row
    // changes state instead.
    if (friendRow->IsGift(now)) {
        if (m_nGiftShown != 1)
            UpdateTimerState(friendRow);
        return;
    }
    if (m_nGiftShown != 0) {
        UpdateTimerState(friendRow);
        return;
    }
    // The text counts whole minutes since the gift: written when that changes.
    const long minute = (now - friendRow->gift_time) / 60;
    if (minute == m_lMinuteShown)
        return;
    m_lMinuteShown = minute;
    ZRCellParts::SetText(m_pCountdown, ZRUTIL::CalcDayMS(friendRow->gift_time));
}
