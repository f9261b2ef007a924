/*
 * Holds one retained texture and admits only sprites that show it; create loads the picture and
 * leaves the rest to createWithTexture.
 */
#include "gx/scene/SpriteBatchNode.h"

#include "gx/core/Log.h"
#include "gx/scene/Sprite.h"
#include "gx/texture/Texture2D.h"
#include "gx/texture/TextureCache.h"

namespace gx {

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, unsigned capacity) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) {
        log("SpriteBatchNode: cannot load %s", file.c_str());
        return nullptr;
    }
    return createWithTexture(texture, capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, unsigned capacity) {
    if (!texture)
        return nullptr;
    auto* b = new SpriteBatchNode();
    texture->retain();
    b->m_texture = texture;
    b->m_capacity = capacity;
    b->autorelease();
    return b;
}

SpriteBatchNode::~SpriteBatchNode() {
    GX_SAFE_RELEASE(m_texture);
}

void SpriteBatchNode::addChild(Node* child, int zOrder, int tag) {
    auto* sprite = dynamic_cast<Sprite*>(child);
    // The cast gives null for a null child and for a node of another type, so both are refused
    // here. Textures are compared by pointer: the same picture in another texture object does not
    // match.
    if (!sprite || sprite->getTexture() != m_texture) {
        log("SpriteBatchNode: only sprites of its own texture can be added");
        return;
    }
    Node::addChild(child, zOrder, tag);
}

} // namespace gx
