/*
 * Turns a parsed property list into a particle definition and checks picture names. A small reader
 * wraps the dictionary: a lookup yields the value or its fallback, and the first bad value sets a
 * sticky failure flag and the caller's error text. The conversion runs through the keys into a
 * local definition and tests the flag once at the end, so the caller's object changes only when
 * nothing was refused.
 */
#include "gx/scene/ParticleDefinition.h"

#include "gx/platform/PlistValue.h"

#include <cmath>
#include <limits>

namespace gx {

namespace {

// Larger magnitudes are not effects but broken files (and would overflow
// once multiplied by time and size).
constexpr double kMaxMagnitude = 1e7;
// A life this short still spreads a burst over one frame.
constexpr float kMinLifeForRate = 0.001f;

// Keeps references to the dictionary and the error string, so it must not outlive either. Once a
// failure is recorded, number() hands out fallbacks, which lets the caller read on without a test
// after each key.
class Reader {
public:
    Reader(const PlistValue& dict, std::string& error) : m_dict(dict), m_error(error) {}

    bool ok() const { return m_ok; }

    float number(const char* key, float fallback, double limit = kMaxMagnitude) {
        const PlistValue& v = m_dict[key];
        if (v.isNone() || !m_ok)
            return fallback;
        // A NaN coming back fails the finite test below and is reported by key, like an infinite
        // or oversized value. The check is made on the double, before narrowing to float.
        double d = v.asDouble(std::numeric_limits<double>::quiet_NaN());
        if (!std::isfinite(d) || std::fabs(d) > limit) {
            fail(std::string("bad number for ") + key);
            return fallback;
        }
        return static_cast<float>(d);
    }

    Color4F color(const char* prefix, const Color4F& fallback) {
        std::string p = prefix;
        return Color4F(number((p + "Red").c_str(), fallback.r), number((p + "Green").c_str(), fallback.g),
                       number((p + "Blue").c_str(), fallback.b), number((p + "Alpha").c_str(), fallback.a));
    }

    uint32_t blendFactor(const char* key, uint32_t fallback) {
        if (!m_dict.has(key))
            return fallback;
        float f = number(key, 0);
        // Going to an integer and back must give the same number, so 1.5 becomes 1 and is refused
        // instead of passing as a valid factor.
        auto v = static_cast<uint32_t>(f);
        bool known = f >= 0 && static_cast<float>(v) == f &&
                     (v == BlendFunc::kZero || v == BlendFunc::kOne ||
                      (v >= BlendFunc::kSrcColor && v <= BlendFunc::kOneMinusDstColor));
        if (m_ok && !known)
            fail(std::string("unknown blend factor for ") + key);
        return known ? v : fallback;
    }

    void fail(const std::string& message) {
        if (m_ok)
            m_error = message;
        m_ok = false;
    }

private:
    const PlistValue& m_dict;
    std::string& m_error;
    bool m_ok = true;
};

// ASCII only: a backslash, a colon, a control character or any byte of a multi-byte UTF-8 letter
// is refused.
bool plainChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.' || c == ' ' || c == '+' || c == '(' || c == ')';
}

} // namespace

bool ParticleDefinition::isPlainTextureName(const std::string& name) {
    if (name.empty() || name.size() > 255 || name.front() == '/')
        return false;
    size_t start = 0;
    // The loop also runs when start equals the size, so a trailing slash yields one more, empty
    // part: "fx/" is refused in the second round, while "fx/fire.png" passes as "fx" and
    // "fire.png".
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        size_t end = slash == std::string::npos ? name.size() : slash;
        std::string part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        for (char c : part)
            if (!plainChar(c))
                return false;
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return true;
}

bool ParticleDefinition::fromPlist(const PlistValue& dict, ParticleDefinition& out, std::string& error) {
    if (!dict.isDict()) {
        error = "a particle description is a dictionary";
        return false;
    }
    Reader r(dict, error);
    ParticleDefinition d;

    // Any count is capped below, so only its sign and form are checked.
    float total = r.number("maxParticles", 0, 1e30);
    if (r.ok() && total < 0)
        r.fail("negative maxParticles");
    // The cap is compared as a float before the cast, because converting something like 1e30 to
    // unsigned is undefined. 20000 becomes kMaxParticles, 250.7 becomes 250.
    d.totalParticles = total >= static_cast<float>(kMaxParticles)
                           ? kMaxParticles
                           : static_cast<unsigned>(std::max(total, 0.0f));
    d.duration = r.number("duration", kForever);
    if (d.duration < 0)
        d.duration = kForever;
    d.life = r.number("particleLifespan", 0);
    d.lifeVariance = r.number("particleLifespanVariance", 0);
    // 100 particles living 2 seconds give 50 per second, about enough to keep the system full. A
    // life of 0 counts as 0.001 and gives 100000 per second.
    d.emissionRate = static_cast<float>(d.totalParticles) / std::max(d.life, kMinLifeForRate);
    d.angle = r.number("angle", 0);
    d.angleVariance = r.number("angleVariance", 0);

    // One coordinate is enough to count as a position; the other is then 0.
    if (dict.has("sourcePositionx") || dict.has("sourcePositiony")) {
        d.hasSourcePosition = true;
        d.sourcePosition = Point(r.number("sourcePositionx", 0), r.number("sourcePositiony", 0));
    }
    d.positionVariance =
        Point(r.number("sourcePositionVariancex", 0), r.number("sourcePositionVariancey", 0));

    float mode = r.number("emitterType", 0);
    if (mode == 0)
        d.mode = Mode::Gravity;
    else if (mode == 1)
        d.mode = Mode::Radius;
    else
        r.fail("unknown emitterType");

    d.gravity = Point(r.number("gravityx", 0), r.number("gravityy", 0));
    d.speed = r.number("speed", 0);
    d.speedVariance = r.number("speedVariance", 0);
    d.radialAccel = r.number("radialAcceleration", 0);
    d.radialAccelVariance = r.number("radialAccelVariance", 0);
    d.tangentialAccel = r.number("tangentialAcceleration", 0);
    d.tangentialAccelVariance = r.number("tangentialAccelVariance", 0);

    d.startRadius = r.number("maxRadius", 0);
    d.startRadiusVariance = r.number("maxRadiusVariance", 0);
    // A missing key and an explicit -1 both mean that the end follows the start; the same holds
    // for finishParticleSize below.
    d.endRadius = r.number("minRadius", kSameAsStart);
    d.endRadiusVariance = r.number("minRadiusVariance", 0);
    d.rotatePerSecond = r.number("rotatePerSecond", 0);
    d.rotatePerSecondVariance = r.number("rotatePerSecondVariance", 0);

    d.startSize = r.number("startParticleSize", 0);
    d.startSizeVariance = r.number("startParticleSizeVariance", 0);
    d.endSize = r.number("finishParticleSize", kSameAsStart);
    d.endSizeVariance = r.number("finishParticleSizeVariance", 0);
    d.startSpin = r.number("rotationStart", 0);
    d.startSpinVariance = r.number("rotationStartVariance", 0);
    d.endSpin = r.number("rotationEnd", 0);
    d.endSpinVariance = r.number("rotationEndVariance", 0);

    d.startColor = r.color("startColor", Color4F(1, 1, 1, 1));
    d.startColorVariance = r.color("startColorVariance", Color4F(0, 0, 0, 0));
    // A missing finishColor fades toward opaque white, not toward the start colour.
    d.endColor = r.color("finishColor", Color4F(1, 1, 1, 1));
    d.endColorVariance = r.color("finishColorVariance", Color4F(0, 0, 0, 0));

    d.blend.src = r.blendFactor("blendFuncSource", BlendFunc::kSrcAlpha);
    d.blend.dst = r.blendFactor("blendFuncDestination", BlendFunc::kOneMinusSrcAlpha);

    const PlistValue& texture = dict["textureFileName"];
    if (!texture.isNone()) {
        if (texture.type() != PlistValue::Type::String)
            r.fail("textureFileName is not a string");
        else if (!texture.asString().empty() && !isPlainTextureName(texture.asString()))
            r.fail("textureFileName is not a plain file name");
        else
            d.textureFile = texture.asString();
    }

    if (!r.ok())
        return false;
    out = d;
    return true;
}

} // namespace gx
