#pragma once
// Everything that describes a particle effect, as particle editors write it
// into a property list (maxParticles, particleLifespan, speed, gravityx, ...,
// textureFileName) or as code sets it. A plain value; any thread.
//
// Reading is forgiving about missing keys (the defaults below) and strict
// about what cannot be drawn safely: every number must be finite, the count
// is capped, and the texture name must be a plain relative file name (no
// absolute path, no "..", no backslash). Pictures embedded in the file
// (textureImageData) are not read: effects name their picture file.
// Angles are in degrees, counter-clockwise from the +x axis; a variance v
// gives a value drawn evenly from value - v .. value + v.

#include "gx/core/Color.h"
#include "gx/core/Point.h"
#include "gx/render/BlendFunc.h"

#include <string>

namespace gx {

class PlistValue;

struct ParticleDefinition {
    enum class Mode { Gravity, Radius };

    static constexpr unsigned kMaxParticles = 10000;
    // Runs until stopped.
    static constexpr float kForever = -1;
    // An end size or end radius equal to the start.
    static constexpr float kSameAsStart = -1;

    unsigned totalParticles = 0;
    float duration = kForever;
    // Particles per second; a file gives total / life.
    float emissionRate = 0;
    float life = 0, lifeVariance = 0;
    float angle = 0, angleVariance = 0;
    // The node's position, from the file's sourcePositionx/y.
    Point sourcePosition;
    bool hasSourcePosition = false;
    Point positionVariance;

    Mode mode = Mode::Gravity;
    // Gravity mode.
    Point gravity;
    float speed = 0, speedVariance = 0;
    float radialAccel = 0, radialAccelVariance = 0;
    float tangentialAccel = 0, tangentialAccelVariance = 0;
    // Radius mode: particles turn around the emitter while the radius goes
    // from start to end.
    float startRadius = 0, startRadiusVariance = 0;
    float endRadius = kSameAsStart, endRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;

    float startSize = 0, startSizeVariance = 0;
    float endSize = kSameAsStart, endSizeVariance = 0;
    // Degrees, clockwise like node rotation.
    float startSpin = 0, startSpinVariance = 0;
    float endSpin = 0, endSpinVariance = 0;
    Color4F startColor, startColorVariance{0, 0, 0, 0};
    Color4F endColor, endColorVariance{0, 0, 0, 0};

    BlendFunc blend = BlendFunc::normal();
    std::string textureFile;

    // False with a message naming the first bad value; `out` is then left
    // unchanged.
    static bool fromPlist(const PlistValue& dict, ParticleDefinition& out, std::string& error);
    // A relative path of plain names ("fire.png", "fx/fire.png").
    static bool isPlainTextureName(const std::string& name);
};

} // namespace gx
