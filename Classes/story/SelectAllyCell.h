#pragma once
// A row of the ally list: the ally's card thumbnail, the Facebook mark and
// picture of a Facebook player, the nick, STR, INT, HP and SPD, the level,
// the friend or random-player mark and the choose button (acting on a tap
// without drag, as cell buttons do). A reused row takes its picture frame
// off the picture it waited for; so does a row that goes. The row keeps a
// copy of its ally; the list layer is not retained (it owns the table that
// owns the row). Main thread only.

#include "social/ZRFriendData.h"

#include "gx/ui/TableViewCell.h"

namespace gx {
class ControlButton;
class Label;
class Sprite;
} // namespace gx

class SelectAllyLayer;
class ShadowLabel;

class SelectAllyCell : public gx::TableViewCell {
public:
    static constexpr float kWidth = 610;
    static constexpr float kHeight = 120;

    // Autoreleased.
    static SelectAllyCell* Create(const ZRFriendData& ally, SelectAllyLayer* listLayer);
    bool Init(const ZRFriendData& ally, SelectAllyLayer* listLayer);
    void UpdateCell(const ZRFriendData& ally);
    ZRFriendData GetFriendData() const { return m_Ally; }
    // The choose button.
    void ButtonUpAction(gx::Ref* sender, unsigned controlEvent);
    // The point (in the row's space) lies on the choose button.
    bool IsOnChooseButton(const gx::Point& point) const;

    gx::Sprite* GetThumbnail() const { return m_pThumbnail; }
    gx::Sprite* GetFacebookMark() const { return m_pFacebookMark; }
    gx::Sprite* GetFacebookPicture() const { return m_pFacebookPicture; }
    ShadowLabel* GetNickLabel() const { return m_pNick; }
    // STR, INT, HP, SPD.
    gx::Label* GetStatLabel(int i) const { return i >= 0 && i < 4 ? m_pStat[i] : nullptr; }
    gx::Label* GetLevelLabel() const { return m_pLevel; }
    gx::Sprite* GetFriendMark() const { return m_pFriendMark; }
    gx::Sprite* GetRandomMark() const { return m_pRandomMark; }
    gx::ControlButton* GetChooseButton() const { return m_pChoose; }

protected:
    SelectAllyCell() = default;
    ~SelectAllyCell() override;

private:
    void ShowFacebook();

    ZRFriendData m_Ally;
    SelectAllyLayer* m_pListLayer = nullptr;
    gx::Sprite* m_pThumbnail = nullptr;
    gx::Sprite* m_pFacebookMark = nullptr;
    gx::Sprite* m_pFacebookPicture = nullptr; // handed to the picture cache
    ShadowLabel* m_pNick = nullptr;
    gx::Label* m_pStat[4] = {};
    gx::Label* m_pLevel = nullptr;
    gx::Sprite* m_pFriendMark = nullptr;
    gx::Sprite* m_pRandomMark = nullptr;
    gx::ControlButton* m_pChoose = nullptr;
};
