/*
 * Simulates and draws a particle effect as a scene node. Both create functions lead to
 * initWithDefinition, which stores the capped definition, loads the picture and resets the clock.
 * From then on update() emits particles, ends the emission when the duration is over, ages and
 * moves the live ones, and can take the finished node out of its parent. draw() leaves the
 * particles as they are and turns them into one batch of quads.
 */
#include "gx/scene/ParticleSystem.h"

#include "gx/core/Log.h"
#include "gx/core/Scheduler.h"
#include "gx/platform/FileUtils.h"
#include "gx/platform/PlistParser.h"
#include "gx/platform/PlistValue.h"
#include "gx/render/Renderer.h"
#include "gx/render/ShaderCache.h"
#include "gx/texture/Texture2D.h"
#include "gx/texture/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace gx {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::lround(clamp01(v) * 255.0f));
}

} // namespace

ParticleSystem::ParticleSystem() {
    m_anchorPoint = Point(0.5f, 0.5f);
    setRandomSeed(static_cast<uint32_t>(lrand48()));
}

ParticleSystem::~ParticleSystem() {
    GX_SAFE_RELEASE(m_texture);
}

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    auto* p = new ParticleSystem();
    // Before autorelease() the new object has no other holder, so a failed init deletes it
    // directly. On success the caller must retain the node or add it to a parent to keep it.
    if (!p->initWithFile(plistFile)) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

ParticleSystem* ParticleSystem::createWithTotalParticles(unsigned count) {
    auto* p = new ParticleSystem();
    if (!p->initWithTotalParticles(count)) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    PlistValue dict;
    if (!PlistParser::parseFile(plistFile, dict))
        return false;
    ParticleDefinition def;
    std::string error;
    if (!ParticleDefinition::fromPlist(dict, def, error)) {
        log("ParticleSystem: %s: %s", plistFile.c_str(), error.c_str());
        return false;
    }
    std::string full = FileUtils::getInstance()->fullPathForFilename(plistFile);
    // The picture is looked up beside the list: "/a/fx/fire.plist" gives the folder "/a/fx/",
    // slash included, so a name can simply be appended.
    size_t slash = full.rfind('/');
    return initWithDefinition(def, slash == std::string::npos ? std::string() : full.substr(0, slash + 1));
}

// Only the count is set here; the emission rate stays 0, and update() emits nothing until a rate
// is given.
bool ParticleSystem::initWithTotalParticles(unsigned count) {
    ParticleDefinition def;
    def.totalParticles = std::min(count, ParticleDefinition::kMaxParticles);
    return initWithDefinition(def, std::string());
}

// A definition built in code has not passed through fromPlist, so the count is capped and the
// picture name checked again. A picture that fails to load does not fail the init; draw() then
// shows nothing.
bool ParticleSystem::initWithDefinition(const ParticleDefinition& definition, const std::string& folder) {
    m_def = definition;
    m_def.totalParticles = std::min(m_def.totalParticles, ParticleDefinition::kMaxParticles);
    m_particles.clear();
    m_particles.reserve(m_def.totalParticles);
    if (m_def.hasSourcePosition)
        setPosition(m_def.sourcePosition);
    if (!m_def.textureFile.empty() && ParticleDefinition::isPlainTextureName(m_def.textureFile)) {
        FileUtils* files = FileUtils::getInstance();
        std::string name = folder + m_def.textureFile;
        if (!files->isFileExist(name) && files->isFileExist(m_def.textureFile))
            name = m_def.textureFile;
        Texture2D* texture = TextureCache::getInstance()->addImage(name);
        if (!texture)
            log("ParticleSystem: cannot load %s", name.c_str());
        setTexture(texture);
    }
    resetSystem();
    return true;
}

// Lowering the count drops particles from the end of the list at once. The emission rate is not
// recomputed and still fits the old count.
void ParticleSystem::setTotalParticles(unsigned count) {
    m_def.totalParticles = std::min(count, ParticleDefinition::kMaxParticles);
    if (m_particles.size() > m_def.totalParticles)
        m_particles.resize(m_def.totalParticles);
    m_particles.reserve(m_def.totalParticles);
}

void ParticleSystem::setBlendAdditive(bool additive) {
    m_def.blend = additive ? BlendFunc::additive() : BlendFunc::normal();
}

void ParticleSystem::setTexture(Texture2D* texture) {
    // Retain before release: setting the texture already held could otherwise destroy it in
    // between.
    GX_SAFE_RETAIN(texture);
    GX_SAFE_RELEASE(m_texture);
    m_texture = texture;
}

void ParticleSystem::setRandomSeed(uint32_t seed) {
    // The generator's state must never be zero.
    m_random = seed ? seed : 0x9e3779b9u;
}

// A xorshift step maps zero to zero and would then return -1 forever, hence the nonzero seed.
// Results cover -1 to 1, both ends included: a shifted state of 0x80000000 gives 0.5 * 2 - 1 = 0.
float ParticleSystem::random11() {
    m_random ^= m_random << 13;
    m_random ^= m_random >> 17;
    m_random ^= m_random << 5;
    return static_cast<float>(m_random) / 4294967295.0f * 2.0f - 1.0f;
}

void ParticleSystem::resetSystem() {
    m_active = true;
    m_elapsed = 0;
    m_emitCounter = 0;
    m_particles.clear();
}

// Ends emission only; particles already alive live out their time in update().
void ParticleSystem::stopSystem() {
    m_active = false;
    if (m_def.duration != ParticleDefinition::kForever)
        m_elapsed = m_def.duration;
    m_emitCounter = 0;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

// The origin is stored apart from the particle's own offset, in a space that depends on the
// position type. Adding, removing or reordering random11() calls changes the later values a given
// seed produces.
void ParticleSystem::emit(const Point& origin) {
    const ParticleDefinition& d = m_def;
    Particle p;
    p.timeToLive = std::max(0.0f, d.life + d.lifeVariance * random11());
    p.origin = origin;
    p.pos = Point(d.positionVariance.x * random11(), d.positionVariance.y * random11());

    // Spread over the whole life; a particle with no life never shows.
    float inv = p.timeToLive > 0 ? 1.0f / p.timeToLive : 0.0f;
    // Both ends are clamped before the rate is taken, so the straight line between them stays
    // within 0 to 1. From 1 to 0 over 2 seconds the rate is -0.5 per second.
    auto channel = [&](float start, float startVar, float end, float endVar, float& value, float& delta) {
        value = clamp01(start + startVar * random11());
        delta = (clamp01(end + endVar * random11()) - value) * inv;
    };
    channel(d.startColor.r, d.startColorVariance.r, d.endColor.r, d.endColorVariance.r, p.color.r,
            p.deltaColor.r);
    channel(d.startColor.g, d.startColorVariance.g, d.endColor.g, d.endColorVariance.g, p.color.g,
            p.deltaColor.g);
    channel(d.startColor.b, d.startColorVariance.b, d.endColor.b, d.endColorVariance.b, p.color.b,
            p.deltaColor.b);
    channel(d.startColor.a, d.startColorVariance.a, d.endColor.a, d.endColorVariance.a, p.color.a,
            p.deltaColor.a);

    p.size = std::max(0.0f, d.startSize + d.startSizeVariance * random11());
    if (d.endSize == ParticleDefinition::kSameAsStart) {
        p.deltaSize = 0;
    } else {
        float end = std::max(0.0f, d.endSize + d.endSizeVariance * random11());
        p.deltaSize = (end - p.size) * inv;
    }
    p.rotation = d.startSpin + d.startSpinVariance * random11();
    p.deltaRotation = (d.endSpin + d.endSpinVariance * random11() - p.rotation) * inv;

    float angle = (d.angle + d.angleVariance * random11()) * kDegToRad;
    if (d.mode == Mode::Gravity) {
        float speed = d.speed + d.speedVariance * random11();
        p.dir = Point(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = d.radialAccel + d.radialAccelVariance * random11();
        p.tangentialAccel = d.tangentialAccel + d.tangentialAccelVariance * random11();
    } else {
        p.radius = d.startRadius + d.startRadiusVariance * random11();
        p.deltaRadius = d.endRadius == ParticleDefinition::kSameAsStart
                            ? 0
                            : (d.endRadius + d.endRadiusVariance * random11() - p.radius) * inv;
        p.angle = angle;
        // Holds radians per second in spite of its name, since advance() adds it to an angle in
        // radians; 180 becomes about 3.14.
        p.degreesPerSecond = (d.rotatePerSecond + d.rotatePerSecondVariance * random11()) * kDegToRad;
        // Replaces the offset chosen above, so the position variance has no effect in radius mode.
        p.pos = Point(std::cos(p.angle), std::sin(p.angle)) * p.radius;
    }
    m_particles.push_back(p);
}

void ParticleSystem::advance(Particle& p, float dt) const {
    if (m_def.mode == Mode::Gravity) {
        Point radial;
        // A particle exactly on its origin has no outward direction: radial stays zero, only
        // gravity accelerates it, and the division by zero is avoided.
        float len = p.pos.length();
        if (len > 0)
            radial = p.pos / len;
        Point tangential(-radial.y, radial.x);
        Point accel = radial * p.radialAccel + tangential * p.tangentialAccel + m_def.gravity;
        p.dir += accel * dt;
        p.pos += p.dir * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        p.pos = Point(std::cos(p.angle), std::sin(p.angle)) * p.radius;
    }
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

void ParticleSystem::update(float dt) {
    if (dt < 0 || !std::isfinite(dt))
        return;
    if (m_active && m_def.emissionRate > 0) {
        // Only the part of this frame inside the duration emits.
        float emitting = dt;
        // With a duration of 1, 0.9 elapsed and a step of 0.25, only 0.1 seconds count.
        if (m_def.duration != ParticleDefinition::kForever)
            emitting = std::clamp(m_def.duration - m_elapsed, 0.0f, dt);
        double interval = 1.0 / m_def.emissionRate;
        m_emitCounter += emitting;
        Point origin;
        if (m_positionType == PositionType::Free)
            origin = convertToWorldSpace(Point());
        else if (m_positionType == PositionType::Relative)
            origin = m_position;
        // At 50 per second the interval is 0.02: a counter of 0.05 emits two and carries 0.01 into
        // the next frame. The epsilon keeps rounding from delaying a particle that is due.
        while (m_particles.size() < m_def.totalParticles &&
               m_emitCounter + Scheduler::kTimeEpsilon >= interval) {
            emit(origin);
            m_emitCounter -= interval;
        }
        // A full system does not save up a burst for when particles die.
        if (m_particles.size() >= m_def.totalParticles)
            m_emitCounter = std::min(m_emitCounter, interval);
    }
    if (m_active) {
        // Time is added after emitting, so the frame that reaches the duration still emits its
        // share.
        m_elapsed += dt;
        if (m_def.duration != ParticleDefinition::kForever &&
            m_elapsed + Scheduler::kTimeEpsilon >= m_def.duration)
            stopSystem();
    }

    for (size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive > 0) {
            advance(p, dt);
            ++i;
        } else {
            // The last particle fills the gap, so nothing is shifted, and i stays put to process
            // it next. Drawing order among particles can change as a result.
            p = m_particles.back();
            m_particles.pop_back();
        }
    }

    if (!m_active && m_particles.empty() && m_autoRemove) {
        unscheduleUpdate();
        // Must remain the last step: the parent may hold the only reference, and removal can then
        // destroy this object.
        removeFromParentAndCleanup(true);
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!m_texture || m_particles.empty())
        return;
    // Where each kind of origin lies in node space now.
    AffineTransform toNode = AffineTransform::identity();
    // Must match the space update() chose for the origin. Undoing the node's current transform
    // leaves older particles behind when it moves: a Relative one emitted at x = 10 lies at -20
    // once the node is at 30, given no rotation, scale or anchor offset.
    if (m_positionType == PositionType::Free)
        toNode = nodeToWorld.invert();
    else if (m_positionType == PositionType::Relative)
        toNode = nodeToParentTransform().invert();

    Color3B tint = getDisplayedColor();
    float opacity = getDisplayedOpacity() / 255.0f;
    m_quads.resize(m_particles.size());
    for (size_t i = 0; i < m_particles.size(); ++i) {
        const Particle& p = m_particles[i];
        Point c = p.pos;
        if (m_positionType != PositionType::Grouped)
            c += toNode.apply(p.origin);
        float h = p.size / 2;
        TexturedQuad& q = m_quads[i];
        if (p.rotation != 0) {
            // Clockwise, like node rotation.
            float a = -p.rotation * kDegToRad;
            float cs = std::cos(a), sn = std::sin(a);
            auto corner = [&](float x, float y) {
                return Point(c.x + x * cs - y * sn, c.y + x * sn + y * cs);
            };
            q.bl.pos = corner(-h, -h);
            q.br.pos = corner(h, -h);
            q.tl.pos = corner(-h, h);
            q.tr.pos = corner(h, h);
        } else {
            q.setRect(c.x - h, c.y - h, c.x + h, c.y + h);
        }
        q.bl.u = q.tl.u = 0;
        q.br.u = q.tr.u = 1;
        q.tl.v = q.tr.v = 0;
        q.bl.v = q.br.v = 1;
        // The node's colour scales red, green and blue, its opacity only alpha. toByte() absorbs
        // small overshoots, since advance() does not clamp colours.
        q.setColor(Color4B(toByte(p.color.r * tint.r / 255.0f), toByte(p.color.g * tint.g / 255.0f),
                           toByte(p.color.b * tint.b / 255.0f), toByte(p.color.a * opacity)));
    }
    QuadDraw d;
    d.texture = m_texture;
    d.quads = m_quads.data();
    d.count = m_quads.size();
    d.blend = m_def.blend;
    d.program = ShaderCache::getInstance()->programForKey(ShaderCache::kPositionTextureColor);
    renderer.drawQuads(*this, nodeToWorld, d);
}

} // namespace gx
