#pragma once
// The picture path of an event banner named by the server: the language
// picture "banner/<name>" with the name taken up to its last ".". A name
// that is not a plain file name, or longer than 44 bytes without its
// extension, gives "" (with a log line): the banner is then shown without
// its picture. Main thread only (reads the game data's language).

#include <string>

namespace EventBannerImage {

constexpr size_t kMaxStemBytes = 44;

std::string Path(const std::string& imageName);

} // namespace EventBannerImage
