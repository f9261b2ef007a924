/*
 * Keeps the installed platform; s_none, which answers false to everything, replaces null.
 */
#include "platform/ZRPlatform.h"

namespace {
ZRPlatform s_none;
ZRPlatform* s_platform = &s_none;
} // namespace

ZRPlatform* ZRPlatform::Get() {
    return s_platform;
}

void ZRPlatform::Set(ZRPlatform* platform) {
    s_platform = platform ? platform : &s_none;
}
