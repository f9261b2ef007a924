/*
 * Shows one message as a row whose look depends on the message's kind. The constructor makes the
 * elements with empty texts and calls SetData, which asks TitleColour about the kind; that one
 * answer gives the title's colour and decides whether the row is seen at all. A null message and
 * an unknown kind end the same way, with the texts emptied and the elements hidden.
 */
#include "ui/ZRMessageViewCell.h"

#include "ZRUTIL.h"
#include "data/ST_Message.h"
#include "ui/BoxLabels.h"
#include "ui/Defaults.h"
#include "ui/ZRCellParts.h"
#include "ui/ZR_Default.h"

#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

// Doubles as the test for a known kind. A kind without a case here returns false and leaves out
// untouched, and its messages are hidden, so a new kind must be added here to appear.
bool ZRMessageViewCell::TitleColour(int kind, gx::Color3B& out) {
    switch (kind) {
    case 0:
    case 1:
    case 4:
        out = gx::Color3B(255, 255, 0);
        return true;
    case 2:
    case 3:
    case 5:
    case 6:
        out = gx::Color3B(229, 195, 146);
        return true;
    }
    return false;
}

ZRMessageViewCell::ZRMessageViewCell(unsigned row, const gx::Size& size, const ST_Message* message)
    : m_nRow(static_cast<int>(row)) {
    const float h = size.height / 2;
    gx::Node* frame = Defaults::MakeNodeFrame(this, gx::Point(size.width / 2, h));
    // Every element is made whatever the kind, so that a reused row can show
    // a message of another kind; SetData decides what is seen.
    m_pPicture = ZRCellParts::MakePicture(frame, ZRUTIL::GetResDir(11, "card_unknown_tn"),
                                          gx::Point(-241.5f, 0), gx::Size(kPictureSize, kPictureSize));
    m_pBox = Defaults::MakeScale9Sprite(frame, ZRUTIL::GetResDir(11, "box 006").c_str(), gx::Size(480, 104),
                                        gx::Point(59, h - 65), 0);
    m_pTitle = Defaults::MakeLabelTTF(frame, "", {.font = EFONT_ROLE_BOX, .size = 24, .alignment = 0x10},
                                      gx::Point(-166, h - 33));
    m_pTime = Defaults::MakeLabelTTF(frame, "", {.size = 24, .alignment = 0x12}, gx::Point(244, h - 32));
    m_pText = Defaults::MakeLabelTTF(frame, "", {.size = 26, .alignment = 0x10}, gx::Point(58, -16),
                                     gx::Size(458, 52));
    m_pDeleteButton =
        ZR_Default::MakeScale9CButton(frame, ZRUTIL::GetResDir(11, "icon_141").c_str(), gx::Size(50, 50), 0,
                                      gx::Point(275, 39), {.size = 24}, -2);
    // One binding is enough: SetData changes the number behind the address, which stays the same.
    if (m_pDeleteButton)
        m_pDeleteButton->setUserData(&m_nRow);
    SetData(row, message);
}

void ZRMessageViewCell::SetData(unsigned row, const ST_Message* message) {
    m_nRow = static_cast<int>(row);
    gx::Color3B colour;
    // The null test comes first, so kind is read only from a real message; colour has a value from
    // TitleColour only when shown is true.
    const bool shown = message && TitleColour(message->kind, colour);
    ZRCellParts::SetText(m_pTitle, shown ? message->title : "");
    if (shown && m_pTitle)
        m_pTitle->setColor(colour);
    // The text goes in before the fit below, which runs on each refill because bodies differ in
    // length.
    ZRCellParts::SetText(m_pText, shown ? message->body : "");
    // Two lines of the body within the row.
    ZRUI::FitBox(m_pText, static_cast<float>(ZR_Default::s_Font26), static_cast<float>(ZR_Default::s_Font18));
    ZRCellParts::SetText(m_pTime, shown ? ZRUTIL::CalcDay2(message->time) : "");
    // A message of an unknown kind hides the whole row, the button too, so
    // that nothing of the message before stays.
    for (gx::Node* node : {static_cast<gx::Node*>(m_pPicture), static_cast<gx::Node*>(m_pBox),
                           static_cast<gx::Node*>(m_pTitle), static_cast<gx::Node*>(m_pTime),
                           static_cast<gx::Node*>(m_pText), static_cast<gx::Node*>(m_pDeleteButton)})
        ZRCellParts::SetVisible(node, shown);
}
