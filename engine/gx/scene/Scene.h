#pragma once
// A root of the scene tree, as big as the design area. Main thread only.

#include "gx/scene/Node.h"

namespace gx {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

protected:
    Scene();
};

} // namespace gx
