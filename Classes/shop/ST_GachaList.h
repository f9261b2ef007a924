#pragma once
// One row of the scout list: a paid offer (SGachaData, owned) or, for the
// first row, the carousel of banner cards (CBannerData, kept; the array is
// made by the first AddBannerData). Engine reference-counted, autoreleased
// when made; the list keeps its rows. Main thread only.

#include "shop/CBannerData.h"
#include "shop/SGachaData.h"

#include "gx/core/Ref.h"
#include "gx/core/RefVector.h"

#include <memory>

class ST_GachaList : public gx::Ref {
public:
    // Autoreleased, empty.
    ST_GachaList();

    // The offer of an offer row (replacing one given before).
    void SetData(SGachaData* offer) { m_pOffer.reset(offer); }
    // A banner card of the banner row (null ignored).
    void AddBannerData(CBannerData* banner);

    // Null for the banner row.
    SGachaData* GetData() const { return m_pOffer.get(); }
    // Null for an offer row.
    const gx::RefVector<CBannerData>* GetBanners() const { return m_pBanners.get(); }
    size_t BannerCount() const { return m_pBanners ? m_pBanners->size() : 0; }
    // Null outside the banners.
    CBannerData* GetBanner(size_t index) const { return m_pBanners ? m_pBanners->at(index) : nullptr; }

private:
    std::unique_ptr<SGachaData> m_pOffer;
    std::unique_ptr<gx::RefVector<CBannerData>> m_pBanners;
};
