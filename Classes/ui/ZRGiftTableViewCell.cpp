/*
 * Lays out one gift row around a frame node at the cell's centre and fills it from the gift passed
 * in. The constructor writes the gift's values straight into the new elements; SetData later
 * writes the same four values (picture, title, text, date) into them for another gift. The boxes
 * and the button stay as built, since they look the same for each gift.
 */
#include "ui/ZRGiftTableViewCell.h"

#include "ZRUTIL.h"
#include "data/ST_Gift.h"
#include "ui/Defaults.h"
#include "ui/ZRCellParts.h"
#include "ui/ZR_Default.h"

#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

namespace {

const gx::Color3B kTitleColour(255, 204, 51);

std::string IconOf(const ST_Gift* gift) {
    return gift ? gift->GetIconFilePath() : std::string();
}

} // namespace

// Does not go through SetData, so a value added to the row has to be filled in both places.
ZRGiftTableViewCell::ZRGiftTableViewCell(unsigned row, const gx::Size& size, const ST_Gift* gift)
    : m_nRow(static_cast<int>(row)) {
    // Half the height: the frame stands at mid-height, so h - 54 means 54 below the top edge.
    const float h = size.height / 2;
    gx::Node* frame = Defaults::MakeNodeFrame(this, gx::Point(size.width / 2, h));
    m_pPicture = ZRCellParts::MakePicture(frame, IconOf(gift), gx::Point(-241.5f, 0),
                                          gx::Size(kPictureSize, kPictureSize));
    Defaults::MakeScale9Sprite(frame, ZRUTIL::GetResDir(11, "box 006").c_str(), gx::Size(294, 102),
                               gx::Point(-30, h - 54), 0);
    m_pTitle = Defaults::MakeLabelTTF(
        frame, gift ? gift->title.c_str() : "",
        {.font = EFONT_ROLE_BOX, .size = 24, .colour = kTitleColour, .alignment = 0x10},
        gx::Point(-161, h - 25));
    m_pText = Defaults::MakeLabelTTF(frame, gift ? gift->text.c_str() : "", {.alignment = 0x10},
                                     gx::Point(-31, -5), gx::Size(262, 0));
    Defaults::MakeScale9Sprite(frame, ZRUTIL::GetResDir(11, "box 001").c_str(), gx::Size(176, 43),
                               gx::Point(209, h - 26.5f), 0);
    m_pDate = Defaults::MakeLabelTTF(frame, gift ? gift->date.c_str() : "", {.font = EFONT_ROLE_NUMBER},
                                     gx::Point(209, h - 25));
    m_pReceiveButton = ZR_Default::MakeScale9CButton(
        frame, ZRUTIL::GetResDir(11, "button 005").c_str(), gx::Size(178, 64), kReceiveTextId,
        gx::Point(210, h - 84), {.font = EFONT_ROLE_BOX, .size = 26}, -2);
    if (m_pReceiveButton)
        m_pReceiveButton->setName("btn.gift.receive");
    // The address of the member, not its value: SetData changes the number and the button needs no
    // new binding.
    if (m_pReceiveButton)
        m_pReceiveButton->setUserData(&m_nRow);
}

void ZRGiftTableViewCell::SetData(unsigned row, const ST_Gift* gift) {
    m_nRow = static_cast<int>(row);
    ZRCellParts::SetPicture(m_pPicture, IconOf(gift), gx::Size(kPictureSize, kPictureSize));
    ZRCellParts::SetText(m_pTitle, gift ? gift->title : "");
    ZRCellParts::SetText(m_pText, gift ? gift->text : "");
    ZRCellParts::SetText(m_pDate, gift ? gift->date : "");
}
