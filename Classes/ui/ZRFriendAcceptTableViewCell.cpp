/*
 * Lays out one row of a friend request list and fills it from a request record. The constructor
 * makes the labels empty and ends with SetData, so a new cell and a reused one get their contents
 * the same way. The Facebook sprites are the exception: they are made when a row first needs them.
 * The buttons lead their handlers to the row number through a pointer into the cell.
 */
#include "ui/ZRFriendAcceptTableViewCell.h"

#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "social/ST_ContractFriend.h"
#include "ui/Defaults.h"
#include "ui/ZRCellParts.h"
#include "ui/ZR_Default.h"

#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

namespace {

const gx::Size kCardSize(116, 117);

} // namespace

ZRFriendAcceptTableViewCell::ZRFriendAcceptTableViewCell(unsigned row, const gx::Size& size,
                                                         const ST_ContractFriend* request)
    : m_fHalfHeight(size.height / 2), m_nRow(static_cast<int>(row)) {
    const float h = m_fHalfHeight;
    // The frame's origin is the middle of the cell, so h is the top edge and the heights below are
    // offsets from it: in a row 200 high the card stands at y 40.5.
    m_pFrame = Defaults::MakeNodeFrame(this, gx::Point(size.width / 2, h));
    Defaults::MakeSprite(m_pFrame, ZRUTIL::GetResDir(11, "abox_005").c_str(), gx::Point(0, 0));
    const gx::Point card(-239, h - 59.5f);
    m_pPicture = ZRCellParts::MakePicture(
        m_pFrame, ZRCellParts::LeaderPicture(request ? request->card : nullptr), card, kCardSize);
    m_pPictureButton = ZR_Default::MakeIconButton(m_pFrame, gx::Rect(0, 0, kCardSize.width, kCardSize.height),
                                                  kCardSize, card);
    Defaults::MakeScale9Sprite(m_pFrame, ZRUTIL::GetResDir(11, "box 008").c_str(), gx::Size(226, 76),
                               gx::Point(-4, h - 75), 0);
    m_pName = Defaults::MakeLabelTTF(m_pFrame, "", {.size = 30, .colour = gx::Color3B(255, 204, 51)},
                                     gx::Point(-4, h - 58));
    m_pLastLogin = Defaults::MakeLabelTTF(
        m_pFrame, "", {.size = ZRGameData::GetInst()->m_eLanguage == 3 ? 24 : 26}, gx::Point(-4, h - 90));
    m_pLevel = Defaults::MakeLabelTTF(
        m_pFrame, "", {.font = EFONT_ROLE_NUMBER, .size = 22, .colour = gx::Color3B(255, 255, 0)},
        gx::Point(-68.5f, h - 20));
    const gx::Point refuse(139, h - 87.5f);
    const gx::Size refuseSize(60, 51);
    ZRCellParts::MakePicture(m_pFrame, ZRUTIL::GetResDir(12, "abutton_006"), refuse, refuseSize);
    m_pRefuseButton = ZR_Default::MakeIconButton(
        m_pFrame, gx::Rect(0, 0, refuseSize.width, refuseSize.height), refuseSize, refuse);
    m_pAcceptButton = ZR_Default::MakeScale9CButton(
        m_pFrame, ZRUTIL::GetResDir(11, "abutton_003").c_str(), gx::Size(131, 98), kAcceptTextId,
        gx::Point(232.5f, h - 58), {.size = 36, .colour = gx::Color3B(80, 16, 5)}, 1);
    for (gx::ControlButton* button : {m_pPictureButton, m_pRefuseButton}) {
        if (button) {
            button->setTouchPriority(-2);
            // The address is handed over once and SetData changes the number behind it, so the
            // buttons follow the cell to its new row. It is valid only as long as the cell lives.
            button->setUserData(&m_nRow);
        }
    }
    if (m_pAcceptButton)
        m_pAcceptButton->setUserData(&m_nRow);
    SetData(row, request);
}

ZRFriendAcceptTableViewCell::~ZRFriendAcceptTableViewCell() {
    // The request names this cell as its target and the holder as its receiver, so it must not
    // outlast them.
    ZRCellParts::WithdrawFacebook(this, m_pFBPicture);
}

void ZRFriendAcceptTableViewCell::SetData(unsigned row, const ST_ContractFriend* request) {
    m_nRow = static_cast<int>(row);
    // The values follow the field order of FriendFace: level comes before last login, although the
    // labels are made the other way round. Both are labels, so swapping them would still compile.
    // A null request takes the overload's empty branch.
    ZRCellParts::SetFriendFace({m_pPicture, kCardSize, m_pName, m_pLevel, m_pLastLogin}, request);
    ZRCellParts::UpdateFacebook(this, m_pFrame, m_fHalfHeight, request ? request->mem_playerkey : "",
                                m_pFBPicture, m_pFBMark);
}
