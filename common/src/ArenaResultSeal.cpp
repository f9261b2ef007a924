/*
 * Works on a reversed copy of the key, so an empty key still yields its digit.
 */
#include "zrcommon/ArenaResultSeal.h"

namespace zrcommon {

std::string arenaResultSealText(const std::string& battleKey, bool victory) {
    std::string reversed(battleKey.rbegin(), battleKey.rend());
    reversed.insert(reversed.size() / 2, 1, victory ? '1' : '0');
    return reversed;
}

} // namespace zrcommon
