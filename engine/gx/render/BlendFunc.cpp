/*
 * Names a factor pair by comparing it with the presets, or else prints both in hex, such as
 * 0x302/0x301.
 */
#include "gx/render/BlendFunc.h"

#include <cstdio>

namespace gx {

std::string BlendFunc::describe() const {
    if (*this == normal())
        return "normal";
    if (*this == additive())
        return "additive";
    if (*this == screen())
        return "screen";
    if (*this == opaque())
        return "opaque";
    char buf[32];
    std::snprintf(buf, sizeof buf, "0x%x/0x%x", src, dst);
    return buf;
}

} // namespace gx
