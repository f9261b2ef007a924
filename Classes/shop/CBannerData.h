#pragma once
// One banner card of the scout list's carousel row ("banner_data"): the
// banner's picture ("banner_img") and the general it shows, read from the same
// record (ZRCardData::SetDataByJSON) for the banner's detail button. Engine
// reference-counted; retains its card. Main thread only.

#include "gx/core/Ref.h"

#include <string>

class ZRCardData;
class ZRReply;

class CBannerData : public gx::Ref {
public:
    // Autoreleased.
    explicit CBannerData(const ZRReply& banner);
    ~CBannerData() override;

    const std::string& GetBannerImg() const { return m_strBannerImg; }
    ZRCardData* GetCard() const { return m_pCard; }

private:
    std::string m_strBannerImg;
    ZRCardData* m_pCard = nullptr; // retained
};
