#pragma once
// The daily attendance popup that the hub's arrival sequence opens when the
// login brought attendance rewards: the seven-day reward calendar with a
// stamp on every day attended (today's slams in), a sentence naming today's
// reward, the area of the second kind of reward and the button that closes
// it. It reads the login data of the game data and sends nothing.
//
// The close button asks the hub to free the popup (which goes on with the
// arrival sequence), sets the hub's start layer to 6 and the street's start
// page to the town select, and opens the hub's street. The popup swallows
// every touch that no control of a lower priority took.
//
// The hub adds it at z-order 99 and removes it; the popup owns its nodes as
// children. Main thread only.

#include "ui/ZRLayer.h"

#include "gx/core/Point.h"

#include <string>

namespace gx {
class ControlButton;
class Label;
class Node;
class Sprite;
} // namespace gx

struct SREWARD;

class layerCheckAttendance : public ZRLayer {
public:
    static constexpr int kDays = 7;
    static constexpr int kVoice = 73;
    static constexpr float kStampScale = 5.0f;
    static constexpr float kStampTime = 0.5f;
    static constexpr float kStampEaseRate = 3.0f;

    // Autoreleased; null when it cannot be made.
    static layerCheckAttendance* create();

    // The close button (touch-up-inside).
    void BtnClick(gx::Ref* sender, unsigned controlEvent);

    bool onTouchBegan(gx::Touch* touch) override;

    // The picture of a reward (a path, "" for none), its name and the count
    // shown under it.
    static std::string RewardImage(const SREWARD& reward);
    static std::string RewardName(const SREWARD& reward);
    static int RewardCount(const SREWARD& reward);
    // Where the day mark sits on day 1..7.
    static gx::Point DayMarkPosition(int day);

    // Days stamped (0..7): the attended count of the login-type-1 row, held
    // inside the calendar.
    int GetAttendedDays() const { return m_nAttended; }
    gx::ControlButton* GetCloseButton() const { return m_pCloseButton; }
    gx::Sprite* GetDayMark() const { return m_pDayMark; }
    // Day 1..7; null when that day has no picture or stamp.
    gx::Sprite* GetDayPicture(int day) const { return InCalendar(day) ? m_pDayImage[day - 1] : nullptr; }
    gx::Sprite* GetStamp(int day) const { return InCalendar(day) ? m_pStamp[day - 1] : nullptr; }
    gx::Label* GetDayCount(int day) const { return InCalendar(day) ? m_pDayCount[day - 1] : nullptr; }
    gx::Label* GetSentenceLabel() const { return m_pSentence; }
    gx::Label* GetSecondLabel() const { return m_pSecondLabel; }
    gx::Sprite* GetSecondArea() const { return m_pSecondArea; }

protected:
    layerCheckAttendance() = default;
    bool init() override;

private:
    static bool InCalendar(int day) { return day >= 1 && day <= kDays; }
    void FindPendingRows();
    void MakeCalendar();
    void MakeStamps();
    void MakeTexts();

    gx::Node* m_pNodeFrame = nullptr;
    gx::Sprite* m_pDayMark = nullptr;
    gx::Sprite* m_pDayImage[kDays] = {};
    gx::Sprite* m_pStamp[kDays] = {};
    gx::Label* m_pSentence = nullptr;
    gx::Label* m_pSecondLabel = nullptr;
    gx::ControlButton* m_pCloseButton = nullptr;
    int m_nLoginType1 = -1; // index into the pending rewards
    int m_nLoginType2 = -1;

    gx::Label* m_pDayCount[kDays] = {};
    gx::Sprite* m_pSecondArea = nullptr;
    int m_nAttended = 0;
};
