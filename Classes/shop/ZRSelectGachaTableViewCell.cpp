/*
 * Lays out one list cell that can serve as an offer row or as the banner carousel row. The
 * constructor builds the nodes of both kinds, and SetData shows those that fit the row's data, so
 * a reused cell can change kind. ShowBanner draws the card at m_nBannerIndex, which NextCard moves
 * on.
 */
#include "shop/ZRSelectGachaTableViewCell.h"

#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "shop/GachaRules.h"
#include "shop/ST_GachaList.h"
#include "shop/layerAniGachaBtn.h"
#include "ui/Defaults.h"
#include "ui/ZRCellParts.h"
#include "ui/ZR_Actions.h"
#include "ui/ZR_Default.h"

#include "gx/actions/Action.h"
#include "gx/scene/Sprite.h"
#include "gx/ui/ControlButton.h"

namespace {

const gx::Point kBannerPoint(0, 179);
const gx::Point kMainPoint(225, -89);
const gx::Size kMainSize(135, 136);
const gx::Point kNextPoint(264.5f, 1.5f);
const gx::Size kNextSize(79, 85);
const gx::Point kDetailPoint(267.5f, -135.5f);
const gx::Size kDetailSize(49, 49);

std::string OfferButton(const SGachaData& offer) {
    const std::string own = ZRSelectGachaTableViewCell::GetBtnName(offer.g_sq, offer.g_sale_value != 0);
    return own.empty() ? offer.btn_img : own;
}

} // namespace

ZRSelectGachaTableViewCell::ZRSelectGachaTableViewCell(unsigned row, const gx::Size& size,
                                                       const ST_GachaList* data) {
    gx::Node* frame = Defaults::MakeNodeFrame(this, gx::Point(size.width / 2, size.height / 2));
    m_pBanner = ZRCellParts::MakePicture(frame, "", kBannerPoint, gx::Size());
    // Anchored at the middle of its top edge, so pictures of different heights all hang from the
    // same line.
    m_pBanner->setAnchorPoint(gx::Point(0.5f, 1));
    m_pMainButton = ZR_Default::MakeIconButton(frame, gx::Rect(0, 0, kMainSize.width, kMainSize.height),
                                               kMainSize, kMainPoint);
    m_pButtonImage = ZRCellParts::MakePicture(frame, "", kMainPoint, gx::Size());
    m_pAniButton = layerAniGachaBtn::create();
    if (m_pAniButton) {
        m_pAniButton->setPosition(kMainPoint);
        frame->addChild(m_pAniButton);
    }
    m_pNextButton = ZR_Default::MakeScale9CButton(frame, ZRUTIL::GetResDir(11, "gacbutton_002").c_str(),
                                                  kNextSize, 0, kNextPoint, {});
    m_pDetailButton = ZR_Default::MakeScale9CButton(frame, ZRUTIL::GetResDir(11, "gacbutton_001").c_str(),
                                                    kDetailSize, 0, kDetailPoint, {});
    if (m_pDetailButton)
        ZR_Actions::ScaleToLoop(m_pDetailButton, 0.3f, 0.8f, 1.0f)->setTag(kDetailPulseTag);
    // Passes false because the overlay's init has already started its loop, which needs no restart
    // here.
    SetData(row, data, false);
}

std::string ZRSelectGachaTableViewCell::GetBtnName(int sq, bool onSale) {
    return GachaRules::ButtonImage(sq, onSale, ZRGameData::GetInst()->mem_gt_cnt);
}

void ZRSelectGachaTableViewCell::SetData(unsigned row, const ST_GachaList* data, bool reused) {
    // Rows are told apart by pointer: a redraw with the same data keeps the banner the player has
    // turned to, while other data starts again at the first.
    if (data != m_pData)
        m_nBannerIndex = 0;
    m_nRow = static_cast<int>(row);
    m_pData = data;
    const SGachaData* offer = data ? data->GetData() : nullptr;
    // A null row has neither offer nor banners, so the tests below hide all buttons and leave an
    // empty cell.
    const bool banners = data && data->BannerCount() > 0;
    if (offer) {
        ZRCellParts::SetPicture(m_pBanner, ZRUTIL::GetResDir(14, offer->bg_img.c_str()), gx::Size());
        ZRCellParts::SetPicture(m_pButtonImage, ZRUTIL::GetResDir(12, OfferButton(*offer).c_str()),
                                gx::Size());
        if (m_pAniButton) {
            m_pAniButton->setVisible(true);
            if (reused)
                m_pAniButton->PlayAnimation();
        }
    } else {
        // Also called with null data or no banners, which clears the picture left over from the
        // cell's previous row.
        ShowBanner(data);
        ZRCellParts::SetVisible(m_pButtonImage, false);
        ZRCellParts::SetVisible(m_pAniButton, false);
    }
    ZRCellParts::SetVisible(m_pMainButton, offer != nullptr);
    ZRCellParts::SetVisible(m_pNextButton, banners);
    ZRCellParts::SetVisible(m_pDetailButton, banners);
}

void ZRSelectGachaTableViewCell::ShowBanner(const ST_GachaList* data) {
    const size_t count = data ? data->BannerCount() : 0;
    if (count == 0) {
        ZRCellParts::SetPicture(m_pBanner, "", gx::Size());
        return;
    }
    // Brings an index outside the current count back to the first card, so GetBanner is only asked
    // for a banner that exists.
    if (m_nBannerIndex < 0 || static_cast<size_t>(m_nBannerIndex) >= count)
        m_nBannerIndex = 0;
    CBannerData* banner = data->GetBanner(static_cast<size_t>(m_nBannerIndex));
    ZRCellParts::SetPicture(m_pBanner, ZRUTIL::GetResDir(14, banner->GetBannerImg().c_str()), gx::Size());
}

void ZRSelectGachaTableViewCell::NextCard(size_t count) {
    // A carousel without banners has nothing to turn to.
    if (count == 0)
        return;
    // With 3 banners, index 1 moves to 2, and index 2 gives 3 % 3 = 0. ShowBanner then checks the
    // result against the row's own count, which need not equal the one passed in.
    m_nBannerIndex = static_cast<int>((static_cast<size_t>(m_nBannerIndex) + 1) % count);
    ShowBanner(m_pData);
}
