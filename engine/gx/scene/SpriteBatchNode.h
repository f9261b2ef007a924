#pragma once
// A parent for sprites that all show one texture, so that a back-end can
// draw them in one batch. It takes only sprite children of its texture (any
// other child is refused with a log line). The null back-end still lists
// each child's quad on its own, with the child's blend function; merging
// runs of quads is the GL back-end's business. Retains its texture. Main thread only.

#include "gx/render/BlendFunc.h"
#include "gx/scene/Node.h"

#include <string>

namespace gx {

class Texture2D;

class SpriteBatchNode : public Node {
public:
    static constexpr unsigned kDefaultCapacity = 29;

    // Null (and a log line) when the picture cannot be loaded.
    static SpriteBatchNode* create(const std::string& file, unsigned capacity = kDefaultCapacity);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, unsigned capacity = kDefaultCapacity);
    ~SpriteBatchNode() override;

    Texture2D* getTexture() const { return m_texture; }
    unsigned getCapacity() const { return m_capacity; }
    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_blend; }

    using Node::addChild;
    void addChild(Node* child, int zOrder, int tag) override;

private:
    SpriteBatchNode() = default;

    Texture2D* m_texture = nullptr; // retained
    unsigned m_capacity = kDefaultCapacity;
    BlendFunc m_blend;
};

} // namespace gx
