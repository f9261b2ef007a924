/*
 * Takes the centre of the visible window, a world point, and converts it into the parent's space,
 * so the node lands mid-window wherever its parent stands.
 */
#include "story/StoryScreenPlace.h"

#include "gx/scene/Director.h"
#include "gx/scene/Node.h"

void StoryScreenPlace::AtWindowCentre(gx::Node* node) {
    if (!node)
        return;
    gx::Director* director = gx::Director::getInstance();
    const gx::Size size = director->getVisibleSize();
    const gx::Point origin = director->getVisibleOrigin();
    // The visible area need not start at zero: an origin of (0, 20) with a size of 640 x 960 gives
    // (320, 500).
    const gx::Point centre(origin.x + size.width / 2, origin.y + size.height / 2);
    gx::Node* parent = node->getParent();
    node->setPosition(parent ? parent->convertToNodeSpace(centre) : centre);
}
