#pragma once
// A particle emitter drawn as one textured quad per live particle, from a
// particle description file (see ParticleDefinition) or set up in code.
//
// While active it emits at its emission rate until it holds its total count
// (and again as particles die), for its duration (or until stopped when the
// duration is forever); emission is exact over the duration, so a burst of
// n particles at n / d per second over d seconds gives n particles whatever
// the frame rate. Each particle lives its life, moves (gravity mode: speed
// along its angle, gravity, radial and tangential acceleration; radius
// mode: turning around the emitter while its radius moves from start to
// end), and goes from its start to its end size, spin and colour. With
// auto-remove, once stopped and empty the system removes itself from its
// parent (with cleanup).
//
// Position types say what particles already emitted follow: free, nothing
// (they stay where they were emitted in the world); relative, the emitter's
// parent (they stay where they were emitted in the parent's space);
// grouped, the emitter itself. Motion is in the emitter's node units, so
// its scale and rotation apply to all of it.
//
// It is stepped by the scheduler's per-frame update from when it enters
// the running scene. Random draws come from its own generator, seeded from
// lrand48() when made (so seeding lrand48 makes runs repeatable) or by
// setRandomSeed. Retains its texture. Main thread only.

#include "gx/render/TexturedQuad.h"
#include "gx/scene/Node.h"
#include "gx/scene/ParticleDefinition.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gx {

class Texture2D;

class ParticleSystem : public Node {
public:
    enum class PositionType { Free, Relative, Grouped };
    using Mode = ParticleDefinition::Mode;

    struct Particle {
        Point pos;    // from where it was emitted, node units
        Point origin; // where it was emitted: world (free) or parent (relative) space
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
        // Gravity mode.
        Point dir;
        float radialAccel = 0, tangentialAccel = 0;
        // Radius mode; angles in radians.
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
    };

    // Null (and a log line) when the file is missing or not a valid
    // description. A picture that cannot be loaded is logged and the system
    // draws nothing (in placeholder mode it shows the placeholder).
    static ParticleSystem* create(const std::string& plistFile);
    // Nothing set but the count: callers set the rest.
    static ParticleSystem* createWithTotalParticles(unsigned count);
    ~ParticleSystem() override;

    // The picture is looked up next to the file first, then by its name.
    virtual bool initWithFile(const std::string& plistFile);
    virtual bool initWithTotalParticles(unsigned count);
    // `folder` (with a trailing slash, may be empty) is where the picture is
    // looked for first.
    bool initWithDefinition(const ParticleDefinition& definition, const std::string& folder);

    const ParticleDefinition& getDefinition() const { return m_def; }

    // Capped at ParticleDefinition::kMaxParticles; live particles beyond
    // the new count go.
    void setTotalParticles(unsigned count);
    unsigned getTotalParticles() const { return m_def.totalParticles; }
    void setDuration(float seconds) { m_def.duration = seconds < 0 ? ParticleDefinition::kForever : seconds; }
    void setEmissionRate(float perSecond) { m_def.emissionRate = perSecond > 0 ? perSecond : 0; }
    void setLife(float seconds) { m_def.life = seconds; }
    void setLifeVariance(float seconds) { m_def.lifeVariance = seconds; }
    void setAngle(float degrees) { m_def.angle = degrees; }
    void setAngleVariance(float degrees) { m_def.angleVariance = degrees; }
    void setPositionVariance(const Point& v) { m_def.positionVariance = v; }

    void setEmitterMode(Mode mode) { m_def.mode = mode; }
    Mode getEmitterMode() const { return m_def.mode; }
    void setGravity(const Point& g) { m_def.gravity = g; }
    void setSpeed(float speed) { m_def.speed = speed; }
    void setSpeedVariance(float v) { m_def.speedVariance = v; }
    void setRadialAccel(float a) { m_def.radialAccel = a; }
    void setRadialAccelVariance(float v) { m_def.radialAccelVariance = v; }
    void setTangentialAccel(float a) { m_def.tangentialAccel = a; }
    void setTangentialAccelVariance(float v) { m_def.tangentialAccelVariance = v; }
    void setStartRadius(float r) { m_def.startRadius = r; }
    void setStartRadiusVariance(float v) { m_def.startRadiusVariance = v; }
    void setEndRadius(float r) { m_def.endRadius = r; }
    void setEndRadiusVariance(float v) { m_def.endRadiusVariance = v; }
    void setRotatePerSecond(float degrees) { m_def.rotatePerSecond = degrees; }
    void setRotatePerSecondVariance(float v) { m_def.rotatePerSecondVariance = v; }

    void setStartSize(float size) { m_def.startSize = size; }
    void setStartSizeVariance(float v) { m_def.startSizeVariance = v; }
    void setEndSize(float size) { m_def.endSize = size; }
    void setEndSizeVariance(float v) { m_def.endSizeVariance = v; }
    void setStartSpin(float degrees) { m_def.startSpin = degrees; }
    void setStartSpinVariance(float v) { m_def.startSpinVariance = v; }
    void setEndSpin(float degrees) { m_def.endSpin = degrees; }
    void setEndSpinVariance(float v) { m_def.endSpinVariance = v; }
    void setStartColor(const Color4F& c) { m_def.startColor = c; }
    void setStartColorVariance(const Color4F& c) { m_def.startColorVariance = c; }
    void setEndColor(const Color4F& c) { m_def.endColor = c; }
    void setEndColorVariance(const Color4F& c) { m_def.endColorVariance = c; }

    void setBlendFunc(const BlendFunc& blend) { m_def.blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_def.blend; }
    // Additive: (source alpha, one); off: the normal blend.
    void setBlendAdditive(bool additive);
    bool isBlendAdditive() const { return m_def.blend == BlendFunc::additive(); }
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return m_texture; }

    void setPositionType(PositionType type) { m_positionType = type; }
    PositionType getPositionType() const { return m_positionType; }
    void setAutoRemoveOnFinish(bool on) { m_autoRemove = on; }
    bool isAutoRemoveOnFinish() const { return m_autoRemove; }
    void setRandomSeed(uint32_t seed);

    // Starts emitting afresh: the live particles go and the duration begins.
    void resetSystem();
    // Stops emitting; the live particles live out their lives.
    void stopSystem();
    bool isActive() const { return m_active; }
    bool isFull() const { return m_particles.size() >= m_def.totalParticles; }
    unsigned getParticleCount() const { return static_cast<unsigned>(m_particles.size()); }
    const std::vector<Particle>& getParticles() const { return m_particles; }
    float getElapsed() const { return m_elapsed; }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    ParticleSystem();
    void emit(const Point& origin);
    void advance(Particle& p, float dt) const;
    // Evenly in -1..1.
    float random11();

    ParticleDefinition m_def;
    Texture2D* m_texture = nullptr; // retained
    PositionType m_positionType = PositionType::Free;
    bool m_autoRemove = false;
    bool m_active = true;
    float m_elapsed = 0;
    double m_emitCounter = 0;
    uint32_t m_random = 1;
    std::vector<Particle> m_particles;
    std::vector<TexturedQuad> m_quads;
};

} // namespace gx
