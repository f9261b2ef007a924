/*
 * Builds a banner from one record: the picture name, and a card filled from the same JSON.
 */
#include "shop/CBannerData.h"

#include "data/ZRCardData.h"
#include "data/ZRReply.h"

CBannerData::CBannerData(const ZRReply& banner) : m_strBannerImg(banner.Text("banner_img")) {
    m_pCard = new ZRCardData();
    m_pCard->SetDataByJSON(banner.Json());
    autorelease();
}

CBannerData::~CBannerData() {
    GX_SAFE_RELEASE(m_pCard);
}
