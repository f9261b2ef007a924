#pragma once
// A row of the arena missions: the reward's picture and name, its mission
// level and, once the player received it, the received mark. Built by the
// mission list when the table has no cell to reuse and refilled by SetData
// (a reused row shows exactly what a new one would). The table view owns
// it; the reward is not retained. Main thread only.

#include "gx/ui/TableViewCell.h"

#include <string>

namespace gx {
class Label;
class Sprite;
} // namespace gx

class ST_ArenaMissionReward;

class ZRArenaMissionRewardTableViewCell : public gx::TableViewCell {
public:
    // Not autoreleased: the list hands the cell to the pool. A null reward shows an empty row.
    ZRArenaMissionRewardTableViewCell(unsigned index, const gx::Size& cellSize,
                                      const ST_ArenaMissionReward* reward);

    void SetData(unsigned index, const ST_ArenaMissionReward* reward);
    // The reward's picture by its kind; "" for none.
    static std::string GetRewardImgName(const ST_ArenaMissionReward* reward);
    // " Mission LV.  N ".
    static std::string LevelText(int level);

    gx::Sprite* GetPicture() const { return m_pPicture; }
    gx::Label* GetNameLabel() const { return m_pName; }
    gx::Label* GetLevelLabel() const { return m_pLevel; }
    gx::Sprite* GetReceivedMark() const { return m_pReceived; }

private:
    gx::Sprite* m_pPicture = nullptr;
    gx::Label* m_pName = nullptr;
    gx::Label* m_pLevel = nullptr;
    gx::Sprite* m_pReceived = nullptr;
};
