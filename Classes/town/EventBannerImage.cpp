/*
 * Checks a server-given picture name before it becomes part of a resource path.
 */
#include "town/EventBannerImage.h"

#include "ZRUTIL.h"

#include "gx/core/Log.h"

namespace EventBannerImage {

std::string Path(const std::string& imageName) {
    // "sale.v2.png" gives the stem "sale.v2"; ".png" leaves an empty one, which is refused.
    const size_t dot = imageName.rfind('.');
    const std::string stem = dot == std::string::npos ? imageName : imageName.substr(0, dot);
    if (stem.empty() || stem.size() > kMaxStemBytes || !ZRUTIL::IsSafeFileName(stem)) {
        gx::log("event banner: picture name refused (%zu bytes)", stem.size());
        return "";
    }
    return ZRUTIL::GetResDir(12, "banner/" + stem);
}

} // namespace EventBannerImage
