/*
 * Shows one friend per table row and switches the right side of the row by the entry's state. The
 * constructor builds every node with empty texts and then runs SetData, which is also the way a
 * reused cell gets its new friend. UpdateGUIUserState picks the icon, the gift button and the
 * countdown; UpdateTimeTTF watches the clock and sets the entry back to ready when the interval is
 * over. The cell keeps no entry, so each call must bring the one that belongs to its row. Two
 * members, the state shown and the minute shown, spare the nodes needless writes.
 */
#include "social/ZRSNSFriendTableViewCell.h"

#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "social/ST_AppKaKaoFriend.h"
#include "social/ST_ZRFriend.h"
#include "ui/Defaults.h"
#include "ui/ZRCellParts.h"

#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

namespace {

const gx::Size kCardSize(116, 117);
const gx::Size kGiftSize(197, 78);
const gx::Color3B kNickColour(255, 204, 51);

// Null stands for a state without a picture; UpdateGUIUserState then leaves the row as it is.
const char* StateIcon(int state) {
    switch (state) {
    case ESNS_STATE_READY:
        return "aicon_009";
    case ESNS_STATE_SENT:
        return "aicon_011";
    case ESNS_STATE_BLOCKED:
        return "aicon_010";
    default:
        return nullptr;
    }
}

} // namespace

ZRSNSFriendTableViewCell::ZRSNSFriendTableViewCell(unsigned row, const gx::Size& size,
                                                   const ST_AppKaKaoFriend* entry)
    : m_nRow(static_cast<int>(row)) {
    const float h = size.height / 2;
    m_pFrame = Defaults::MakeNodeFrame(this, gx::Point(size.width / 2, h));
    Defaults::MakeSprite(m_pFrame, ZRUTIL::GetResDir(11, "abox_005").c_str(), gx::Point(0, 0));
    m_pPicture = ZRCellParts::MakePicture(m_pFrame, ZRCellParts::LeaderPicture(entry ? entry->card : nullptr),
                                          gx::Point(-219, 1), kCardSize);
    // Pressing it does nothing: the row has no detail view.
    m_pPictureButton = ZRCellParts::TapArea(m_pFrame, kCardSize, gx::Point(-218.5f, 1));
    Defaults::MakeScale9Sprite(m_pFrame, ZRUTIL::GetResDir(11, "box 008").c_str(), gx::Size(226, 76),
                               gx::Point(-42, h - 75), 0);
    m_pName = Defaults::MakeLabelTTF(m_pFrame, "", {.size = 30, .colour = kNickColour, .alignment = 0x10},
                                     gx::Point(-138, h - 58));
    m_pLastLogin =
        Defaults::MakeLabelTTF(m_pFrame, "", {.size = 26, .alignment = 0x10}, gx::Point(-146, h - 90));
    m_pLevel = Defaults::MakeLabelTTF(
        m_pFrame, "", {.font = EFONT_ROLE_NUMBER, .size = 22, .colour = gx::Color3B(255, 255, 0)},
        gx::Point(-106.5f, h - 20));
    const gx::Point gift(184.5f, h - 58);
    // The tap area and the state icon share one centre, so the icon is the visible face of the
    // gift button. Only the tap area is hidden in the other states.
    m_pGiftButton = ZRCellParts::TapArea(m_pFrame, kGiftSize, gift);
    m_pStateIcon = ZRCellParts::MakePicture(m_pFrame, ZRUTIL::GetResDir(13, "aicon_009"), gift, gx::Size());
    m_pCountdownFrame = Defaults::MakeScale9Sprite(m_pFrame, ZRUTIL::GetResDir(11, "box_033").c_str(),
                                                   gx::Size(100, 27), gx::Point(210, h - 78.5f), 0);
    m_pCountdown = Defaults::MakeLabelTTF(m_pFrame, "", {.size = 22}, gx::Point(210, h - 78));
    // The countdown starts hidden and appears when SetData below finds the sent state.
    ZRCellParts::SetVisible(m_pCountdownFrame, false);
    ZRCellParts::SetVisible(m_pCountdown, false);
    SetData(row, entry);
}

void ZRSNSFriendTableViewCell::SetData(unsigned row, const ST_AppKaKaoFriend* entry) {
    m_nRow = static_cast<int>(row);
    ZRCellParts::SetPicture(m_pPicture, ZRCellParts::LeaderPicture(entry ? entry->card : nullptr), kCardSize);
    ZRCellParts::SetText(m_pName, entry ? entry->data.frd_nick : "");
    ZRCellParts::SetText(m_pLevel, entry ? ZRUTIL::FillText("LV.%d", {entry->level}) : "");
    ZRCellParts::SetText(m_pLastLogin, entry ? ZRUTIL::CalcDay(entry->last_connect) : "");
    // Forgets the minute of the previous friend. Without this, a new friend whose gift is equally
    // many minutes old would keep the old text.
    m_lMinuteShown = -1;
    UpdateGUIUserState(entry);
    // Writes the text even if the minute happens to equal the -1 just set, as it does when the
    // gift's time lies 60 to 119 seconds ahead of the clock.
    if (entry && m_pCountdown && m_pCountdown->isVisible())
        ShowCountdown(entry, true);
}

void ZRSNSFriendTableViewCell::UpdateGUIUserState(const ST_AppKaKaoFriend* entry) {
    if (!entry)
        return;
    const char* icon = StateIcon(entry->state);
    if (!icon)
        return;
    // Only the picture depends on a change of state. The visibility below is set on each call, and
    // costs no loading.
    if (m_nStateShown != entry->state) {
        ZRCellParts::SetPicture(m_pStateIcon, ZRUTIL::GetResDir(13, icon), gx::Size());
        m_nStateShown = entry->state;
    }
    ZRCellParts::SetVisible(m_pGiftButton, entry->state == ESNS_STATE_READY);
    const bool countdown = entry->state == ESNS_STATE_SENT;
    ZRCellParts::SetVisible(m_pCountdownFrame, countdown);
    ZRCellParts::SetVisible(m_pCountdown, countdown);
    if (countdown)
        ShowCountdown(entry, false);
}

// Unlike the other methods this one writes to the entry, so the new state outlasts the cell.
// Blocked entries are left out, or the passing of time would unblock them.
void ZRSNSFriendTableViewCell::UpdateTimeTTF(ST_AppKaKaoFriend* entry) {
    if (!entry || entry->state == ESNS_STATE_BLOCKED)
        return;
    const long now = ZRGameData::GetInst()->m_GlobalTimer.NowTime();
    // The countdown repeats each day: once the day is over a gift may go again.
    if (now - entry->data.frd_date > ST_ZRFriend::kGiftInterval - 1) {
        if (entry->state != ESNS_STATE_READY) {
            // The state is set before the redraw, because UpdateGUIUserState reads it from the
            // entry to show the gift button and hide the countdown.
            entry->state = ESNS_STATE_READY;
            UpdateGUIUserState(entry);
        }
        return;
    }
    if (entry->state == ESNS_STATE_SENT)
        ShowCountdown(entry, false);
}

void ZRSNSFriendTableViewCell::ShowCountdown(const ST_AppKaKaoFriend* entry, bool always) {
    const long now = ZRGameData::GetInst()->m_GlobalTimer.NowTime();
    // Whole minutes since the gift: 119 seconds give 1 and 120 give 2, so the text is written
    // again at 120. The minute serves the comparison only; the text comes from CalcDayMS.
    const long minute = (now - entry->data.frd_date) / 60;
    if (!always && minute == m_lMinuteShown)
        return;
    m_lMinuteShown = minute;
    ZRCellParts::SetText(m_pCountdown, ZRUTIL::CalcDayMS(entry->data.frd_date));
}
