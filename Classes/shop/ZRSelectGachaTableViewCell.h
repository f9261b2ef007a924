#pragma once
// A row of the scout list (640 x 358): an offer's banner with its scout
// button (the offer number's picture or the offer's own "btn_img") and the
// looping button overlay (layerAniGachaBtn); or, for the carousel row, the
// banner card shown now with its next-banner and detail buttons (the detail
// button pulsing). Built by the list when its table has no cell to reuse,
// refilled by SetData when it has; the table owns it. The row is not
// retained (the list keeps its rows). Main thread only.

#include "gx/ui/TableViewCell.h"

#include <string>

namespace gx {
class ControlButton;
class Sprite;
} // namespace gx
class ST_GachaList;
class layerAniGachaBtn;

class ZRSelectGachaTableViewCell : public gx::TableViewCell {
public:
    static constexpr int kDetailPulseTag = 0x6ac60;

    // Not autoreleased: the list hands the cell to the pool. A null row
    // draws an empty cell.
    ZRSelectGachaTableViewCell(unsigned row, const gx::Size& size, const ST_GachaList* data);

    // Refills the cell for the row; a reused cell restarts the button
    // overlay, a redraw in place (reused false) lets it run on.
    void SetData(unsigned row, const ST_GachaList* data, bool reused = true);
    // The next banner of `count` (back to the first after the last).
    void NextCard(size_t count);
    // The built-in button picture of an offer number (language folder); ""
    // for the numbers that use the offer's own picture.
    static std::string GetBtnName(int sq, bool onSale);

    int GetBannerIndex() const { return m_nBannerIndex; }
    gx::ControlButton* GetMainButton() const { return m_pMainButton; }
    gx::ControlButton* GetNextButton() const { return m_pNextButton; }
    gx::ControlButton* GetDetailButton() const { return m_pDetailButton; }
    gx::Sprite* GetBanner() const { return m_pBanner; }
    gx::Sprite* GetButtonImage() const { return m_pButtonImage; }
    layerAniGachaBtn* GetAniButton() const { return m_pAniButton; }

private:
    void ShowBanner(const ST_GachaList* data);

    int m_nRow = 0;
    int m_nBannerIndex = 0;
    const ST_GachaList* m_pData = nullptr; // not retained
    gx::Sprite* m_pBanner = nullptr;
    gx::Sprite* m_pButtonImage = nullptr;
    layerAniGachaBtn* m_pAniButton = nullptr;
    gx::ControlButton* m_pMainButton = nullptr;
    gx::ControlButton* m_pNextButton = nullptr;
    gx::ControlButton* m_pDetailButton = nullptr;
};
