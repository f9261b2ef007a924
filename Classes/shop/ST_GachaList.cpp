/*
 * Leaves the banner array unmade until the first non-null banner arrives, which keeps GetBanners
 * null for an offer row.
 */
#include "shop/ST_GachaList.h"

ST_GachaList::ST_GachaList() {
    autorelease();
}

void ST_GachaList::AddBannerData(CBannerData* banner) {
    if (!banner)
        return;
    if (!m_pBanners)
        m_pBanners = std::make_unique<gx::RefVector<CBannerData>>();
    m_pBanners->pushBack(banner);
}
