/*
 * Lays out one notice row and refills it when the table reuses the cell. The constructor makes the
 * elements with empty texts and then calls SetData, so new and reused rows take their content by
 * the same path. IconName decides both the picture and whether the notice is shown at all.
 */
#include "ui/ZRNoticeTableViewCell.h"

#include "ZRUTIL.h"
#include "data/ST_Notice.h"
#include "ui/Defaults.h"
#include "ui/ZRCellParts.h"
#include "ui/ZR_Default.h"

#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"

// The result is never null, so callers test its first character; "" marks a kind without an icon.
// The numbers don't follow the kinds: 1 gives icon_111, 2 gives icon_110.
const char* ZRNoticeTableViewCell::IconName(int kind) {
    switch (kind) {
    case 0:
        return "icon_109";
    case 1:
        return "icon_111";
    case 2:
        return "icon_110";
    }
    return "";
}

ZRNoticeTableViewCell::ZRNoticeTableViewCell(unsigned row, const gx::Size& size, const ST_Notice* notice) {
    // Half the height: the frame sits at the cell's centre, so h - 39 means 39 below the top edge.
    // With a height of 240, h is 120 and the title's y is 81.
    const float h = size.height / 2;
    gx::Node* frame = Defaults::MakeNodeFrame(this, gx::Point(size.width / 2, h));
    Defaults::MakeScale9Sprite(frame, ZRUTIL::GetResDir(11, "box_033").c_str(), gx::Size(579, 240),
                               gx::Point(0, 0), 0);
    // The title strip, between the kind's icon and the date.
    Defaults::MakeSpriteOrStandIn(frame, ZRUTIL::GetResDir(11, "box_036").c_str(), gx::Point(0, h - 40.5f),
                                  gx::Size(544, 48));
    // Every element is made whatever the kind, so that a reused row can show
    // a notice of another kind; SetData decides what is seen.
    const int kind = notice ? notice->kind : -1;
    m_pKindIcon =
        ZRCellParts::MakePicture(frame, *IconName(kind) ? ZRUTIL::GetResDir(12, IconName(kind)) : "",
                                 gx::Point(-219, h - 39), gx::Size());
    m_pTitle = Defaults::MakeLabelTTF(frame, "", {.font = EFONT_ROLE_BOX, .size = 22, .alignment = 0x10},
                                      gx::Point(-162, h - 39));
    m_pDate = Defaults::MakeLabelTTF(frame, "", {.font = EFONT_ROLE_NUMBER, .size = 24, .alignment = 0x10},
                                     gx::Point(95, h - 38.5f));
    m_pTextBox = Defaults::MakeScale9Sprite(frame, ZRUTIL::GetResDir(11, "box 013").c_str(),
                                            gx::Size(544, 161), gx::Point(2, h - 149.5f), 0);
    m_pText = Defaults::MakeLabelTTF(frame, "", {.size = 20, .alignment = 0x20}, gx::Point(-0.5f, h - 147.5f),
                                     gx::Size(523, 137));
    m_pNewMark = ZRCellParts::MakePicture(frame, ZRUTIL::GetResDir(11, "icon_107"), gx::Point(260.5f, h - 16),
                                          gx::Size());
    // Must come last, since SetData writes to all the elements made above.
    SetData(row, notice);
}

void ZRNoticeTableViewCell::SetData(unsigned, const ST_Notice* notice) {
    const char* icon = IconName(notice ? notice->kind : -1);
    // A null notice becomes kind -1, which has no icon, so shown also guarantees that notice may
    // be read below.
    const bool shown = *icon != '\0';
    // A notice without an icon hides what the notice before showed.
    if (shown)
        ZRCellParts::SetPicture(m_pKindIcon, ZRUTIL::GetResDir(12, icon), gx::Size());
    else
        ZRCellParts::SetVisible(m_pKindIcon, false);
    ZRCellParts::SetText(m_pTitle, shown ? notice->title : "");
    ZRCellParts::SetText(m_pDate, shown ? notice->date : "");
    ZRCellParts::SetText(m_pText, shown ? notice->body : "");
    ZRCellParts::SetVisible(m_pTitle, shown);
    ZRCellParts::SetVisible(m_pDate, shown);
    ZRCellParts::SetVisible(m_pTextBox, shown);
    ZRCellParts::SetVisible(m_pText, shown);
    // The order matters: isNew is read only once shown has ruled out a null notice.
    ZRCellParts::SetVisible(m_pNewMark, shown && notice->isNew);
}
