/*
 * Swaps the key's halves around the letter; an odd length puts the longer half first.
 */
#include "zrcommon/StoryResultSeal.h"

namespace zrcommon {

std::string storyResultSealText(const std::string& battleKey) {
    const size_t half = battleKey.size() / 2;
    return battleKey.substr(half) + 'K' + battleKey.substr(0, half);
}

} // namespace zrcommon
