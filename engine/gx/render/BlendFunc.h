#pragma once
// Source and destination blend factors, with the GL enum values so that the
// GL back-end can pass them on. A plain value.

#include <cstdint>
#include <string>

namespace gx {

struct BlendFunc {
    static constexpr uint32_t kZero = 0;
    static constexpr uint32_t kOne = 1;
    static constexpr uint32_t kSrcColor = 0x0300;
    static constexpr uint32_t kOneMinusSrcColor = 0x0301;
    static constexpr uint32_t kSrcAlpha = 0x0302;
    static constexpr uint32_t kOneMinusSrcAlpha = 0x0303;
    static constexpr uint32_t kDstAlpha = 0x0304;
    static constexpr uint32_t kOneMinusDstAlpha = 0x0305;
    static constexpr uint32_t kDstColor = 0x0306;
    static constexpr uint32_t kOneMinusDstColor = 0x0307;

    uint32_t src = kSrcAlpha;
    uint32_t dst = kOneMinusSrcAlpha;

    // Pictures keep straight (not premultiplied) alpha.
    static constexpr BlendFunc normal() { return {kSrcAlpha, kOneMinusSrcAlpha}; }
    static constexpr BlendFunc additive() { return {kSrcAlpha, kOne}; }
    static constexpr BlendFunc screen() { return {kOneMinusDstColor, kOne}; }
    static constexpr BlendFunc opaque() { return {kOne, kZero}; }

    constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    constexpr bool operator!=(const BlendFunc& o) const { return !(*this == o); }

    // "normal", "additive", "screen", "opaque", or the two factors in hex.
    std::string describe() const;
};

} // namespace gx
